/*
 * Turns parameter changes and other own messages into entries packed into one or two 12-byte queue
 * slots, and marks a parameter pending when the queue refuses it. ParamChanged and PushMessages
 * build an Entry, Pack writes it, and the slots are pushed as one run; Unpack rebuilds it when
 * Drain pops it. The per-parameter generation counts and pending flags are shared with
 * SendPending, so an entry built before a pending send is recognised as older. BuildParamEntry
 * turns the product tables into a parameter's entry.
 */
#include "core/OutgoingMidi.h"

#include <cstring>

#include "framework/plugin/IEditorDelegate.h"

// A negative count gives zero parameters, so ParamChanged then ignores every index.
OutgoingMidi::OutgoingMidi(int numParams, int capacity, BuildFn build, void* context)
    : mNumParams(numParams > 0 ? numParams : 0),
      mBuild(build),
      mContext(context),
      mQueue(capacity),
      mPending(new std::atomic<uint8_t>[static_cast<std::size_t>(mNumParams)]),
      mGeneration(new std::atomic<uint32_t>[static_cast<std::size_t>(mNumParams)]) {
  // Atomics made by new[] have no defined value before these stores.
  for (int p = 0; p < mNumParams; ++p) {
    mPending[p].store(0, std::memory_order_relaxed);
    mGeneration[p].store(0, std::memory_order_relaxed);
  }
}

void OutgoingMidi::ParamChanged(int p) {
  if (p < 0 || p >= mNumParams) return;
  // The count is read before the value, so a pending send that reads the
  // value after this entry was built makes the entry stale, never the reverse.
  const uint32_t generation = mGeneration[p].load();
  Entry e = mBuild(mContext, p);
  e.param = static_cast<int16_t>(p);
  e.generation = generation;
  Slot slots[kMaxSlots];
  uint64_t pos = 0;
  // On refusal, pos is taken as the queue position the run would have held, for the pending send
  // below.
  if (mQueue.PushRun(slots, Pack(e, slots), pos)) return;
  mRefused.fetch_add(1, std::memory_order_relaxed);
  // The flag is set before mPendingFrom is lowered; SendPending resets mPendingFrom before
  // clearing flags, so a mark made between the two is still sent.
  mPending[p].store(1);
  // The earliest refusal decides where the pending parameters go out.
  uint64_t from = mPendingFrom.load();
  // compare_exchange_weak reloads `from` on failure, so it only ever lowers: from 40 and pos 37
  // stores 37, but if another sender stored 35 meanwhile the loop ends.
  while (pos < from && !mPendingFrom.compare_exchange_weak(from, pos)) {
  }
}

bool OutgoingMidi::PushMessages(const IMidiMsg* msgs, int count) {
  if (count <= 0) return true;
  Entry e;
  // Only the first kMaxFollowUps messages are queued; param stays -1, so Pack stores the first
  // one's offset.
  e.numFollowUps = static_cast<uint8_t>(count > kMaxFollowUps ? kMaxFollowUps : count);
  for (int k = 0; k < e.numFollowUps; ++k) e.followUps[k] = msgs[k];
  Slot slots[kMaxSlots];
  uint64_t pos = 0;
  if (mQueue.PushRun(slots, Pack(e, slots), pos)) return true;
  mRefused.fetch_add(1, std::memory_order_relaxed);
  return false;
}

int OutgoingMidi::Pack(const Entry& e, Slot* slots) {
  const int followUps = e.numFollowUps < kMaxFollowUps ? e.numFollowUps : kMaxFollowUps;
  const IMidiMsg* msgs[1 + kMaxFollowUps];
  int n = 0;
  if (e.hasMain) msgs[n++] = &e.main;
  for (int k = 0; k < followUps; ++k) msgs[n++] = &e.followUps[k];
  // Parameter messages always go out with kOwnMsgOffset, so their word carries the generation
  // instead.
  const uint32_t word = e.param >= 0 ? e.generation : static_cast<uint32_t>(followUps > 0 ? e.followUps[0].mOffset : 0);
  Slot& first = slots[0];
  first = Slot{};
  std::memcpy(first.b, &word, 4);
  std::memcpy(first.b + 4, &e.param, 2);
  // Example: a Program entry with a main and three follow-ups gives flags 1 | (3 << 2) = 13, the
  // main in bytes 7 to 9 and the follow-ups at bytes 0, 3 and 6 of the second slot.
  first.b[6] = static_cast<uint8_t>((e.hasMain ? kPackedHasMain : 0) | (e.mainIsNrpn ? kPackedMainIsNrpn : 0) |
                                    (followUps << 2));
  auto put = [](uint8_t* at, const IMidiMsg& m) {
    at[0] = m.mStatus;
    at[1] = m.mData1;
    at[2] = m.mData2;
  };
  if (n > 0) put(first.b + 7, *msgs[0]);
  // One message fits in the first slot, matching SlotsOf's count of 1.
  if (n <= 1) return 1;
  slots[1] = Slot{};
  for (int k = 1; k < n; ++k) put(slots[1].b + 3 * (k - 1), *msgs[k]);
  return 2;
}

