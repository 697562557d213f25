#pragma once
// Value types of the editor: rectangles, colours, text styles, blends, mouse
// and key state, bitmaps and the vector style.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/plugin/IPlugConstants.h"

class IControl;

using IActionFunction = std::function<void(IControl*)>;
using IMsgBoxCompletionHandlerFunc = std::function<void(EMsgBoxResult)>;

enum class EDirection { Vertical, Horizontal };
enum class EAlign { Near, Center, Far };
enum class EVAlign { Top, Middle, Bottom };
enum EFileAction { kFileOpen, kFileSave };

// Axis-aligned rectangle in panel coordinates.
struct IRECT {
  float L = 0.f, T = 0.f, R = 0.f, B = 0.f;
  IRECT() = default;
  IRECT(float l, float t, float r, float b) : L(l), T(t), R(r), B(b) {}
  static IRECT MakeXYWH(float x, float y, float w, float h) { return IRECT(x, y, x + w, y + h); }

  float W() const { return R - L; }
  float H() const { return B - T; }
  float MW() const { return 0.5f * (L + R); }
  float MH() const { return 0.5f * (T + B); }
  bool Empty() const { return W() <= 0.f || H() <= 0.f; }
  bool Contains(float x, float y) const { return x >= L && x < R && y >= T && y < B; }
  bool Contains(const IRECT& o) const { return o.L >= L && o.R <= R && o.T >= T && o.B <= B; }
  bool Intersects(const IRECT& o) const { return L < o.R && o.L < R && T < o.B && o.T < B; }
  IRECT Intersect(const IRECT& o) const {
    IRECT r(std::max(L, o.L), std::max(T, o.T), std::min(R, o.R), std::min(B, o.B));
    return r.Empty() ? IRECT() : r;
  }
  IRECT Union(const IRECT& o) const {
    if (Empty()) return o;
    if (o.Empty()) return *this;
    return IRECT(std::min(L, o.L), std::min(T, o.T), std::max(R, o.R), std::max(B, o.B));
  }
  IRECT GetPadded(float p) const { return IRECT(L - p, T - p, R + p, B + p); }
  IRECT GetPadded(float l, float t, float r, float b) const { return IRECT(L + l, T + t, R + r, B + b); }
  IRECT GetTranslated(float x, float y) const { return IRECT(L + x, T + y, R + x, B + y); }
  IRECT GetFromTop(float h) const { return IRECT(L, T, R, T + h); }
  IRECT GetFromBottom(float h) const { return IRECT(L, B - h, R, B); }
  IRECT GetFromLeft(float w) const { return IRECT(L, T, L + w, B); }
  IRECT GetFromRight(float w) const { return IRECT(R - w, T, R, B); }
  IRECT GetReducedFromTop(float h) const { return IRECT(L, T + h, R, B); }
  IRECT GetReducedFromBottom(float h) const { return IRECT(L, T, R, B - h); }
  IRECT GetCentredInside(float w, float h) const {
    return IRECT(MW() - 0.5f * w, MH() - 0.5f * h, MW() + 0.5f * w, MH() + 0.5f * h);
  }
  // Grown outwards to whole pixels.
  IRECT GetPixelAligned() const { return IRECT(std::floor(L), std::floor(T), std::ceil(R), std::ceil(B)); }
  bool operator==(const IRECT& o) const { return L == o.L && T == o.T && R == o.R && B == o.B; }
  bool operator!=(const IRECT& o) const { return !(*this == o); }
};

// Colour as alpha, red, green, blue, 0 to 255 each.
struct IColor {
  int A = 255, R = 0, G = 0, B = 0;
  constexpr IColor() = default;
  constexpr IColor(int a, int r, int g, int b) : A(a), R(r), G(g), B(b) {}
  IColor WithOpacity(float alpha) const {
    return IColor(static_cast<int>(std::clamp(alpha, 0.f, 1.f) * 255.f), R, G, B);
  }
  bool operator==(const IColor& o) const { return A == o.A && R == o.R && G == o.G && B == o.B; }
  bool operator!=(const IColor& o) const { return !(*this == o); }
};

