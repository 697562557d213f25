#include "core/ProductCore.h"

#include <chrono>

Config MakeConfig(const ProductDefinition& def) {
  Config c;
  c.nParams = def.numParams;
  c.nPresets = 1;
  c.channelIOStr = "0-2";
  c.pluginName = def.pluginName;
  c.productName = "";
  c.mfrName = "Fennelwick";
  c.vendorVersion = 0x00010000;
  c.uniqueID = def.uniqueId;
  c.mfrID = 0x4B76786F;  // 'Kvxo'
  c.latency = 0;
  c.plugDoesMidiIn = true;
  c.plugDoesMidiOut = true;
  c.plugIsInstrument = true;
  c.plugHasUI = def.installPanel != nullptr;
  c.plugWidth = def.editorWidth;
  c.plugHeight = def.editorHeight;
  c.ownMidiFromEditorQueue = true;  // OutgoingMidi replaces the framework's queue
  return c;
}

namespace {

void InitParam(IParam& p, const ParamDef& d) {
  switch (d.kind) {
    case ParamKind::Uninitialised:
      break;
    case ParamKind::Bool:
      p.InitBool(d.name, d.def != 0.0, "", 0, "", d.texts ? d.texts[0] : "off", d.texts ? d.texts[1] : "on");
      break;
    case ParamKind::Int:
      p.InitInt(d.name, static_cast<int>(d.def), static_cast<int>(d.min), static_cast<int>(d.max));
      break;
    case ParamKind::Enum:
      p.InitEnum(d.name, static_cast<int>(d.def), static_cast<int>(d.max) + 1, d.texts);
      break;
    case ParamKind::Double:
      p.InitDouble(d.name, d.def, d.min, d.max, d.step, "", 0, "", IParam::ShapePowCurve(d.shapeExponent));
      break;
  }
}

}  // namespace

ProductCore::ProductCore(const InstanceInfo& info, const ProductDefinition& def)
    : IPlugVST2(info, MakeConfig(def)),
      mDef(def),
      mMidiActive(def.processWideMidiActive ? def.processWideMidiActive : &mOwnMidiActive),
      mUIThread(std::this_thread::get_id()),
      mOutgoing(def.numParams, kMidiFromEditorQueueSize, &ProductCore::BuildEntry, this) {
  for (int i = 0; i < def.numParams && i < NParams(); ++i) InitParam(*GetParam(i), def.params[i]);
  if (def.installPanel) mPanel = def.installPanel(*this);
}

ProductCore::~ProductCore() {
  StopTimer();
  CloseEditor();
}

// --- Parameter to MIDI ---------------------------------------------------------

unsigned char ProductCore::DataByte(int paramIdx) const {
  const IParam* p = GetParam(paramIdx);
  if (!p) return 0;
  return MidiDataByte(mDef.params[paramIdx].rule, p->GetNormalized(), p->Value());
}

OutgoingMidi::Entry ProductCore::BuildEntry(void* self, int p) {
  const ProductCore& c = *static_cast<const ProductCore*>(self);
  return BuildParamEntry(c.mDef, c, c.mMidiChannel, c.mNrpnMode, p);
}

void ProductCore::OnParamChange(int p) {
  if (p < 0 || p >= mDef.numParams) return;

  // Follow-ups on the panel.
  const double value = GetParam(p)->Value();
  if (p == kParamDelayUnitL || p == kParamDelayUnitR) {
    PanelEffectFrom(PanelEffect{PanelEffect::kDelayUnit, p, value});
  } else if (p == kParamKeybOct) {
    PanelEffectFrom(PanelEffect{PanelEffect::kKeyboardRange, 0, value});
  } else if (p == kParamProgram) {
    // The gate opens at once so that the bank select and program change pass it.
    bool editor = false;
    if (OnUIThread()) {
      editor = mPanel && mPanel->ShowsMidiActive();
    } else {
      editor = EditorOpen();
    }
    if (editor) {
      PanelEffectFrom(PanelEffect{PanelEffect::kIndicator, 0, 1.0});
      SetMidiActive(true);
      PanelEffectFrom(PanelEffect{PanelEffect::kWantsMidi, 0, 1.0});
    }
  }

  // The main message (an NRPN whole) and the follow-up's bank select and
  // program change go out as one entry; the filter applies where they are sent.
  mOutgoing.ParamChanged(p);
}

