#pragma once
// The stock controls: panels, bitmaps, bitmap knobs, sliders, switches and
// buttons, text and captions, the vector slider, the real-time text control
// and the on-screen keyboard (IVKeyboardControl.h).
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "framework/graphics/IControl.h"
#include "framework/graphics/IGraphicsStructs.h"
#include "framework/plugin/WDL_String.h"

// Pixels of drag per full range for a knob is its height times this.
constexpr double kDefaultGearing = 4.0;

// A bitmap strip and the frame a value selects.
class IBitmapBase {
 public:
  explicit IBitmapBase(const IBitmap& bitmap) : mBitmap(bitmap) {}
  const IBitmap& GetBitmap() const { return mBitmap; }
  // 1 + trunc(value * (N - 1) + 0.5), held to 1..N.
  int FrameForValue(double value) const {
    const int n = mBitmap.N();
    if (n < 2) return 1;
    return std::clamp(1 + static_cast<int>(value * (n - 1) + 0.5), 1, n);
  }

 protected:
  IBitmap mBitmap;
};

// A filled rectangle; takes no mouse input.
class IPanelControl : public IControl {
 public:
  // Takes no MIDI; a subclass that overrides OnMidi says what it takes.
  EMidiInterest GetMidiInterest(int& number) const override {
    number = -1;
    return EMidiInterest::kNone;
  }
  IPanelControl(const IRECT& bounds, const IColor& color, bool drawFrame = false);
  void Draw(IGraphics& g) override;
  void SetColor(const IColor& c) {
    mColor = c;
    SetDirty(false);
  }
  const IColor& GetColor() const { return mColor; }
  // An opaque colour drawn at full weight.
  bool GetOpaqueBounds(IRECT& bounds) const override;

 private:
  IColor mColor;
  bool mDrawFrame;
};

// A bitmap showing the frame its value selects.
class IBitmapControl : public IControl, public IBitmapBase {
 public:
  // Takes no MIDI; a subclass that overrides OnMidi says what it takes.
  EMidiInterest GetMidiInterest(int& number) const override {
    number = -1;
    return EMidiInterest::kNone;
  }
  IBitmapControl(float x, float y, const IBitmap& bitmap, int paramIdx = kNoParameter);
  IBitmapControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx = kNoParameter);
  void Draw(IGraphics& g) override;
  // A frame of a bitmap whose every pixel is opaque, drawn at full weight.
  bool GetOpaqueBounds(IRECT& bounds) const override;
};

// Knob behaviour: a vertical (or horizontal) drag changes the value by the
// movement over the control's size divided by the gearing, ten times finer
// with Shift or Ctrl; each wheel notch adds 0.01 (0.001 with Shift or Ctrl).
class IKnobControlBase : public IControl {
 public:
  // Takes no MIDI; a subclass that overrides OnMidi says what it takes.
  EMidiInterest GetMidiInterest(int& number) const override {
    number = -1;
    return EMidiInterest::kNone;
  }
  IKnobControlBase(const IRECT& bounds, int paramIdx = kNoParameter, EDirection direction = EDirection::Vertical,
                   double gearing = kDefaultGearing);
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float d) override;
  void SetGearing(double gearing) { mGearing = gearing; }
  double GetGearing() const { return mGearing; }
  EDirection GetDirection() const { return mDirection; }

 protected:
  EDirection mDirection;
  double mGearing;
  bool mHideCursorOnDrag = true;
};

// A knob drawn as one frame of a bitmap strip; placed by its top-left corner
// and one frame in size.
class IBKnobControl : public IKnobControlBase, public IBitmapBase {
 public:
  IBKnobControl(float x, float y, const IBitmap& bitmap, int paramIdx, EDirection direction = EDirection::Vertical,
                double gearing = kDefaultGearing);
  IBKnobControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx, EDirection direction = EDirection::Vertical,
                double gearing = kDefaultGearing);
  void Draw(IGraphics& g) override;
};

