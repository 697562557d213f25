// The one file that speaks the VST2 binary interface: a static trampoline per
// host entry point checks the record, then one switch turns opcodes into the
// plug-in's operations.
#include "framework/vst2/IPlugVST2.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "framework/vst2/vst2_abi.h"

using namespace vst2;

namespace {

constexpr int kParamStrLen = 32;  // parameter name, label and display
constexpr int kProgramNameLen = 24;
constexpr int kEffectNameLen = 32;
constexpr int kVendorStrLen = 64;

void CopyString(void* dst, const char* src, int maxLen) {
  if (!dst) return;
  char* d = static_cast<char*>(dst);
  std::size_t n = src ? std::strlen(src) : 0;
  n = std::min<std::size_t>(n, static_cast<std::size_t>(maxLen - 1));
  if (n) std::memcpy(d, src, n);
  d[n] = '\0';
}

// The record a host holds stays valid for a while after the plug-in is gone:
// a host that calls again with it (a second effClose, a late process call)
// finds no magic and no object and is ignored. The last kKept closed records
// are kept; older ones are freed, so memory stays bounded however many
// plug-ins a host makes. Records are never reused for a new plug-in.
class RetiredRecords {
 public:
  static constexpr std::size_t kKept = 64;

  static RetiredRecords& Get() {
    static RetiredRecords r;
    return r;
  }
  ~RetiredRecords() {
    for (AEffect* e : mRing) delete e;
  }
  // Made before any record, so the list outlives every plug-in, static ones included.
  static AEffect* Make() {
    Get();
    return new AEffect{};
  }
  void Retire(AEffect* e) {
    if (!e) return;
    e->magic = 0;
    e->object = nullptr;
    AEffect* oldest = nullptr;
    {
      std::lock_guard<std::mutex> lock(mLock);
      oldest = mRing[mNext];
      mRing[mNext] = e;
      mNext = (mNext + 1) % kKept;
    }
    delete oldest;
  }

 private:
  std::mutex mLock;
  AEffect* mRing[kKept] = {};
  std::size_t mNext = 0;
};

}  // namespace

struct IPlugVST2::Impl {
  AEffect* record = nullptr;
  AEffect& effect;
  HostCallback host = nullptr;
  // The block's outgoing events; allocated once. The list's pointers are
  // sorted in place, so the unused events are always those the pointers
  // from outCount on point to.
  std::vector<MidiEvent> outEvents;
  std::vector<unsigned char> outList;  // an Events header with kOutEventCapacity pointers
  int outCount = 0;
  // No event of this block goes before this delta: the last one already
  // handed over when a full buffer went out early.
  int32_t outFloor = 0;
  // Whether the collected events are in delta order; they are while each
  // comes no earlier than the one before, as the block's own messages do.
  bool outSorted = true;
  // Frames of the block being processed; 0 outside a process call.
  int blockFrames = 0;
  // Frames of the last block processed; 0 before the first.
  int lastBlockFrames = 0;

  Impl() : record(RetiredRecords::Make()), effect(*record) {
    outEvents.resize(kOutEventCapacity);
    outList.resize(offsetof(Events, events) + kOutEventCapacity * sizeof(Event*));
    for (int i = 0; i < kOutEventCapacity; ++i) Slots()[i] = reinterpret_cast<Event*>(&outEvents[std::size_t(i)]);
  }

  Event** Slots() { return reinterpret_cast<Event**>(outList.data() + offsetof(Events, events)); }
  MidiEvent& Slot(int i) { return *reinterpret_cast<MidiEvent*>(Slots()[i]); }

