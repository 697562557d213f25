#include "panel/MidiControls.h"

namespace {

// User-interface thread only, but thread-local so that two hosts' threads
// laying out editors at once cannot see each other's product.
thread_local const ProductDefinition* tCurrentProduct = nullptr;

IColor ArgbColor(uint32_t argb) {
  return IColor(static_cast<int>((argb >> 24) & 0xFF), static_cast<int>((argb >> 16) & 0xFF),
                static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF));
}

IColor CaptionBackground() {
  const ProductDefinition* def = PanelProductScope::Current();
  return def ? ArgbColor(def->captionBackground) : COLOR_WHITE;
}

}  // namespace

PanelProductScope::PanelProductScope(const ProductDefinition& def) : mPrevious(tCurrentProduct) {
  tCurrentProduct = &def;
}

PanelProductScope::~PanelProductScope() { tCurrentProduct = mPrevious; }

const ProductDefinition* PanelProductScope::Current() { return tCurrentProduct; }

bool MidiFollowValue(const ProductDefinition* def, int param, bool noteValueIndex, int& nrpnNumber, const IMidiMsg& msg,
                     double& value) {
  IMidiMsg m = msg;
  if ((m.mStatus >> 4) == 0xB) {
    if (m.mData1 == 98) {
      nrpnNumber = m.mData2;
    } else if (m.mData1 == 38) {
      if (nrpnNumber == kNoNrpnNumber) return false;
      m = IMidiMsg(0, kNrpnStatus, static_cast<uint8_t>(nrpnNumber), m.mData2);
    }
  }
  if (!def || param < 0 || param >= def->numParams) return false;
  const int kind = def->midiCCKind[param];
  const int number = def->midiCCNumber[param];
  const int hi = m.mStatus >> 4;
  if (kind == kMidiKindCC) {
    if (hi != 0xB || m.mData1 != number) return false;
  } else if (kind == kMidiKindNrpn) {
    if (hi != (kNrpnStatus >> 4) || m.mData1 != number) return false;
  } else {
    return false;
  }
  const bool noteValue =
      noteValueIndex && kind == kMidiKindNrpn && (param == kParamDelayBpmL || param == kParamDelayBpmR);
  value = static_cast<double>(m.mData2) / (noteValue ? 18.0 : 127.0);
  return true;
}

IBKnobControlMidi::IBKnobControlMidi(float x, float y, const IBitmap& bitmap, int paramIdx, IMidiValueMap valueMap,
                                     EDirection direction, double gearing)
    : MidiFollowing(std::move(valueMap), x, y, bitmap, paramIdx, direction, gearing) {}

IBSliderControlMidi::IBSliderControlMidi(float x, float y, float trackLength, int paramIdx, const IBitmap& handleBitmap,
                                         IMidiValueMap valueMap, EDirection direction)
    : MidiFollowing(std::move(valueMap), x, y, trackLength, paramIdx, handleBitmap, direction) {}

IVSliderControlMidi::IVSliderControlMidi(const IRECT& bounds, int paramIdx, const char* label, const IVStyle& style,
                                         bool valueIsEditable, EDirection direction, bool onlyHandle, float handleSize,
                                         float trackSize, IMidiValueMap valueMap)
    : MidiFollowing(std::move(valueMap), bounds, paramIdx, label, style, valueIsEditable, direction, onlyHandle,
                    handleSize, trackSize) {}

IBSwitchControlMidi::IBSwitchControlMidi(float x, float y, const IBitmap& bitmap, int paramIdx, IMidiValueMap valueMap)
    : MidiFollowing(std::move(valueMap), x, y, bitmap, paramIdx) {}

ICaptionControlMidi::ICaptionControlMidi(const IRECT& bounds, int paramIdx, IMidiValueMap valueMap)
    : MidiFollowing(std::move(valueMap), bounds, paramIdx, DEFAULT_TEXT, CaptionBackground()) {
  mNoteValueIndex = true;
}

IBSliderControlScroll::IBSliderControlScroll(float x, float y, float trackLength, const IBitmap& handleBitmap)
    : WheelStepping(x, y, trackLength, kNoParameter, handleBitmap, EDirection::Vertical) {}

IBSwitchControlFunc::IBSwitchControlFunc(float x, float y, const IBitmap& bitmap, IActionFunction clickFunc)
    : IBSwitchControl(x, y, bitmap), mClickFunc(std::move(clickFunc)) {}

void IBSwitchControlFunc::OnMouseDown(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) {
  const int n = mBitmap.N();
  double v = GetValue() + (n > 1 ? 1.0 / static_cast<double>(n - 1) : 1.0);
  SetValue(v);
  // 1.001, not 1.0: the last step may land a rounding error above 1.
  if (v > 1.001) SetValue(0.0);
  if (mClickFunc) mClickFunc(this);
  SetDirty(true);
}
