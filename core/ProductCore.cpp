#include "core/ProductCore.h"

#include <algorithm>
#include <chrono>

#include "framework/graphics/IGraphics.h"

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
  c.plugDoesMPE = true;
  c.plugDoesChunks = false;
  c.plugIsInstrument = true;
  c.plugHasUI = def.panel != nullptr;
  c.plugWidth = def.editorWidth;
  c.plugHeight = def.editorHeight;
  c.bundleID = "";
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

ProductCore::ProductCore(IPlugVST2& plug, const ProductDefinition& def)
    : mPlug(plug),
      mDef(def),
      mMidiActive(def.processWideMidiActive ? def.processWideMidiActive : &mOwnMidiActive),
      mUIThread(std::this_thread::get_id()),
      mOutgoing(def.numParams, kMidiFromEditorQueueSize, &ProductCore::BuildEntry, this) {
  for (int i = 0; i < kBankSize; ++i) mFactoryPresetNames[static_cast<std::size_t>(i)].Set(def.factoryPresetNames[i]);
  for (int i = 0; i < def.numParams && i < plug.NParams(); ++i) InitParam(*plug.GetParam(i), def.params[i]);
}

// --- Parameter to MIDI ---------------------------------------------------------

unsigned char ProductCore::DataByte(int paramIdx) const {
  const IParam* p = mPlug.GetParam(paramIdx);
  if (!p) return 0;
  return MidiDataByte(mDef.params[paramIdx].rule, p->GetNormalized(), p->Value());
}

OutgoingMidi::Entry ProductCore::BuildEntry(void* self, int p) {
  const ProductCore& c = *static_cast<const ProductCore*>(self);
  return BuildParamEntry(c.mDef, c.mPlug, c.mMidiChannel, c.mNrpnMode, p);
}

