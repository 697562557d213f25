/*
 * Implements the shared panel controls. One free function matches an incoming MIDI message against
 * a single parameter's CC or NRPN entry in a product definition. The constructors pass the product
 * and value map to MidiFollowing ahead of the stock control's own arguments. The drawbar, switch
 * and page-button code changes how the stock controls drag, draw and click. MidiFollowValue keeps
 * state only through the nrpnNumber reference its caller owns, so each control assembles NRPNs on
 * its own.
 */
#include "panel/MidiControls.h"

#include <algorithm>

#include "framework/graphics/IGraphics.h"
#include "framework/plugin/IParam.h"

// Works on a copy so that a CC 38 can be rewritten into NRPN form before matching. For example, CC
// 98 with value 12 followed by CC 38 with value 64 becomes (kNrpnStatus, 12, 64), which matches a
// parameter of kind NRPN and number 12 with value 64/127, about 0.504.
bool MidiFollowValue(const ProductDefinition& def, int param, bool noteValueIndex, int& nrpnNumber, const IMidiMsg& msg,
                     double& value) {
  IMidiMsg m = msg;
  if ((m.mStatus >> 4) == 0xB) {
    // Only the number is stored here; the message falls through and can still match a parameter
    // bound to CC 98 as a plain control change.
    if (m.mData1 == 98) {
      nrpnNumber = m.mData2;
    } else if (m.mData1 == 38) {
      // A CC 38 with no CC 98 before it is dropped, even for a parameter bound to CC 38 as a plain
      // control change.
      if (nrpnNumber == kNoNrpnNumber) return false;
      m = IMidiMsg(0, kNrpnStatus, static_cast<uint8_t>(nrpnNumber), m.mData2);
    }
  }
  // Checked after the NRPN steps, so nrpnNumber is updated even for a control bound to no valid
  // parameter.
  if (param < 0 || param >= def.numParams) return false;
  const int kind = def.midiCCKind[param];
  const int number = def.midiCCNumber[param];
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

// The product and map go to MidiFollowing, and the remaining arguments are forwarded unchanged to
// the stock knob.
IBKnobControlMidi::IBKnobControlMidi(const ProductDefinition& product, float x, float y, const IBitmap& bitmap,
                                     int paramIdx, IMidiValueMap valueMap, EDirection direction, double gearing)
    : MidiFollowing(product, std::move(valueMap), x, y, bitmap, paramIdx, direction, gearing) {}

IBDrawbarControlMidi::IBDrawbarControlMidi(const ProductDefinition& product, float x, float y, const IBitmap& bitmap,
                                           int paramIdx, EDirection direction, double gearing, IMidiValueMap valueMap)
    : MidiFollowing(product, std::move(valueMap), x, y, bitmap, paramIdx, direction, gearing) {}

// Fine control divides the movement by ten times the gearing. Because mRECT.T - mRECT.B is the
// negative height, on a 100-pixel-tall control with gearing 4, dragging down 10 pixels adds 10 /
// 100 / 4 = 0.025.
void IBDrawbarControlMidi::OnMouseDrag(float /*x*/, float /*y*/, float dX, float dY, const IMouseMod& mod) {
  const double gearing = mod.FineControl() ? mGearing * 10.0 : mGearing;
  double v = GetValue();
  // The stock knob adds; a drawbar comes out as the pointer moves down.
  if (mDirection == EDirection::Vertical)
    v -= static_cast<double>(dY) / static_cast<double>(mRECT.T - mRECT.B) / gearing;
  else
    v -= static_cast<double>(dX) / static_cast<double>(mRECT.R - mRECT.L) / gearing;
  SetValue(v);
  SetDirty(true);
}

// Frames are numbered from 1: value 1 gives frame 1 and value 0 gives frame N. With 5 frames,
// value 0.6 gives 1 + trunc(0.4 * 4 + 0.5) = 1 + 2 = 3.
int IBDrawbarControlMidi::DrawbarFrame(double value) const {
  const int n = mBitmap.N();
  if (n < 2) return 1;
  return std::clamp(1 + static_cast<int>((1.0 - value) * (n - 1) + 0.5), 1, n);
}

// Draws the frame chosen by DrawbarFrame in place of the stock knob's frame order.
void IBDrawbarControlMidi::Draw(IGraphics& g) { g.DrawBitmap(mBitmap, mRECT, DrawbarFrame(GetValue()), &mBlend); }

IBSliderControlMidi::IBSliderControlMidi(const ProductDefinition& product, float x, float y, float trackLength,
                                         int paramIdx, const IBitmap& handleBitmap, IMidiValueMap valueMap,
                                         EDirection direction)
    : MidiFollowing(product, std::move(valueMap), x, y, trackLength, paramIdx, handleBitmap, direction) {}

IVSliderControlMidi::IVSliderControlMidi(const ProductDefinition& product, const IRECT& bounds, int paramIdx,
                                         const char* label, const IVStyle& style, bool valueIsEditable,
                                         EDirection direction, bool onlyHandle, float handleSize, float trackSize,
                                         IMidiValueMap valueMap)
    : MidiFollowing(product, std::move(valueMap), bounds, paramIdx, label, style, valueIsEditable, direction,
                    onlyHandle, handleSize, trackSize) {}

IBSwitchControlMidi::IBSwitchControlMidi(const ProductDefinition& product, float x, float y, const IBitmap& bitmap,
                                         int paramIdx, IMidiValueMap valueMap)
    : MidiFollowing(product, std::move(valueMap), x, y, bitmap, paramIdx) {}

// Loads the parameter's normalised value first so that the stock click steps from the parameter's
// position. With no parameter bound, it steps from the control's own value.
void IBSwitchControlMidi::OnMouseDown(float x, float y, const IMouseMod& mod) {
  if (const IParam* p = GetParam()) SetValue(p->GetNormalized());
  IBSwitchControl::OnMouseDown(x, y, mod);
}

ICaptionControlMidi::ICaptionControlMidi(const ProductDefinition& product, const IRECT& bounds, int paramIdx,
                                         IMidiValueMap valueMap)
    : MidiFollowing(product, std::move(valueMap), bounds, paramIdx, DEFAULT_TEXT,
                    ArgbColor(product.captionBackground)) {
  // Only captions set this, so only they divide the delay note-value NRPNs by 18.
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
  // Runs after any wrap, so the callback sees the value the switch now shows.
  if (mClickFunc) mClickFunc(this);
  SetDirty(true);
}