void ProductCore::SendMidiMsgFromUI(const IMidiMsg& msg) {
  const IMidiMsg own = msg.AsOwn();
  if (mOutgoing.PushMessages(&own, 1)) return;
  if (OnUIThread()) {
    // The audio thread empties the queue every block: a few blocks' wait at most.
    for (int i = 0; i < 20; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (mOutgoing.PushMessages(&own, 1)) return;
    }
  }
  mOwnMsgsDropped.fetch_add(1, std::memory_order_relaxed);
}

void ProductCore::ToMonitor(const IMidiMsg& msg) {
  if (!mMonitorQueue.Push(msg)) mMonitorDropped.fetch_add(1, std::memory_order_relaxed);
}

void ProductCore::DrainMidiFromEditor() {
  mOutgoing.Drain([this](const IMidiMsg* msgs, int count) { SendOwnEntry(msgs, count); });
}

void ProductCore::SendOwnEntry(const IMidiMsg* msgs, int count) {
  // The gate is read once for the whole entry: an NRPN, or a bank select with
  // its program change, goes out whole or not at all, and a link change made
  // meanwhile applies from the next entry on.
  if (!MidiActive()) return;
  IMidiMsg out[OutgoingMidi::kMaxEntryMessages];
  int n = 0;
  for (int i = 0; i < count && n < OutgoingMidi::kMaxEntryMessages; ++i)
    if (msgs[i].IsChannelMsg()) out[n++] = msgs[i];
  SendMidiMsgs(out, n);
  for (int i = 0; i < n; ++i) ToMonitor(out[i]);
}

// --- Switchboard ---------------------------------------------------------------

void ProductCore::ProcessMidiMsg(const IMidiMsg& msg) {
  const bool own = msg.IsOwn();
  const int hi = msg.mStatus >> 4;

  // The instrument's bank-select MSB switches the MIDI link; it is never passed on.
  if (!own && hi == 0xB && msg.mData1 == 0) {
    if (EditorOpen()) {
      const bool on = msg.mData2 == mDef.bankSelectMsb;
      PanelEffectFrom(PanelEffect{PanelEffect::kIndicator, 0, on ? 1.0 : 0.0});
      SetMidiActive(on);
      PanelEffectFrom(PanelEffect{PanelEffect::kWantsMidi, 0, on ? 1.0 : 0.0});
    }
    return;
  }

  if (own) {
    SendOwnEntry(&msg, 1);
    return;
  }

  if (!MidiActive()) return;

  if (hi == 0x8 || hi == 0x9) {
    SendMidiMsg(msg);
    ToMonitor(msg);
    return;
  }

  if (!EditorOpen()) return;

  if (hi == 0xB && msg.mData1 == 32 && (msg.mData2 == 0 || msg.mData2 == 1)) {
    PanelEffectFrom(PanelEffect{PanelEffect::kBankCaption, 0, static_cast<double>(msg.mData2)});
    GetParam(kParamPresetBank)->Set(msg.mData2);
  } else if (hi == 0xC) {
    GetParam(kParamProgram)->Set(msg.mData1);
    PanelEffectFrom(
        PanelEffect{PanelEffect::kProgramFeedback, GetParam(kParamProgram)->Int(), static_cast<double>(msg.mData1)});
  }
}

void ProductCore::OnIdle() {
  IMidiMsg msg;
  while (mMonitorQueue.ElementsAvailable() > 0 && mMonitorQueue.Pop(msg))
    SendControlMsgFromDelegate(mMonitorCtrlTag, 0, static_cast<int>(sizeof(IMidiMsg)), &msg);
}

// --- Panel effects -------------------------------------------------------------

void ProductCore::PanelEffectFrom(const PanelEffect& e) {
  if (OnUIThread()) {
    if (mPanel) mPanel->Apply(e);
  } else if (EditorOpen())
    mPanelEffects.Push(e);
}

void ProductCore::OnTimerBegin() {
  PanelEffect e;
  while (mPanelEffects.Pop(e))
    if (mPanel) mPanel->Apply(e);
}

// --- Editor --------------------------------------------------------------------

void ProductCore::OnUIOpen() {
  SendCurrentParamValuesFromDelegate();
  if (mPanel) mPanel->OnEditorOpen();
  mPanelEffects.Make();  // before other threads see the editor open
  mEditorOpen.store(true, std::memory_order_release);
}

void ProductCore::OnUIClose() {
  mEditorOpen.store(false, std::memory_order_release);
  if (mPanel) mPanel->OnEditorClose();
}