// Slider behaviour along a track: a press away from the handle moves the
// handle there, a drag moves it with the pointer (ten times finer with Shift
// or Ctrl). The wheel does nothing.
class ISliderControlBase : public IControl {
 public:
  // Takes no MIDI; a subclass that overrides OnMidi says what it takes.
  EMidiInterest GetMidiInterest(int& number) const override {
    number = -1;
    return EMidiInterest::kNone;
  }
  ISliderControlBase(const IRECT& bounds, int paramIdx = kNoParameter, EDirection direction = EDirection::Vertical,
                     double gearing = 1.0, float handleSize = 0.f);
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  EDirection GetDirection() const { return mDirection; }
  // The area the handle moves in and where it is for the current value.
  const IRECT& GetTrackBounds() const { return mTrack; }
  IRECT GetHandleBounds(double value) const;
  // The value whose handle is centred on the point.
  double ValueForPoint(float x, float y) const;

 protected:
  void SetTrack(const IRECT& track, float handleSize) {
    mTrack = track;
    mHandleSize = handleSize;
  }
  // A press on the track (not the handle) moves the handle only when false.
  bool mOnlyHandle = false;
  bool mHideCursorOnDrag = false;
  EDirection mDirection;
  double mGearing;
  IRECT mTrack;
  float mHandleSize;
};

// A slider whose handle is a bitmap, on a track trackLength long; the control
// is the handle's width (vertical) or height (horizontal) across.
class IBSliderControl : public ISliderControlBase, public IBitmapBase {
 public:
  IBSliderControl(float x, float y, float trackLength, int paramIdx, const IBitmap& handleBitmap,
                  EDirection direction = EDirection::Vertical, double gearing = 1.0);
  IBSliderControl(const IRECT& bounds, int paramIdx, const IBitmap& handleBitmap,
                  EDirection direction = EDirection::Vertical, double gearing = 1.0);
  void Draw(IGraphics& g) override;
};

// A bitmap switch: each click steps the value by 1 / (frames - 1) (by 1 with
// one frame) and wraps past 1 back to 0, then sets the parameter and runs the
// action. A double click is one more click.
class IBSwitchControl : public IBitmapControl {
 public:
  IBSwitchControl(float x, float y, const IBitmap& bitmap, int paramIdx = kNoParameter);
  IBSwitchControl(const IRECT& bounds, const IBitmap& bitmap, int paramIdx = kNoParameter);
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
};

// A bitmap button: runs its action once per click (at the press); shows its
// second frame, if it has one, while pressed.
class IBButtonControl : public IBitmapControl {
 public:
  IBButtonControl(float x, float y, const IBitmap& bitmap, IActionFunction action = nullptr);
  IBButtonControl(const IRECT& bounds, const IBitmap& bitmap, IActionFunction action = nullptr);
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
};

// A text on a background colour; takes no mouse input.
class ITextControl : public IControl {
 public:
  // Takes no MIDI; a subclass that overrides OnMidi says what it takes.
  EMidiInterest GetMidiInterest(int& number) const override {
    number = -1;
    return EMidiInterest::kNone;
  }
  ITextControl(const IRECT& bounds, const char* str = "", const IText& text = DEFAULT_TEXT,
               const IColor& bgColor = DEFAULT_BGCOLOR);
  void Draw(IGraphics& g) override;
  // Redraws only when the text changes.
  virtual void SetStr(const char* str);
  const char* GetStr() const { return mStr.Get(); }
  void SetText(const IText& text) {
    mText = text;
    SetDirty(false);
  }
  const IText& GetText() const { return mText; }
  void SetBoundsBasedOnStr() {}
  void SetBGColor(const IColor& c) {
    mBGColor = c;
    SetDirty(false);
  }

 protected:
  WDL_String mStr;
  IText mText;
  IColor mBGColor;
};