OutgoingMidi::Entry OutgoingMidi::Unpack(const Slot* slots) {
  const Slot& first = slots[0];
  Entry e;
  uint32_t word = 0;
  std::memcpy(&word, first.b, 4);
  std::memcpy(&e.param, first.b + 4, 2);
  e.hasMain = (first.b[6] & kPackedHasMain) != 0;
  e.mainIsNrpn = (first.b[6] & kPackedMainIsNrpn) != 0;
  e.numFollowUps = static_cast<uint8_t>((first.b[6] >> 2) & 3);  // at most kMaxFollowUps
  const int32_t offset = e.param >= 0 ? kOwnMsgOffset : static_cast<int32_t>(word);
  if (e.param >= 0) e.generation = word;
  auto get = [offset](const uint8_t* at) { return IMidiMsg(offset, at[0], at[1], at[2]); };
  const int n = (e.hasMain ? 1 : 0) + e.numFollowUps;
  for (int k = 0; k < n; ++k) {
    const IMidiMsg m = get(k == 0 ? first.b + 7 : slots[1].b + 3 * (k - 1));
    // With a main, message 0 is the main and message k is follow-up k - 1.
    const int f = e.hasMain ? k - 1 : k;
    if (f < 0)
      e.main = m;
    else if (f < kMaxFollowUps)
      e.followUps[f] = m;
  }
  return e;
}

int OutgoingMidi::PendingCount() const {
  int n = 0;
  // Relaxed loads: a snapshot that senders may change at once.
  for (int p = 0; p < mNumParams; ++p) n += mPending[p].load(std::memory_order_relaxed) ? 1 : 0;
  return n;
}

OutgoingMidi::Entry BuildParamEntry(const ProductDefinition& def, const IEditorDelegate& params, uint8_t channel,
                                    int nrpnMode, int p) {
  OutgoingMidi::Entry e;
  e.param = static_cast<int16_t>(p);
  e.hasMain = true;
  const uint8_t ch = channel & 0x0F;
  const uint8_t cc = static_cast<uint8_t>(0xB0 | ch);
  const int number = def.midiCCNumber[p];
  const int kind = def.midiCCKind[p];
  if (number >= 0) {
    const IParam* param = params.GetParam(p);
    const unsigned char byte = param ? MidiDataByte(def.params[p].rule, param->GetNormalized(), param->Value()) : 0;
    // When mainIsNrpn, Deliver reads only this status's channel nibble and the two data bytes.
    e.main = IMidiMsg(kOwnMsgOffset, static_cast<uint8_t>(kind == kMidiKindNrpn ? (0xA0 | ch) : cc),
                      static_cast<uint8_t>(number), byte);
    // The number must index the nrpnCapableCC table, so numbers at or above kNumNrpnCapable never
    // go out as NRPN.
    e.mainIsNrpn = nrpnMode == 1 && kind == kMidiKindNrpn && number < kNumNrpnCapable && def.nrpnCapableCC[number] == 1;
  }

  auto bankSelect = [&] {
    const IParam* bankParam = params.GetParam(kParamPresetBank);
    const double bank = bankParam ? bankParam->Value() : -1.0;
    // A missing bank parameter reads as -1, so like any value other than 0 or 1 it adds no bank
    // select.
    if (bank != 0.0 && bank != 1.0) return;
    e.followUps[e.numFollowUps++] = IMidiMsg(kOwnMsgOffset, cc, 0, static_cast<uint8_t>(def.bankSelectMsb));
    e.followUps[e.numFollowUps++] = IMidiMsg(kOwnMsgOffset, cc, 32, static_cast<uint8_t>(bank));
  };
  if (p == kParamPresetBank) {
    bankSelect();
  } else if (p == kParamProgram) {
    // Bank select MSB, LSB and program change make three follow-ups, exactly kMaxFollowUps.
    bankSelect();
    const IParam* program = params.GetParam(kParamProgram);
    const int value = program ? static_cast<int>(program->Value()) : 0;
    e.followUps[e.numFollowUps++] =
        IMidiMsg(kOwnMsgOffset, static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(value), 0);
  }
  return e;
}
