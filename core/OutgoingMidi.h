#pragma once
// The road of the plug-in's own messages from any thread to the switchboard,
// with no lock the audio thread could wait on.
//
// Every sender pushes whole entries into one bounded lock-free queue with many
// producers: one parameter change is one entry (its main message, which stands
// for the four control changes of an NRPN, and its follow-up's messages), so an
// NRPN is queued whole or not at all and two senders never interleave one. The
// audio thread drains the queue before each block and is the only one that
// decides what goes out: it applies the duplicate filter there, in queue
// order, so the filter remembers only what was really sent.
//
// When the queue cannot take a parameter's entry the parameter is marked
// pending instead. The drain sends every pending parameter with its value at
// that moment, in index order, at the point of the queue where the first
// refused entry would have stood: after everything queued before it, before
// anything queued after. An entry built before such a send carries an older
// value and is skipped (each parameter counts its pending sends), so after a
// full queue every controller still ends at its parameter's value.
//
// Other own messages (panel buttons, the on-screen keyboard) are entries of
// their own; a full queue refuses them and the sender decides (see
// ProductCore::SendOwnMsg).
#include <atomic>
#include <cstdint>
#include <memory>

#include "core/ProductDefinition.h"
#include "framework/plugin/IMidiMsg.h"
#include "framework/plugin/MpscQueue.h"

class IEditorDelegate;

class OutgoingMidi {
 public:
  static constexpr int kMaxFollowUps = 3;

  struct Entry {
    int16_t param = -1;        // the parameter whose change this is, or -1
    bool hasMain = false;      // `main` goes through the duplicate filter
    bool mainIsNrpn = false;   // `main` goes out as the four control changes of an NRPN
    uint8_t numFollowUps = 0;  // messages sent after it, unfiltered
    uint32_t generation = 0;   // the parameter's pending-send count when built
    IMidiMsg main;             // empty (status 0) for a parameter without number
    IMidiMsg followUps[kMaxFollowUps];
  };

  // Builds a parameter's entry from its current value.
  using BuildFn = Entry (*)(void* context, int param);

  OutgoingMidi(int numParams, int capacity, BuildFn build, void* context);
  OutgoingMidi(const OutgoingMidi&) = delete;
  OutgoingMidi& operator=(const OutgoingMidi&) = delete;

  // [any] Queues parameter p's change whole, built from its current value, or
  // marks it pending when the queue is full.
  void ParamChanged(int p);
  // [any] Queues up to kMaxFollowUps messages as one entry, sent with the
  // first one's offset; false when the queue is full.
  bool PushMessages(const IMidiMsg* msgs, int count);

  // [audio] Sends everything queued and pending, in order, through send(msg);
  // each message carries the own mark and offset kOwnMsgOffset.
  template <typename Send>
  void Drain(Send&& send) {
    Packed q;
    for (;;) {
      if (mQueue.ReadPosition() >= mPendingFrom.load()) SendPending(send);
      if (!mQueue.Pop(q)) break;
      if (q.param >= 0 && q.generationOrOffset != mGeneration[q.param].load()) continue;  // a pending send was newer
      Deliver(Unpack(q), send);
    }
  }

  // [any] Parameters waiting for room.
  int PendingCount() const;
  // [any] Entries refused since construction (parameters marked pending, or
  // other messages refused).
  uint32_t RefusedCount() const { return mRefused.load(std::memory_order_relaxed); }
  std::size_t Capacity() const { return mQueue.Capacity(); }

 private:
  static constexpr uint64_t kNonePending = ~uint64_t(0);

  // An entry as the queue holds it: the messages' bytes without their offset
  // and marks, 20 bytes instead of 44. A parameter's messages go out with
  // offset kOwnMsgOffset and the field holds its generation; the messages of
  // an entry of other own messages share the first one's offset.
  struct Packed {
    uint32_t generationOrOffset = 0;
    int16_t param = -1;
    uint8_t flags = 0;  // kPackedHasMain, kPackedMainIsNrpn, follow-up count << 2
    uint8_t bytes[3 * (1 + kMaxFollowUps)] = {};
  };
  static_assert(sizeof(Packed) == 20, "a queue slot of 24 bytes with its sequence number");
  static constexpr uint8_t kPackedHasMain = 1;
  static constexpr uint8_t kPackedMainIsNrpn = 2;
  static Packed Pack(const Entry& e);
  static Entry Unpack(const Packed& q);

  template <typename Send>
  void SendPending(Send& send) {
    mPendingFrom.store(kNonePending);  // taken before the flags, so a later mark is not lost
    for (int p = 0; p < mNumParams; ++p) {
      if (!mPending[p].exchange(0)) continue;
      mGeneration[p].fetch_add(1);  // before the value is read: older entries are skipped
      Deliver(mBuild(mContext, p), send);
    }
  }

  template <typename Send>
  void Deliver(const Entry& e, Send& send) {
    if (e.hasMain) {
      // Duplicate filter: status and both data bytes; an empty message only
      // clears the record.
      if (e.main.mStatus != 0 && !e.main.SameBytes(mLastSent)) {
        if (e.mainIsNrpn) {
          const uint8_t cc = static_cast<uint8_t>(0xB0 | (e.main.mStatus & 0x0F));
          send(Own(cc, 99, 0));
          send(Own(cc, 98, e.main.mData1));
          send(Own(cc, 6, 0));
          send(Own(cc, 38, e.main.mData2));
        } else {
          send(e.main.AsOwn());
        }
      }
      mLastSent = e.main;
    }
    for (int i = 0; i < e.numFollowUps; ++i) send(e.followUps[i].AsOwn());
  }

  static IMidiMsg Own(uint8_t status, uint8_t d1, uint8_t d2) {
    return IMidiMsg(kOwnMsgOffset, status, d1, d2).AsOwn();
  }

  const int mNumParams;
  const BuildFn mBuild;
  void* const mContext;
  MpscQueue<Packed> mQueue;
  std::unique_ptr<std::atomic<uint8_t>[]> mPending;
  std::unique_ptr<std::atomic<uint32_t>[]> mGeneration;
  // Queue position of the earliest refusal not yet sent, or kNonePending.
  std::atomic<uint64_t> mPendingFrom{kNonePending};
  std::atomic<uint32_t> mRefused{0};
  // The duplicate filter's record: the last main message really sent. Audio thread only.
  IMidiMsg mLastSent;
};

// A parameter's entry by the product's tables: its control change or NRPN with
// the data byte of its rule, and the bank-select and program-change follow-ups
// of "Preset Bank" and "Program".
OutgoingMidi::Entry BuildParamEntry(const ProductDefinition& def, const IEditorDelegate& params, uint8_t channel,
                                    int nrpnMode, int p);