  // [audio] Sorts the collected events by delta: insertion sort, stable and
  // without allocating; the list is short and mostly in order.
  void SortEvents() {
    if (outSorted) return;
    outSorted = true;
    Event** slots = Slots();
    for (int i = 1; i < outCount; ++i) {
      Event* ev = slots[i];
      const int32_t delta = reinterpret_cast<MidiEvent*>(ev)->deltaFrames;
      int j = i;
      for (; j > 0 && reinterpret_cast<MidiEvent*>(slots[j - 1])->deltaFrames > delta; --j) slots[j] = slots[j - 1];
      slots[j] = ev;
    }
  }
  // [audio] Hands the first `count` sorted events to the host in one call,
  // none past lastFrame; the rest stay for the next call.
  void HandOver(int count, int32_t lastFrame) {
    if (count <= 0) return;
    lastFrame = std::max(lastFrame, outFloor);
    for (int i = count - 1; i >= 0 && Slot(i).deltaFrames > lastFrame; --i) Slot(i).deltaFrames = lastFrame;
    outFloor = Slot(count - 1).deltaFrames;
    auto* list = reinterpret_cast<Events*>(outList.data());
    list->numEvents = count;
    list->reserved = 0;
    if (host) host(&effect, audioMasterProcessEvents, 0, 0, list, 0.f);
    Event** slots = Slots();
    std::rotate(slots, slots + count, slots + outCount);
    outCount -= count;
  }
  // [audio] Everything collected, in one call.
  void FlushEvents(int32_t lastFrame) {
    SortEvents();
    HandOver(outCount, lastFrame);
  }
  // [audio] Room for `needed` events at `delta` before the block's end: what
  // they cannot precede (the events no later than `delta`) goes to the host
  // now, or everything when that leaves too little room. Inside a process
  // call the block's last frame is known; before it (a host delivering more
  // events than the buffer holds) the block is taken to be no longer than
  // the host announced, nor than the last one it processed.
  void MakeRoom(int needed, int32_t delta, int announcedBlockSize) {
    if (outCount + needed <= kOutEventCapacity) return;
    SortEvents();
    Event** slots = Slots();
    const auto later = [](int32_t d, const Event* ev) {
      return d < reinterpret_cast<const MidiEvent*>(ev)->deltaFrames;
    };
    int count = static_cast<int>(std::upper_bound(slots, slots + outCount, delta, later) - slots);
    if (outCount - count + needed > kOutEventCapacity) count = outCount;
    int frames = blockFrames;
    if (frames <= 0) frames = lastBlockFrames > 0 ? std::min(lastBlockFrames, announcedBlockSize) : announcedBlockSize;
    HandOver(count, std::max(frames, 1) - 1);
  }
  // The delta an event of offset `offset` takes: its own messages (offset -2)
  // at the block's start, and none before what already went out.
  int32_t DeltaOf(int offset) const { return std::max(offset < 0 ? 0 : offset, outFloor); }
  // [audio] The block's end: everything collected, then a new block.
  template <typename Run>
  void RunBlock(int frames, Run&& run) {
    blockFrames = std::max(frames, 1);
    run();
    FlushEvents(blockFrames - 1);
    lastBlockFrames = blockFrames;
    blockFrames = 0;
    outFloor = 0;
  }
  Rect editorRect{};
  // Made on the first request of a host that drives the editor itself.
  std::unique_ptr<IEditorDriver> driver;

  static IPlugVST2* Plug(AEffect* e) {
    if (!e || e->magic != kMagic) return nullptr;
    return static_cast<IPlugVST2*>(e->object);
  }