constexpr IColor COLOR_TRANSPARENT(0, 0, 0, 0);
constexpr IColor COLOR_BLACK(255, 0, 0, 0);
constexpr IColor COLOR_WHITE(255, 255, 255, 255);
constexpr IColor COLOR_GRAY(255, 127, 127, 127);
constexpr IColor COLOR_LIGHT_GRAY(255, 240, 240, 240);
constexpr IColor COLOR_MID_GRAY(255, 200, 200, 200);
constexpr IColor COLOR_DARK_GRAY(255, 70, 70, 70);
constexpr IColor COLOR_RED(255, 255, 0, 0);
constexpr IColor COLOR_GREEN(255, 0, 255, 0);
constexpr IColor COLOR_BLUE(255, 0, 0, 255);
constexpr IColor COLOR_YELLOW(255, 255, 255, 0);
constexpr IColor COLOR_ORANGE(255, 255, 127, 0);

// The framework's default font, loaded by every layout under this name.
constexpr const char* kDefaultFontID = "Roboto-Regular";
constexpr float kDefaultTextSize = 14.f;

// Text style: size, colour, font name, alignment.
struct IText {
  float mSize = kDefaultTextSize;
  IColor mFGColor = COLOR_BLACK;
  std::string mFont = kDefaultFontID;
  EAlign mAlign = EAlign::Center;
  EVAlign mVAlign = EVAlign::Middle;
  float mAngle = 0.f;
  IColor mTextEntryBGColor = COLOR_WHITE;
  IColor mTextEntryFGColor = COLOR_BLACK;

  IText() = default;
  IText(float size, const IColor& color = COLOR_BLACK, const char* fontID = nullptr, EAlign align = EAlign::Center,
        EVAlign valign = EVAlign::Middle, float angle = 0.f)
      : mSize(size),
        mFGColor(color),
        mFont(fontID ? fontID : kDefaultFontID),
        mAlign(align),
        mVAlign(valign),
        mAngle(angle) {}
  IText(float size, EVAlign valign, const IColor& color = COLOR_BLACK)
      : mSize(size), mFGColor(color), mVAlign(valign) {}
  IText(float size, EAlign align, const IColor& color = COLOR_BLACK) : mSize(size), mFGColor(color), mAlign(align) {}

  IText WithFGColor(const IColor& c) const {
    IText t = *this;
    t.mFGColor = c;
    return t;
  }
  IText WithSize(float s) const {
    IText t = *this;
    t.mSize = s;
    return t;
  }
  IText WithFont(const char* f) const {
    IText t = *this;
    t.mFont = f ? f : kDefaultFontID;
    return t;
  }
  IText WithAlign(EAlign a) const {
    IText t = *this;
    t.mAlign = a;
    return t;
  }
  IText WithVAlign(EVAlign a) const {
    IText t = *this;
    t.mVAlign = a;
    return t;
  }
};

const IText DEFAULT_TEXT = IText();
constexpr IColor DEFAULT_BGCOLOR = COLOR_TRANSPARENT;

// How a drawing is mixed with what lies under it; only the opacity is used.
struct IBlend {
  float mWeight = 1.f;
  IBlend() = default;
  explicit IBlend(float weight) : mWeight(weight) {}
};

// Opacity of a disabled control's drawing.
constexpr float kGrayedAlpha = 0.35f;

// Buttons and modifier keys held during a mouse event.
struct IMouseMod {
  bool L = false, R = false, S = false, C = false, A = false;
  IMouseMod() = default;
  IMouseMod(bool l, bool r = false, bool s = false, bool c = false, bool a = false) : L(l), R(r), S(s), C(c), A(a) {}
  // Shift or Ctrl: ten times finer control.
  bool FineControl() const { return S || C; }
};

// One key press: virtual-key code, the character typed (UTF-8) and modifiers.
struct IKeyPress {
  int VK = kVK_NONE;
  char utf8[5] = {0, 0, 0, 0, 0};
  bool S = false, C = false, A = false;
  IKeyPress() = default;
  IKeyPress(const char* str, int vk, bool s = false, bool c = false, bool a = false) : VK(vk), S(s), C(c), A(a) {
    for (int i = 0; str && i < 4 && str[i]; ++i) utf8[i] = str[i];
  }
};

// Decoded pixels of one bitmap resource, shared by every IBitmap made from it.
struct BitmapData {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // straight alpha, top row first
  bool opaque = false;        // every pixel's alpha is 255
};

