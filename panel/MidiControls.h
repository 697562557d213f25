#pragma once
// The panel controls every product shares that follow the instrument's MIDI
// (IBKnobControlMidi, IBDrawbarControlMidi, IBSliderControlMidi,
// IVSliderControlMidi, IBSwitchControlMidi, ICaptionControlMidi), the wheel-stepping scrollbar
// IBSliderControlScroll and the page button IBSwitchControlFunc.
//
// Every MIDI-following control is made with its product's definition and
// keeps a reference to it: its midiCCNumber/midiCCKind tables (read, never
// written) and its caption colour. Definitions are constant data that outlive
// every control, and several products in one process never see each other's
// tables.
//
// Every operation here runs on the user-interface thread ([ui]): OnMidi from
// the framework's timer tick, the mouse from window messages, construction
// from the layout.
#include <functional>
#include <utility>

#include "core/ProductDefinition.h"
#include "framework/graphics/IControls.h"

// Status of the message OnMidi assembles from CC 98 and CC 38: upper bits 0xA
// (as poly aftertouch), channel bits 0. The graphics context assembles the
// same message for the controls that declare they follow an NRPN.
constexpr uint8_t kNrpnStatus = 0xA0;
static_assert(kNrpnStatus == kFollowedNrpnStatus, "one NRPN message format");
// mNrpnNumber before the first CC 98 reached the control.
constexpr int kNoNrpnNumber = -1;
// A colour given as 0xAARRGGBB.
inline IColor ArgbColor(uint32_t argb) {
  return IColor(static_cast<int>((argb >> 24) & 0xFF), static_cast<int>((argb >> 16) & 0xFF),
                static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF));
}

// Value change per wheel notch of the wheel-stepping sliders.
constexpr double kSliderWheelStep = 0.02;

// Incoming-value map: takes the received value already divided by 127 (or 18)
// and returns the normalised value to set.
using IMidiValueMap = std::function<double(double)>;

// The normalised value an incoming message carries for parameter `param` of
// `def`, if it is that parameter's control change or NRPN. Assembles NRPNs:
// a CC 98 stores its value in nrpnNumber (and is still matched as a plain
// control change); a CC 38 becomes an NRPN message (kNrpnStatus, nrpnNumber,
// value), or is dropped while no CC 98 came before it. Channels are never
// compared. The value is divided by 127, or by 18 when noteValueIndex is set,
// the parameter is of kind NRPN and is kParamDelayBpmL or kParamDelayBpmR.
bool MidiFollowValue(const ProductDefinition& def, int param, bool noteValueIndex, int& nrpnNumber, const IMidiMsg& msg,
                     double& value);

// The one OnMidi of every MIDI-following control: a stock control plus the
// map, the remembered NRPN number and the product it follows. It follows MIDI
// from construction (mWantsMidi).
template <typename Base>
class MidiFollowing : public Base {
 public:
  template <typename... BaseArgs>
  MidiFollowing(const ProductDefinition& product, IMidiValueMap valueMap, BaseArgs&&... baseArgs)
      : Base(std::forward<BaseArgs>(baseArgs)...), mMidiValueMap(std::move(valueMap)), mProduct(product) {
    this->mWantsMidi = true;
  }

  // A matching message sets the value and the parameter as a user's edit
  // would, even when the value is already there (host informed,
  // OnParamChange run, action run).
  void OnMidi(const IMidiMsg& msg) override {
    double x = 0.0;
    if (!MidiFollowValue(mProduct, this->GetParamIdx(), mNoteValueIndex, mNrpnNumber, msg, x)) return;
    if (mMidiValueMap) x = mMidiValueMap(x);
    this->SetValue(x);
    this->SetDirty(true);
  }

  // The controller or NRPN of the bound parameter in the product's MIDI map:
  // the graphics context hands this control those messages only (control
  // changes as they came, NRPNs assembled), never the rest.
  IControl::EMidiInterest GetMidiInterest(int& number) const override {
    number = -1;
    const int param = this->GetParamIdx();
    if (param < 0 || param >= mProduct.numParams) return IControl::EMidiInterest::kNone;
    number = mProduct.midiCCNumber[param];
    switch (mProduct.midiCCKind[param]) {
      case kMidiKindCC:
        return IControl::EMidiInterest::kControlChange;
      case kMidiKindNrpn:
        return IControl::EMidiInterest::kNrpn;
      default:
        return IControl::EMidiInterest::kNone;
    }
  }