// Shows its parameter's display text (and label). A click (or double click)
// opens a menu of the parameter's display texts, or a text entry where it has
// none; a choice changes the parameter as a user edit and runs the action.
class ICaptionControl : public ITextControl {
 public:
  ICaptionControl(const IRECT& bounds, int paramIdx, const IText& text = DEFAULT_TEXT,
                  const IColor& bgColor = DEFAULT_BGCOLOR, bool showParamLabel = true);
  void Draw(IGraphics& g) override;
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void PromptUserInput() override;
  void SetDirty(bool triggerAction = true) override;
  void OnInit() override { UpdateStr(); }

 protected:
  void UpdateStr();
  bool mShowParamLabel;
};

// Look shared by the vector controls: the style, a label and a value text.
class IVectorBase {
 public:
  IVectorBase(const IVStyle& style, const char* label) : mStyle(style), mLabelStr(label ? label : "") {}
  const IVStyle& GetStyle() const { return mStyle; }
  void SetStyle(const IVStyle& style) { mStyle = style; }
  const IColor& GetColor(EVColor c) const { return mStyle.colorSpec.GetColor(c); }
  const char* GetLabelStr() const { return mLabelStr.c_str(); }
  const char* GetValueStr() const { return mValueStr.Get(); }

 protected:
  IVStyle mStyle;
  std::string mLabelStr;
  WDL_String mValueStr;
};

// A slider drawn with vectors: label above, value below (when the style's
// value text has a size), a track trackSize thick and a round handle of
// handleSize. With valueIsEditable a click on the value opens a text entry.
class IVSliderControl : public ISliderControlBase, public IVectorBase {
 public:
  IVSliderControl(const IRECT& bounds, int paramIdx = kNoParameter, const char* label = "",
                  const IVStyle& style = DEFAULT_STYLE, bool valueIsEditable = false,
                  EDirection direction = EDirection::Vertical, bool onlyHandle = false, float handleSize = 8.f,
                  float trackSize = 2.f);
  void Draw(IGraphics& g) override;
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnResize() override { Layout(); }
  void SetDirty(bool triggerAction = true) override;
  void OnInit() override;

 protected:
  void Layout();
  void UpdateValueStr();
  bool mValueIsEditable;
  float mTrackSize;
  IRECT mLabelBounds;
  IRECT mValueBounds;
  IRECT mWidgetBounds;
};

// A text control that shows values of type T sent with
// SendControlMsgFromDelegate (message tag 0, the value's bytes as data).
// Numbers are formatted with the format string; other types override
// FormatValue.
template <typename T>
class IRTTextControl : public ITextControl {
 public:
  IRTTextControl(const IRECT& bounds, const char* fmtStr = "%f", const char* separatorStr = ", ",
                 const char* initStr = "", const IText& text = DEFAULT_TEXT, const IColor& bgColor = DEFAULT_BGCOLOR)
      : ITextControl(bounds, initStr, text, bgColor), mFMTStr(fmtStr), mSeparatorStr(separatorStr) {}

  void OnMsgFromDelegate(int msgTag, int dataSize, const void* pData) override {
    if (msgTag != 0 || dataSize != static_cast<int>(sizeof(T)) || !pData) return;
    T value;
    std::memcpy(&value, pData, sizeof(T));
    WDL_String str;
    FormatValue(value, str);
    SetStr(str.Get());
  }

 protected:
  virtual void FormatValue(const T& value, WDL_String& out) const {
    if constexpr (std::is_floating_point<T>::value) {
      out.SetFormatted(64, mFMTStr.Get(), static_cast<double>(value));
    } else if constexpr (std::is_integral<T>::value) {
      out.SetFormatted(64, mFMTStr.Get(), static_cast<int>(value));
    } else {
      // Raw bytes in hexadecimal, separated.
      const unsigned char* b = reinterpret_cast<const unsigned char*>(&value);
      std::string s;
      char buf[8];
      for (std::size_t i = 0; i < sizeof(T); ++i) {
        if (i) s += mSeparatorStr.Get();
        std::snprintf(buf, sizeof(buf), "%02X", b[i]);
        s += buf;
      }
      out.Set(s.c_str());
    }
  }

  WDL_String mFMTStr;
  WDL_String mSeparatorStr;
};

#include "framework/graphics/IVKeyboardControl.h"