// A bitmap strip of N equal frames lying one above the other (vertical) or
// side by side (horizontal). A default-constructed or failed IBitmap is invalid.
class IBitmap {
 public:
  IBitmap() = default;
  IBitmap(std::shared_ptr<const BitmapData> data, int nFrames, bool framesAreHorizontal)
      : mData(std::move(data)), mN(std::max(1, nFrames)), mHorizontal(framesAreHorizontal) {}

  bool IsValid() const { return mData && mData->width > 0 && mData->height > 0; }
  // Size of the whole strip.
  int W() const { return mData ? mData->width : 0; }
  int H() const { return mData ? mData->height : 0; }
  int N() const { return mN; }
  bool GetFramesAreHorizontal() const { return mHorizontal; }
  // Size of one frame.
  int FW() const { return mHorizontal ? W() / mN : W(); }
  int FH() const { return mHorizontal ? H() : H() / mN; }
  const char* GetResourceName() const { return mData ? mData->name.c_str() : ""; }
  const BitmapData* GetData() const { return mData.get(); }
  const std::shared_ptr<const BitmapData>& SharedData() const { return mData; }

 private:
  std::shared_ptr<const BitmapData> mData;
  int mN = 1;
  bool mHorizontal = false;
};

// Bounds of a bitmap control: placed by its top-left corner, one frame in size.
inline IRECT BitmapBounds(float x, float y, const IBitmap& bitmap) {
  return IRECT(x, y, x + static_cast<float>(bitmap.FW()), y + static_cast<float>(bitmap.FH()));
}

// Colours of a vector control, by role.
enum EVColor { kBG = 0, kFG, kPR, kFR, kHL, kSH, kX1, kX2, kX3, kNumVColors };

struct IVColorSpec {
  IColor mColors[kNumVColors] = {
      COLOR_TRANSPARENT,           // background
      IColor(255, 200, 200, 200),  // foreground (handle, key fill)
      IColor(255, 240, 240, 240),  // pressed
      IColor(255, 70, 70, 70),     // frame
      IColor(60, 255, 255, 255),   // highlight under the pointer
      IColor(60, 0, 0, 0),         // shadow
      IColor(255, 70, 120, 200),   // extra 1: value fill of a track
      IColor(255, 30, 30, 30),     // extra 2: track
      IColor(255, 255, 255, 255),  // extra 3
  };
  const IColor& GetColor(EVColor c) const { return mColors[c]; }
};

// Look of the vector controls.
struct IVStyle {
  bool showLabel = true;
  bool showValue = true;
  IVColorSpec colorSpec;
  IText labelText = IText(kDefaultTextSize, EVAlign::Top);
  IText valueText = IText(kDefaultTextSize, EVAlign::Bottom);
  bool hideCursor = true;
  bool drawFrame = true;
  bool drawShadows = true;
  float roundness = 0.f;
  float frameThickness = 1.f;
  float shadowOffset = 3.f;
  float widgetFrac = 1.f;

  IVStyle() = default;
  IVStyle WithShowLabel(bool v) const {
    IVStyle s = *this;
    s.showLabel = v;
    return s;
  }
  IVStyle WithShowValue(bool v) const {
    IVStyle s = *this;
    s.showValue = v;
    return s;
  }
  IVStyle WithLabelText(const IText& t) const {
    IVStyle s = *this;
    s.labelText = t;
    return s;
  }
  IVStyle WithValueText(const IText& t) const {
    IVStyle s = *this;
    s.valueText = t;
    return s;
  }
  IVStyle WithHideCursor(bool v) const {
    IVStyle s = *this;
    s.hideCursor = v;
    return s;
  }
  IVStyle WithDrawFrame(bool v) const {
    IVStyle s = *this;
    s.drawFrame = v;
    return s;
  }
  IVStyle WithDrawShadows(bool v) const {
    IVStyle s = *this;
    s.drawShadows = v;
    return s;
  }
  IVStyle WithRoundness(float v) const {
    IVStyle s = *this;
    s.roundness = v;
    return s;
  }
  IVStyle WithColor(EVColor idx, const IColor& c) const {
    IVStyle s = *this;
    s.colorSpec.mColors[idx] = c;
    return s;
  }
};

const IVStyle DEFAULT_STYLE = IVStyle();
