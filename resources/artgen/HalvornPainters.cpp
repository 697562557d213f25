// Halvorn's look: an organ's front. Walnut cheeks round a dark brown
// console, cream lettering, drawbar slots with their footages printed above,
// ivory rocker tabs with a pilot lamp and a half-moon rotor switch.
#include <cmath>
#include <cstdlib>
#include <string>

#include "PainterKit.h"

namespace artgen {
namespace {

using fwk::art::Bitmap;
using fwk::art::Item;
using fwk::art::Mark;
using fwk::art::Product;
using fwk::art::Style;

// The console's fixed colours. Most reach the panel painter through HalvornPalette; kDim also
// greys the half-moon's unchosen word, and kShadow sits under its lever.
const Colour kPage = Rgb8(34, 27, 23);
const Colour kSection = Rgb8(44, 35, 30);
const Colour kLine = Rgb8(116, 94, 70);
const Colour kCream = Rgb8(238, 228, 206);
const Colour kDim = Rgb8(168, 150, 126);
const Colour kTick = Rgb8(176, 156, 128);
const Colour kShadow{0, 0, 0, 0.5f};

// Walnut: dark grain running across, with slow waves.
void Walnut(Canvas& c) {
  float w = float(c.W()), h = float(c.H());
  // The distance is a constant -10, so every pixel gets full coverage; the paint function alone
  // draws the wood.
  c.Fill(
      0, 0, w, h, [](float, float) { return -10.0f; },
      [&](float x, float y) {
        // wave bends the row coordinate with two sines so the grain lines undulate.
        float wave = y + 9 * std::sin(x * 0.006f + y * 0.013f) + 4 * std::sin(x * 0.023f + 1.3f);
        float grain = 0.5f + 0.5f * std::sin(wave * 0.42f + 2.5f * std::sin(wave * 0.07f + x * 0.003f));
        // streak varies in columns 60 px wide and in bands along wave.
        float streak = Hash01(int(x / 60), int(wave * 1.7f), 3);
        // At most 0.55 + 0.3 = 0.85, so the lightest grain never quite reaches the second walnut
        // colour.
        float t = std::clamp(grain * 0.55f + streak * 0.3f, 0.0f, 1.0f);
        return Mix(Rgb8(58, 35, 21), Rgb8(98, 62, 37), t);
      });
}

// Footage of the drawbar at a place in its run (1 to 9), as whole part and
// fraction.
struct Footage {
  const char* whole;
  const char* fraction;
};
// Indexed by RunPlace(number) - 1. Drawbar 9 is place 3 in the lower manual and prints 8'. Drawbar
// 20 is place 5 in the upper manual and prints 2 2/3'.
constexpr Footage kFootages[9] = {{"16", ""}, {"5", "1/3"}, {"8", ""},    {"4", ""}, {"2", "2/3"},
                                  {"2", ""},  {"1", "3/5"}, {"1", "1/3"}, {"1", ""}};

// Place of a drawbar in its run from its number: 1 to 6 the pedal, 7 to 15
// the lower manual, 16 to 24 the upper manual.
int RunPlace(int number) { return number <= 6 ? number : number <= 15 ? number - 6 : number - 15; }

void DrawFootage(Canvas& c, const Fonts& f, const Footage& ft, float cx, float baseline, Colour col) {
  const float px = 9.5f, small = 6.5f;
  // An empty fraction takes no width. A present one adds a 0.5 px gap.
  float ww = f.bold.Measure(ft.whole, px), fw = *ft.fraction ? f.bold.Measure(ft.fraction, small) + 0.5f : 0;
  float tick = f.bold.Measure("'", px);
  // The whole group (number, fraction and tick) is centred on cx and snapped to a whole pixel. The
  // fraction is drawn smaller and 3 px higher.
  float x = std::round(cx - (ww + fw + tick) / 2);
  f.bold.Draw(c, ft.whole, px, x, baseline, col);
  if (*ft.fraction) f.bold.Draw(c, ft.fraction, small, x + ww + 0.5f, baseline - 3, col);
  f.bold.Draw(c, "'", px, x + ww + fw, baseline, col);
}

// Returns true when it has drawn the item's mark. Switches of any width other than 49, and all
// other marks, return false.
bool HalvornMark(Canvas& c, const Fonts& f, const Palette& pal, const Item& it, float x, float y) {
  float w = it.w, h = it.h;
  switch (it.mark) {
    case Mark::Drawbar: {
      // chrome-rimmed slot the drawbar comes out of, footage above it
      FillRoundRect(c, x - 3, y - 7, w + 6, 9, 2, VGrad(y - 7, y + 2, Rgb8(200, 196, 188), Rgb8(90, 86, 80)));
      FillRoundRect(c, x - 1.5f, y - 5.5f, w + 3, 6, 1, Rgb8(8, 6, 5));
      // The item's text holds the drawbar number. Non-numeric text gives 0, which skips the
      // footage, as does any number above 24.
      int number = std::atoi(it.text);
      if (number >= 1 && number <= 24) DrawFootage(c, f, kFootages[RunPlace(number) - 1], x + w / 2, y - 11, pal.title);
      return true;
    }
    case Mark::Switch:
      if (it.w == 49) {  // tab bezel
        FillRoundRect(c, x - 3, y - 3, w + 6, h + 6, 5, Rgb8(16, 12, 10));
        StrokeRoundRect(c, x - 3, y - 3, w + 6, h + 6, 5, 1, Rgb8(150, 126, 96));
        return true;
      }
      return false;
    default:
      return false;
  }
}

// Ivory tab rocking on a middle axis: off shows its top pressed in, on its
// bottom, with the pilot lamp lit.
void PaintTab(Canvas& c, const Bitmap& b, int k, const Fonts& f) {
  float w = float(c.W()), h = float(c.H());
  Colour col = ToColour(b.colour);
  // Only frame 1 is "on". The off face is the colour at half brightness.
  bool on = k == 1;
  FillRoundRect(c, 0, 0, w, h, 5, Rgb8(10, 8, 7));
  float x0 = 3, y0 = 3, iw = w - 6, ih = h - 6;
  Colour face = on ? col : Shade(col, 0.5f);
  FillRoundRect(c, x0, y0, iw, ih, 4, [&](float, float y) {
    float t = (y - y0) / ih;
    // Shading makes the pressed-in half darker. When off, the top runs from 0.72 to 0.82 while the
    // bottom falls from 0.88 to 0.78. When on, the top is the lighter half.
    float light =
        on ? (t < 0.5f ? 1.05f - 0.2f * t : 0.82f + 0.1f * t) : (t < 0.5f ? 0.72f + 0.2f * t : 0.98f - 0.2f * t);
    return Shade(face, light);
  });
  StrokeRoundRect(c, x0, y0, iw, ih, 4, 1, Rgb8(0, 0, 0, 0.6f));
  Line(c, x0 + 3, y0 + ih / 2, x0 + iw - 3, y0 + ih / 2, 0.8f, Rgb8(0, 0, 0, 0.35f));
  float lx = w / 2, ly = y0 + 10;
  // The glow halo is drawn only when the tab is on.
  if (on) FillCircle(c, lx, ly, 7, Colour{1.0f, 0.45f, 0.15f, 0.35f});
  FillCircle(c, lx, ly, 3.6f,
             on ? VGrad(ly - 4, ly + 4, Rgb8(255, 220, 150), Rgb8(255, 90, 30))
                : VGrad(ly - 4, ly + 4, Rgb8(90, 40, 30), Rgb8(40, 18, 14)));
  StrokeCircle(c, lx, ly, 3.6f, 0.7f, Rgb8(0, 0, 0, 0.7f));
  std::vector<std::string> words = SplitBar(b.text);
  float lineH = 11.5f;
  float mid = y0 + ih * 0.55f;
  // Dark ink goes on bright faces and cream ink on dark ones, switching at luma 0.45.
  Colour ink = Luma(face) > 0.45f ? Rgb8(30, 22, 16) : Rgb8(232, 222, 200);
  for (std::size_t i = 0; i < words.size(); ++i)
    DrawCentred(c, f.bold, words[i], 10.0f, w / 2, mid + lineH * (float(i) - float(words.size() - 1) / 2), ink);
  DrawCentred(c, f.regular, on ? "ON" : "OFF", 8.0f, w / 2, y0 + ih - 8, ink);
}

// Half-moon switch: a half disc with the two speeds, a chrome lever leaning
// to the one chosen.
void PaintHalfMoon(Canvas& c, const Bitmap& b, int k, const Fonts& f) {
  float w = float(c.W()), h = float(c.H());
  std::vector<std::string> words = SplitBar(b.text);
  // The pivot sits 8 px above the bottom. The radius is limited by both half the width and the
  // height.
  float cx = w / 2, cy = h - 8, R = std::min(w / 2 - 2, h - 10);
  c.Fill(
      0, 0, w, h, [&](float x, float y) { return std::max(SdCircle(x, y, cx, cy, R), y - cy - 6); },
      VGrad(cy - R, cy, Rgb8(30, 24, 20), Rgb8(14, 11, 9)));
  c.Fill(
      0, 0, w, h,
      [&](float x, float y) {
        float d = std::max(SdCircle(x, y, cx, cy, R), y - cy - 6);
        return std::max(d, -d - 1.0f);
      },
      [](float, float) { return Rgb8(170, 146, 112); });
  Colour lit = ToColour(b.colour);
  // At most two words are drawn, at ±58° and 0.66 R. The word whose index equals k is lit.
  for (int i = 0; i < 2 && i < int(words.size()); ++i) {
    bool on = i == k;
    float a = Rad(i == 0 ? -58.0f : 58.0f);
    float tx = cx + std::sin(a) * R * 0.66f, ty = cy - std::cos(a) * R * 0.66f;
    DrawCentred(c, f.bold, words[std::size_t(i)], 10.5f, tx, ty, on ? lit : kDim);
  }
  // The lever leans ±32° toward the chosen word. Its shadow is offset one pixel, and a thin light
  // line sits along its left side.
  float a = Rad(k == 0 ? -32.0f : 32.0f);
  float len = R * 0.78f;
  float tx = cx + std::sin(a) * len, ty = cy - std::cos(a) * len;
  Line(c, cx + 1, cy + 1, tx + 1, ty + 1, 6, kShadow);
  Line(c, cx, cy, tx, ty, 5, Rgb8(214, 212, 206));
  Line(c, cx - 1, cy, tx - 1, ty, 1.2f, Rgb8(255, 255, 255, 0.7f));
  FillCircle(c, tx, ty, 6, VGrad(ty - 6, ty + 6, Rgb8(250, 246, 236), Rgb8(150, 144, 132)));
  FillCircle(c, cx, cy, 7, VGrad(cy - 7, cy + 7, Rgb8(190, 188, 182), Rgb8(80, 78, 74)));
}

// Name board: darkened walnut with the name in brass letters.
void PaintNameBoard(Canvas& c, const Bitmap& b, const Product& p, const Fonts& f) {
  float w = float(c.W()), h = float(c.H());
  Walnut(c);
  FillRoundRect(c, 0, 0, w, h, 0, VGrad(0, h, Colour{0, 0, 0, 0.45f}, Colour{0, 0, 0, 0.7f}));
  Line(c, 0, h - 0.5f, w, h - 0.5f, 1, Rgb8(150, 120, 80));
  // The letter size is capped at 20 px or 55% of the bar's height. The baseline centres the cap
  // height vertically.
  float px = std::min(20.0f, h * 0.55f);
  float pen = 14, baseline = std::round(h / 2 + f.bold.CapHeight(px) / 2);
  // Letters are drawn one at a time, each with a shadow 1 px lower, and spaced apart by an extra
  // 18% of the letter size.
  for (char ch : std::string(b.text)) {
    std::string s(1, ch);
    f.bold.Draw(c, s, px, pen, baseline + 1, Rgb8(0, 0, 0, 0.6f));
    f.bold.Draw(c, s, px, pen, baseline, ToColour(p.accent));
    pen += f.bold.Measure(s, px) + px * 0.18f;
  }
}

}  // namespace

// Starts from MakerPalette and overrides only the colours and sizes listed.
Palette HalvornPalette(const Product& p) {
  Palette pal = MakerPalette(p);
  pal.page = kPage;
  pal.section = kSection;
  pal.sectionLine = kLine;
  pal.label = kCream;
  pal.dim = kDim;
  pal.tick = kTick;
  pal.well = Rgb8(14, 10, 8);
  pal.highlight = Colour{1, 0.9f, 0.7f, 0.08f};
  pal.ring = 3.5f;
  pal.titlePx = 9.5f;
  return pal;
}

// k, the frame index, matters only to the rocker tab and the half-moon. Any other style returns
// false and is left unpainted here.
bool PaintHalvornFrame(Canvas& c, const Bitmap& b, const Product& p, const Fonts& f, int k) {
  switch (b.style) {
    case Style::Backdrop: {
      Walnut(c);
      float w = float(c.W()), h = float(c.H());
      Screw(c, 9, h - 9);
      Screw(c, w - 9, h - 9);
      Screw(c, 9, 48);
      Screw(c, w - 9, 48);
      return true;
    }
    case Style::Page:
      PaintPanel(c, b, p, f, HalvornPalette(p), HalvornMark);
      return true;
    case Style::MonitorPanel:
      Walnut(c);
      PaintPanel(c, b, p, f, HalvornPalette(p), HalvornMark, true);
      return true;
    case Style::HeaderBar:
      PaintNameBoard(c, b, p, f);
      return true;
    case Style::Legend:
      DrawLabel(c, f.bold, b.text, 9.0f, 0, 0, float(c.W()), float(c.H()), kCream);
      return true;
    case Style::Rocker:
      PaintTab(c, b, k, f);
      return true;
    case Style::SpeedSwitch:
      PaintHalfMoon(c, b, k, f);
      return true;
    default:
      return false;
  }
}

}  // namespace artgen