  static intptr_t FWK_VST2_CALL Dispatcher(AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                           float opt);
  static intptr_t Dispatch(IPlugVST2* p, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
  static void FWK_VST2_CALL ProcessAccumulating(AEffect* e, float** in, float** out, int32_t frames) {
    // Accumulating process: our outputs are silent, so adding them changes nothing,
    // but editor MIDI still has to drain.
    if (IPlugVST2* p = Plug(e)) p->mImpl->RunBlock(frames, [p] { p->DrainMidiFromEditor(); });
    static_cast<void>(in);
    static_cast<void>(out);
  }
  static void FWK_VST2_CALL ProcessReplacing(AEffect* e, float** in, float** out, int32_t frames) {
    if (IPlugVST2* p = Plug(e)) p->ProcessHostFloat(in, out, frames);
  }
  static void FWK_VST2_CALL ProcessDoubleReplacing(AEffect* e, double** in, double** out, int32_t frames) {
    if (IPlugVST2* p = Plug(e)) p->ProcessHostDouble(in, out, frames);
  }
  static void FWK_VST2_CALL SetParameter(AEffect* e, int32_t index, float value) {
    IPlugVST2* p = Plug(e);
    if (!p || !p->ValidParam(index)) return;
    p->SetParameterValue(index, static_cast<double>(value));
  }
  static float FWK_VST2_CALL GetParameter(AEffect* e, int32_t index) {
    IPlugVST2* p = Plug(e);
    if (!p || !p->ValidParam(index)) return 0.f;
    return static_cast<float>(p->GetParam(index)->GetNormalized());
  }
};

IPlugVST2::IPlugVST2(const InstanceInfo& info, const Config& config)
    : IPlugAPIBase(config),
      IPlugProcessor(ChannelIOInputs(config.channelIOStr), ChannelIOOutputs(config.channelIOStr)),
      mImpl(std::make_unique<Impl>()) {
  mImpl->host = reinterpret_cast<HostCallback>(info.hostCallback);
  AEffect& e = mImpl->effect;
  e.magic = kMagic;
  e.dispatcher = &Impl::Dispatcher;
  e.process = &Impl::ProcessAccumulating;
  e.setParameter = &Impl::SetParameter;
  e.getParameter = &Impl::GetParameter;
  e.numPrograms = config.nPresets;
  e.numParams = config.nParams;
  e.numInputs = mNInputs;
  e.numOutputs = mNOutputs;
  e.flags = kFlagCanReplacing | kFlagCanDoubleReplacing;
  if (config.plugIsInstrument) e.flags |= kFlagIsSynth;
  e.initialDelay = config.latency;
  e.ioRatio = 1.f;
  e.object = this;
  e.uniqueID = config.uniqueID;
  e.version = DecimalVersion(config.vendorVersion);
  e.processReplacing = &Impl::ProcessReplacing;
  e.processDoubleReplacing = &Impl::ProcessDoubleReplacing;
}

IPlugVST2::~IPlugVST2() {
  StopTimer();
  RetiredRecords::Get().Retire(mImpl->record);
}

void* IPlugVST2::GetAEffect() {
  mImpl->effect.numPrograms = std::max(1, NPresets());
  mImpl->effect.flags = HasUI() ? (mImpl->effect.flags | kFlagHasEditor) : (mImpl->effect.flags & ~kFlagHasEditor);
  return &mImpl->effect;
}

bool IPlugVST2::SendMidiMsg(const IMidiMsg& msg) {
  if (!mImpl->host) return false;
  mImpl->MakeRoom(1, mImpl->DeltaOf(msg.mOffset), GetBlockSize());
  const int32_t delta = mImpl->DeltaOf(msg.mOffset);  // after the room: a hand-over may raise the floor
  if (mImpl->outCount > 0 && delta < mImpl->Slot(mImpl->outCount - 1).deltaFrames) mImpl->outSorted = false;
  MidiEvent& ev = mImpl->Slot(mImpl->outCount++);
  ev = MidiEvent{};
  ev.type = kEventTypeMidi;
  ev.byteSize = static_cast<int32_t>(sizeof(MidiEvent));
  // Hosts drop events whose delta lies before the block.
  ev.deltaFrames = delta;
  ev.midiData[0] = static_cast<char>(msg.mStatus);
  ev.midiData[1] = static_cast<char>(msg.mData1);
  ev.midiData[2] = static_cast<char>(msg.mData2);
  return true;
}

void IPlugVST2::SendMidiMsgs(const IMidiMsg* msgs, int count) {
  if (count <= 0 || !mImpl->host) return;
  // Room for the whole group first, so that it goes out in one list.
  if (count <= kOutEventCapacity) mImpl->MakeRoom(count, mImpl->DeltaOf(msgs[0].mOffset), GetBlockSize());
  for (int i = 0; i < count; ++i) SendMidiMsg(msgs[i]);
}

void IPlugVST2::InformHostOfParamChange(int paramIdx, double normalizedValue) {
  if (!mImpl->host || !ValidParam(paramIdx)) return;
  mImpl->host(&mImpl->effect, audioMasterAutomate, paramIdx, 0, nullptr, static_cast<float>(normalizedValue));
}

void IPlugVST2::ProcessHostFloat(float** inputs, float** outputs, int nFrames) {
  mImpl->RunBlock(nFrames, [&] {
    DrainMidiFromEditor();
    if (nFrames > 0) ProcessFloatBlock(inputs, outputs, nFrames);
  });
}

void IPlugVST2::ProcessHostDouble(double** inputs, double** outputs, int nFrames) {
  mImpl->RunBlock(nFrames, [&] {
    DrainMidiFromEditor();
    if (nFrames > 0 && outputs) ProcessBlock(inputs, outputs, nFrames);
  });
}

void IPlugVST2::ProcessHostMidi(const IMidiMsg& msg) {
  ProcessMidiMsg(msg);
  QueueMidiForEditor(msg);
}

bool IPlugVST2::EditorOpen(void* parent) {
  IEditorView* view = OpenEditor(parent);
  if (!view) return false;
  SetEditorSize(view->EditorWindowWidth(), view->EditorWindowHeight());
  return true;
}

void IPlugVST2::EditorClose() { CloseEditor(); }

void IPlugVST2::EditorIdle() {
  // Windowed backends redraw from their own timer; this keeps an editor
  // current in hosts that only send idle calls, and runs the Linux editor
  // in hosts whose loop it cannot join.
  if (IEditorView* view = GetEditorView()) view->OnHostIdle();
}

bool IPlugVST2::EditorResizeFromUI(int width, int height) {
  SetEditorSize(width, height);
  if (!mImpl->host) return false;
  return mImpl->host(&mImpl->effect, audioMasterSizeWindow, width, height, nullptr, 0.f) != 0;
}

namespace {

// VST2 virtual-key numbers to the Windows numbering of IKeyPress.
int WindowsKeyFromVst(int vstKey) {
  switch (vstKey) {
    case 1:
      return kVK_BACK;
    case 2:
      return kVK_TAB;
    case 4:
      return kVK_RETURN;
    case 6:
      return kVK_ESCAPE;
    case 7:
      return kVK_SPACE;
    case 8:
      return kVK_NEXT;
    case 9:
      return kVK_END;
    case 10:
      return kVK_HOME;
    case 11:
      return kVK_LEFT;
    case 12:
      return kVK_UP;
    case 13:
      return kVK_RIGHT;
    case 14:
      return kVK_DOWN;
    case 15:
      return kVK_PRIOR;
    case 16:
      return kVK_NEXT;
    case 19:
      return kVK_RETURN;  // keypad Enter
    case 21:
      return kVK_INSERT;
    case 22:
      return kVK_DELETE;
    default:
      if (vstKey >= 24 && vstKey <= 33) return kVK_NUMPAD0 + (vstKey - 24);
      if (vstKey >= 40 && vstKey <= 51) return kVK_F1 + (vstKey - 40);
      return kVK_NONE;
  }
}

}  // namespace

bool IPlugVST2::EditorKey(bool down, int character, int vstKey, int modifiers) {
  IEditorView* view = GetEditorView();
  if (!view) return false;
  ::EditorKey key;
  int& vk = key.vk;
  vk = WindowsKeyFromVst(vstKey);
  if (vk == kVK_NONE && character > 0 && character < 128) {
    key.utf8[0] = static_cast<char>(character);
    if (character >= 'a' && character <= 'z')
      vk = kVK_A + (character - 'a');
    else if (character >= 'A' && character <= 'Z')
      vk = kVK_A + (character - 'A');
    else if (character >= '0' && character <= '9')
      vk = kVK_0 + (character - '0');
  }
  // Modifier bits: 1 Shift, 2 Alt, 8 Ctrl.
  key.shift = (modifiers & 1) != 0;
  key.ctrl = (modifiers & 8) != 0;
  key.alt = (modifiers & 2) != 0;
  return view->OnHostKey(down, key);
}

namespace {

// A host event the switchboard may look at: a short MIDI event of a size that
// holds its bytes, not before the block, with a status byte first and data
// bytes where the status needs them.
bool TakeHostEvent(const Event* ev, IMidiMsg& msg) {
  // Hosts count the size with or without the type and size fields.
  constexpr int32_t kMinSize = static_cast<int32_t>(sizeof(MidiEvent) - 2 * sizeof(int32_t));
  if (!ev || ev->type != kEventTypeMidi || ev->byteSize < kMinSize) return false;
  const MidiEvent* me = reinterpret_cast<const MidiEvent*>(ev);
  if (me->deltaFrames < 0) return false;
  msg = IMidiMsg(me->deltaFrames, static_cast<uint8_t>(me->midiData[0]), static_cast<uint8_t>(me->midiData[1]),
                 static_cast<uint8_t>(me->midiData[2]));
  return msg.IsWellFormed();
}

}  // namespace

intptr_t FWK_VST2_CALL IPlugVST2::Impl::Dispatcher(AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                                   float opt) {
  IPlugVST2* p = Plug(e);
  if (!p) return 0;
  // Nothing may throw past the binary interface: a failure is refused.
  try {
    return Dispatch(p, opcode, index, value, ptr, opt);
  } catch (...) {
    return 0;
  }
}

intptr_t IPlugVST2::Impl::Dispatch(IPlugVST2* p, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  switch (opcode) {
    case effOpen:
      p->OnHostOpen();
      return 0;
    case effClose:
      // The destructor retires the record: a second effClose finds no plug-in.
      p->StopTimer();
      p->CloseEditor();
      delete p;
      return 1;
    case effSetProgram:
      if (index == 0 && value >= 0 && value < p->NPresets()) p->RestorePreset(static_cast<int>(value));
      return 0;
    case effGetProgram:
      return p->GetCurrentPresetIdx();
    case effSetProgramName:
      if (ptr) {
        char name[kProgramNameLen + 1] = {};
        std::strncpy(name, static_cast<const char*>(ptr), kProgramNameLen);
        p->SetPresetName(p->GetCurrentPresetIdx(), name);
      }
      return 0;
    case effGetProgramName:
      CopyString(ptr, p->GetPresetName(p->GetCurrentPresetIdx()), kProgramNameLen);
      return 0;
    case effGetProgramNameIndexed:
      if (index < 0 || index >= p->NPresets()) return 0;
      CopyString(ptr, p->GetPresetName(index), kProgramNameLen);
      return 1;
    case effGetParamLabel:
      if (!p->ValidParam(index)) return 0;
      CopyString(ptr, p->GetParam(index)->GetLabel(), kParamStrLen);
      return 0;
    case effGetParamDisplay: {
      if (!p->ValidParam(index)) return 0;
      WDL_String text;
      p->GetParam(index)->GetDisplay(text);
      CopyString(ptr, text.Get(), kParamStrLen);
      return 0;
    }
    case effGetParamName:
      if (!p->ValidParam(index)) return 0;
      CopyString(ptr, p->GetParam(index)->GetName(), kParamStrLen);
      return 0;
    case effString2Parameter: {
      if (!p->ValidParam(index)) return 0;
      if (!ptr) return 1;
      double v = 0.0;
      if (!p->GetParam(index)->StringToValue(static_cast<const char*>(ptr), v)) return 0;
      p->SetParameterValue(index, p->GetParam(index)->ToNormalized(v));
      return 1;
    }
    case effCanBeAutomated:
      return p->ValidParam(index) ? 1 : 0;
    case effSetSampleRate:
      p->SetRateAndBlockSize(static_cast<double>(opt), p->GetBlockSize());
      return 0;
    case effSetBlockSize:
      // A size that is not positive keeps the old one.
      p->SetRateAndBlockSize(p->GetSampleRate(), static_cast<int>(value));
      return 0;
    case effMainsChanged:
      return 0;
    case effEditGetRect: {
      if (!p->HasUI() || !ptr) return 0;
      Rect& r = p->mImpl->editorRect;
      r.top = 0;
      r.left = 0;
      r.bottom = static_cast<int16_t>(p->GetEditorHeight());
      r.right = static_cast<int16_t>(p->GetEditorWidth());
      *static_cast<Rect**>(ptr) = &r;
      return 1;
    }
    case effEditOpen:
      return (p->HasUI() && p->EditorOpen(ptr)) ? 1 : 0;
    case effEditClose:
      p->EditorClose();
      return 1;
    case effEditIdle:
      p->EditorIdle();
      return 0;
    case effEditKeyDown:
    case effEditKeyUp:
      return p->EditorKey(opcode == effEditKeyDown, index, static_cast<int>(value), static_cast<int>(opt)) ? 1 : 0;
    case effVendorSpecific:
      // The headless editor driver of the command-line host and the tests:
      // a host that loaded this binary drives its editor through it.
      if (index != kEditorDriverVendorIndex || !p->mMakeEditorDriverFunc) return 0;
      if (!p->mImpl->driver) p->mImpl->driver = p->mMakeEditorDriverFunc();
      return p->mImpl->driver ? reinterpret_cast<intptr_t>(p->mImpl->driver->Address()) : 0;
    case effIdentify:
      return 0x4E764566;  // 'NvEf'
    case effGetChunk:
    case effSetChunk:
      return 0;  // state travels parameter by parameter
    case effProcessEvents: {
      const Events* list = static_cast<const Events*>(ptr);
      if (!list || list->numEvents <= 0) return 0;
      // The pointer array runs past the declared two entries.
      const auto* events =
          reinterpret_cast<Event* const*>(reinterpret_cast<const char*>(list) + offsetof(Events, events));
      for (int32_t i = 0; i < list->numEvents; ++i) {
        IMidiMsg msg;
        if (TakeHostEvent(events[i], msg)) p->ProcessHostMidi(msg);
      }
      return 1;
    }
    case effGetInputProperties:
    case effGetOutputProperties:
      return 0;
    case effGetPlugCategory:
      return p->IsInstrument() ? kPlugCategSynth : kPlugCategEffect;
    case effGetEffectName:
      CopyString(ptr, p->GetPluginName(), kEffectNameLen);
      return 1;
    case effGetVendorString:
      CopyString(ptr, p->GetMfrName(), kVendorStrLen);
      return 1;
    case effGetProductString:
      CopyString(ptr, p->GetProductName()[0] ? p->GetProductName() : p->GetPluginName(), kVendorStrLen);
      return 1;
    case effGetVendorVersion:
      return DecimalVersion(p->GetPluginVersion());
    case effCanDo: {
      const char* s = static_cast<const char*>(ptr);
      if (!s) return 0;
      static const char* const kYes[] = {"receiveVstTimeInfo", "receiveVstEvents", "receiveVstMidiEvent",
                                         "sendVstEvents",      "sendVstMidiEvent", "wantsChannelCountNotifications"};
      for (const char* y : kYes)
        if (std::strcmp(s, y) == 0) return 1;
      if (std::strcmp(s, "hasCockosExtensions") == 0 || std::strcmp(s, "hasCockosViewAsConfig") == 0)
        return static_cast<intptr_t>(0xBEEF0000);
      return 0;
    }
    case effGetTailSize:
      return 0;
    case effGetParameterProperties:
      return 0;
    case effGetVstVersion:
      return 2400;
    case effBeginSetProgram:
    case effEndSetProgram:
      return 0;
    case effStartProcess:
    case effStopProcess:
    case effSetProcessPrecision:
      return 0;
    default:
      return 0;
  }
}
