#include "core/ProductCore.h"

#include <algorithm>
#include <mutex>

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
  c.plugHasUI = def.installPanel != nullptr;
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

ProductCore::ProductCore(const InstanceInfo& info, const ProductDefinition& def)
    : IPlugVST2(info, MakeConfig(def)),
      mDef(def),
      mMidiActive(def.processWideMidiActive ? def.processWideMidiActive : &mOwnMidiActive),
      mUIThread(std::this_thread::get_id()) {
  for (int i = 0; i < def.numParams && i < NParams(); ++i) InitParam(*GetParam(i), def.params[i]);
  if (def.installPanel) mPanel = def.installPanel(*this);
}

ProductCore::~ProductCore() { CloseEditor(); }
// --- Parameter to MIDI ---------------------------------------------------------

unsigned char ProductCore::DataByte(int paramIdx) const {
  const IParam* p = GetParam(paramIdx);
  if (!p) return 0;
  return MidiDataByte(mDef.params[paramIdx].rule, p->GetNormalized(), p->Value());
}

void ProductCore::OnParamChange(int p) {
  if (p < 0 || p >= mDef.numParams) return;
  const int number = mDef.midiCCNumber[p];
  const int kind = mDef.midiCCKind[p];
  const uint8_t ch = mMidiChannel & 0x0F;

  IMidiMsg msg;
  if (number >= 0) {
    msg.mStatus = static_cast<uint8_t>(kind == kMidiKindNrpn ? (0xA0 | ch) : (0xB0 | ch));
    msg.mData1 = static_cast<uint8_t>(number);
    msg.mData2 = DataByte(p);
    msg.mOffset = kOwnMsgOffset;
  }

  {
    std::lock_guard<SpinLock> lock(mSendLock);
    if (!msg.SameBytes(mLastSentMsg) && number >= 0) {
      const bool nrpn =
          mNrpnMode == 1 && kind == kMidiKindNrpn && number < kNumNrpnCapable && mDef.nrpnCapableCC[number] == 1;
      if (nrpn) {
        const uint8_t cc = static_cast<uint8_t>(0xB0 | ch);
        SendLocked(IMidiMsg(kOwnMsgOffset, cc, 99, 0));
        SendLocked(IMidiMsg(kOwnMsgOffset, cc, 98, static_cast<uint8_t>(number)));
        SendLocked(IMidiMsg(kOwnMsgOffset, cc, 6, 0));
        SendLocked(IMidiMsg(kOwnMsgOffset, cc, 38, msg.mData2));
      } else {
        SendLocked(msg);
      }
    }
    mLastSentMsg = msg;
  }

  // Follow-ups.
  const double value = GetParam(p)->Value();
  if (p == kParamDelayUnitL || p == kParamDelayUnitR) {
    PanelEffectFrom(PanelEffect{PanelEffect::kDelayUnit, p, value});
  } else if (p == kParamPresetBank) {
    std::lock_guard<SpinLock> lock(mSendLock);
    SendBankSelectLocked();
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
    std::lock_guard<SpinLock> lock(mSendLock);
    SendBankSelectLocked();
    SendLocked(
        IMidiMsg(kOwnMsgOffset, static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(static_cast<int>(value)), 0));
  }
}

void ProductCore::SendBankSelectLocked() {
  const double bank = GetParam(kParamPresetBank)->Value();
  if (bank != 0.0 && bank != 1.0) return;
  const uint8_t cc = static_cast<uint8_t>(0xB0 | (mMidiChannel & 0x0F));
  SendLocked(IMidiMsg(kOwnMsgOffset, cc, 0, static_cast<uint8_t>(mDef.bankSelectMsb)));
  SendLocked(IMidiMsg(kOwnMsgOffset, cc, 32, static_cast<uint8_t>(bank)));
}

void ProductCore::SendMidiMsgFromUI(const IMidiMsg& msg) {
  std::lock_guard<SpinLock> lock(mSendLock);
  SendLocked(msg);
}

// --- Switchboard ---------------------------------------------------------------

void ProductCore::ProcessMidiMsg(const IMidiMsg& msg) {
  const bool own = msg.mOffset == kOwnMsgOffset;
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
      SendMidiMsg(msg);
      mMonitorQueue.Push(msg);
    }
    return;
  }

  if (hi == 0x8 || hi == 0x9) {
    SendMidiMsg(msg);
    mMonitorQueue.Push(msg);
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
  WriteSilence(outputs, NOutChansConnected(), nFrames);
}

void ProductCore::ProcessFloatBlock(float** /*inputs*/, float** outputs, int nFrames) {
  WriteSilence(outputs, NOutChansConnected(), nFrames);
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
  mEditorOpen.store(true, std::memory_order_release);
}

void ProductCore::OnUIClose() {
  mEditorOpen.store(false, std::memory_order_release);
  if (mPanel) mPanel->OnEditorClose();
}