  const ProductDefinition& GetProduct() const { return mProduct; }

  IMidiValueMap mMidiValueMap;
  int mNrpnNumber = kNoNrpnNumber;

 protected:
  const ProductDefinition& mProduct;
  // Set by the caption: the delay note values arrive as an index 0 to 18.
  bool mNoteValueIndex = false;
};

// A stock slider that steps kSliderWheelStep per wheel notch (no fine step).
template <typename Base>
class WheelStepping : public Base {
 public:
  using Base::Base;
  void OnMouseWheel(float /*x*/, float /*y*/, const IMouseMod& /*mod*/, float d) override {
    this->SetValue(this->GetValue() + static_cast<double>(d) * kSliderWheelStep);
    this->SetDirty(true);
  }
};

class IBKnobControlMidi : public MidiFollowing<IBKnobControl> {
 public:
  IBKnobControlMidi(const ProductDefinition& product, float x, float y, const IBitmap& bitmap, int paramIdx,
                    IMidiValueMap valueMap, EDirection direction = EDirection::Vertical,
                    double gearing = kDefaultGearing);
};

// An organ drawbar: a bitmap knob pulled out by dragging down (or left), whose
// strip is read from its last frame to its first, so that a drawbar pulled
// all the way (value 1) shows the first frame. Note the argument order: the
// value map comes last.
class IBDrawbarControlMidi : public MidiFollowing<IBKnobControl> {
 public:
  IBDrawbarControlMidi(const ProductDefinition& product, float x, float y, const IBitmap& bitmap, int paramIdx,
                       EDirection direction = EDirection::Vertical, double gearing = kDefaultGearing,
                       IMidiValueMap valueMap = nullptr);
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void Draw(IGraphics& g) override;
  // 1 + trunc((1 - value) * (N - 1) + 0.5), held to 1..N; 1 with fewer than two frames.
  int DrawbarFrame(double value) const;
};

// Vertical faders of Veradon's pages; the handle moves along trackLength pixels.
class IBSliderControlMidi : public MidiFollowing<WheelStepping<IBSliderControl>> {
 public:
  IBSliderControlMidi(const ProductDefinition& product, float x, float y, float trackLength, int paramIdx,
                      const IBitmap& handleBitmap, IMidiValueMap valueMap, EDirection direction = EDirection::Vertical);
};

// The mixer level sliders.
class IVSliderControlMidi : public MidiFollowing<WheelStepping<IVSliderControl>> {
 public:
  IVSliderControlMidi(const ProductDefinition& product, const IRECT& bounds, int paramIdx, const char* label,
                      const IVStyle& style, bool valueIsEditable, EDirection direction, bool onlyHandle,
                      float handleSize, float trackSize, IMidiValueMap valueMap);
};

// A click steps from the position the parameter holds: a value received from
// the instrument (data / 127) or a preset file may lie between two positions,
// and stepping from there could skip the last position or, on a two-position
// switch, leave it where it was.
class IBSwitchControlMidi : public MidiFollowing<IBSwitchControl> {
 public:
  IBSwitchControlMidi(const ProductDefinition& product, float x, float y, const IBitmap& bitmap, int paramIdx,
                      IMidiValueMap valueMap);
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
};

// Drawn in the default text style on the product's caption colour. For the delay note-value parameters of
// kind NRPN the received value is a note-value index and is divided by 18.
class ICaptionControlMidi : public MidiFollowing<ICaptionControl> {
 public:
  ICaptionControlMidi(const ProductDefinition& product, const IRECT& bounds, int paramIdx, IMidiValueMap valueMap);
};

// A vertical scrollbar bound to no parameter: wheel steps run its action.
class IBSliderControlScroll : public WheelStepping<IBSliderControl> {
 public:
  IBSliderControlScroll(float x, float y, float trackLength, const IBitmap& handleBitmap);
};

// A bitmap switch bound to no parameter that calls mClickFunc on each click,
// after the value has stepped and before the action runs. A double click is
// one more click.
class IBSwitchControlFunc : public IBSwitchControl {
 public:
  IBSwitchControlFunc(float x, float y, const IBitmap& bitmap, IActionFunction clickFunc);
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;

  IActionFunction mClickFunc;
};