void ProductCore::OnParamChange(int p) {
  if (p < 0 || p >= mDef.numParams) return;

  // Follow-ups on the panel.
  const double value = mPlug.GetParam(p)->Value();
  if (p == kParamDelayUnitL || p == kParamDelayUnitR) {
    PanelEffectFrom(PanelEffect{PanelEffect::kDelayUnit, p, value});
  } else if (p == kParamKeybOct) {
    PanelEffectFrom(PanelEffect{PanelEffect::kKeyboardRange, 0, value});
  } else if (p == kParamProgram) {
    // The gate opens at once so that the bank select and program change pass it.
    bool editor = false;
    if (OnUIThread()) {
      IGraphics* ui = mPlug.GetUI();
      editor = ui && ui->GetControlWithTag(kCtrlTagMidiActive);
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

void ProductCore::SendOwnMsg(const IMidiMsg& msg) {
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

void ProductCore::DrainOwnMsgs() {
  mOutgoing.Drain([this](const IMidiMsg& m) { ProcessMidiMsg(m); });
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

  if (!MidiActive()) return;

  if (own) {
    if (msg.IsChannelMsg()) {
      mPlug.SendMidiMsg(msg);
      mMonitorQueue.Push(msg);
    }
    return;
  }

  if (hi == 0x8 || hi == 0x9) {
    mPlug.SendMidiMsg(msg);
    mMonitorQueue.Push(msg);
    return;
  }

  if (!EditorOpen()) return;

  if (hi == 0xB && msg.mData1 == 32 && (msg.mData2 == 0 || msg.mData2 == 1)) {
    PanelEffectFrom(PanelEffect{PanelEffect::kBankCaption, 0, static_cast<double>(msg.mData2)});
    mPlug.GetParam(kParamPresetBank)->Set(msg.mData2);
  } else if (hi == 0xC) {
    mPlug.GetParam(kParamProgram)->Set(msg.mData1);
    PanelEffectFrom(PanelEffect{PanelEffect::kProgramFeedback, mPlug.GetParam(kParamProgram)->Int(),
                                static_cast<double>(msg.mData1)});
  }
}

namespace {

// Silence on the connected outputs; inputs are not read.
template <typename T>
void WriteSilence(T** outputs, int nChannels, int nFrames) {
  if (!outputs || nFrames <= 0) return;
  for (int c = 0; c < nChannels; ++c)
    if (outputs[c]) std::fill(outputs[c], outputs[c] + nFrames, T(0));
}

}  // namespace

void ProductCore::ProcessBlock(double** /*inputs*/, double** outputs, int nFrames) {
  WriteSilence(outputs, mPlug.NOutChansConnected(), nFrames);
}

void ProductCore::ProcessBlock(float** /*inputs*/, float** outputs, int nFrames) {
  WriteSilence(outputs, mPlug.NOutChansConnected(), nFrames);
}

void ProductCore::OnIdle() {
  IMidiMsg msg;
  while (mMonitorQueue.ElementsAvailable() > 0 && mMonitorQueue.Pop(msg))
    mPlug.SendControlMsgFromDelegate(mMonitorCtrlTag, 0, static_cast<int>(sizeof(IMidiMsg)), &msg);
}

// --- Panel effects -------------------------------------------------------------

void ProductCore::PanelEffectFrom(const PanelEffect& e) {
  if (OnUIThread())
    ApplyPanelEffect(e);
  else if (EditorOpen())
    mPanelEffects.Push(e);
}

void ProductCore::ApplyPanelEffects() {
  PanelEffect e;
  while (mPanelEffects.Pop(e)) ApplyPanelEffect(e);
}

void ProductCore::ApplyPanelEffect(const PanelEffect& e) {
  IGraphics* ui = mPlug.GetUI();
  if (!ui) return;
  switch (e.kind) {
    case PanelEffect::kIndicator:
      if (IControl* c = ui->GetControlWithTag(kCtrlTagMidiActive)) {
        c->SetValue(e.value);
        c->SetDirty(true);
      }
      break;
    case PanelEffect::kWantsMidi:
      ui->ForAllControls([&e](IControl& c) { c.mWantsMidi = e.value != 0.0; });
      break;
    case PanelEffect::kDelayUnit: {
      const IControl* page = ui->GetControlWithTag(mDef.pageAddTag);
      if (!page || page->GetValue() != 1.0) break;
      for (const DelayUnitSide& side : mDef.delayUnits)
        if (side.param == e.tag) DelayUnitFollowUp(side, e.value);
      break;
    }
    case PanelEffect::kBankCaption:
      if (IControl* c = ui->GetControlWithTag(kCtrlTagPresetBank)) {
        c->SetValue(e.value);
        c->SetDirty(false);
      }
      break;
    case PanelEffect::kProgramFeedback:
      if (IControl* c = ui->GetControlWithTag(kCtrlTagProgram)) {
        c->SetValue(e.value / 49.0);
        c->SetDirty(false);
        OnProgramFeedback(e.tag);
      }
      break;
    case PanelEffect::kKeyboardRange:
      OnKeyboardOctave(static_cast<int>(e.value));
      break;
  }
}

void ProductCore::ApplyDelayUnitRule() {
  if (!mPlug.GetUI()) return;
  for (const DelayUnitSide& side : mDef.delayUnits) DelayUnitFollowUp(side, mPlug.GetParam(side.param)->Value());
}

void ProductCore::DelayUnitFollowUp(const DelayUnitSide& side, double value) {
  IGraphics* ui = mPlug.GetUI();
  auto hide = [ui](int tag, bool h) {
    if (tag == kNoTag) return;
    if (IControl* c = ui->GetControlWithTag(tag)) c->Hide(h);
  };
  if (value == 0.0) {
    hide(side.beatsTag, true);
    hide(side.msTag, false);
    hide(side.beatsCompanionTag, true);
    hide(side.msCompanionTag, false);
  } else {
    hide(side.beatsTag, false);
    hide(side.beatsCompanionTag, false);
    hide(side.msCompanionTag, true);
    hide(side.msTag, true);
  }
}
