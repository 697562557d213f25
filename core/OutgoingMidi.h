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
// ProductCore::SendMidiMsgFromUI).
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

  // Messages one entry can make: an NRPN's four control changes and the follow-ups.
  static constexpr int kMaxEntryMessages = 4 + kMaxFollowUps;

  // [audio] Sends everything queued and pending, in order, an entry's
  // messages together through send(msgs, count); each message carries the own
  // mark and offset kOwnMsgOffset.
  // At most one ring's worth of slots per call: senders that keep pushing
  // while it drains wait for the next block instead of holding this one.
  template <typename Send>
  void Drain(Send&& send) {
    Slot s[kMaxSlots];
    const uint64_t stop = mQueue.ReadPosition() + mQueue.Capacity();
    for (;;) {
      if (mQueue.ReadPosition() >= mPendingFrom.load()) SendPending(send);
      if (mQueue.ReadPosition() >= stop || !mQueue.Pop(s[0])) break;
      // The rest of an entry was published before its first slot.
      for (int i = 1; i < SlotsOf(s[0]); ++i) mQueue.Pop(s[i]);
      const Entry e = Unpack(s);
      if (e.param >= 0 && e.generation != mGeneration[e.param].load()) continue;  // a pending send was newer
      Deliver(e, send);
    }
  }

  // [any] Parameters waiting for room.
  int PendingCount() const;
  // [any] Entries refused since construction (parameters marked pending, or
  // other messages refused).
  uint32_t RefusedCount() const { return mRefused.load(std::memory_order_relaxed); }
  // Slots: one per entry of one message.
  std::size_t Capacity() const { return mQueue.Capacity(); }

 private:
  static constexpr uint64_t kNonePending = ~uint64_t(0);

  // An entry as the queue holds it: one slot of 12 bytes, or two for an entry
  // of more than one message (a parameter with follow-ups). The first slot:
  // the generation of a parameter's entry, or the offset of other own
  // messages (a parameter's messages go out with kOwnMsgOffset); the
  // parameter (int16); flags (kPackedHasMain, kPackedMainIsNrpn, follow-up
  // count << 2); the first message's three bytes. The second: the others'.
  struct Slot {
    uint8_t b[12];
  };
  static constexpr int kMaxSlots = 2;
  static constexpr uint8_t kPackedHasMain = 1;
  static constexpr uint8_t kPackedMainIsNrpn = 2;
  static int SlotsOf(const Slot& first) {
    const int messages = (first.b[6] & kPackedHasMain) + ((first.b[6] >> 2) & 3);
    return messages > 1 ? 2 : 1;
  }
  // Returns the number of slots used.
  static int Pack(const Entry& e, Slot* slots);
  static Entry Unpack(const Slot* slots);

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
    IMidiMsg msgs[kMaxEntryMessages];
    int n = 0;
    if (e.hasMain) {
      // Duplicate filter: status and both data bytes; an empty message only
      // clears the record.
      if (e.main.mStatus != 0 && !e.main.SameBytes(mLastSent)) {
        if (e.mainIsNrpn) {
          const uint8_t cc = static_cast<uint8_t>(0xB0 | (e.main.mStatus & 0x0F));
          msgs[n++] = Own(cc, 99, 0);
          msgs[n++] = Own(cc, 98, e.main.mData1);
          msgs[n++] = Own(cc, 6, 0);
          msgs[n++] = Own(cc, 38, e.main.mData2);
        } else {
          msgs[n++] = e.main.AsOwn();
        }
      }
      mLastSent = e.main;
    }
    for (int i = 0; i < e.numFollowUps; ++i) msgs[n++] = e.followUps[i].AsOwn();
    if (n > 0) send(static_cast<const IMidiMsg*>(msgs), n);
  }

  static IMidiMsg Own(uint8_t status, uint8_t d1, uint8_t d2) {
    return IMidiMsg(kOwnMsgOffset, status, d1, d2).AsOwn();
  }

  const int mNumParams;
  const BuildFn mBuild;
  void* const mContext;
  MpscQueue<Slot> mQueue;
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
