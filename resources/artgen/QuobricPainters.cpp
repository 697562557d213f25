// Quobric's look: a blue-black front with a blue rail along the top of each
// section, fluted black knobs with aluminium caps, chicken-head selectors
// with their positions printed round them, and coloured rocker switches.
#include <cmath>
#include <string>

#include "PainterKit.h"

namespace artgen {
namespace {

using fwk::art::Bitmap;
using fwk::art::Item;
using fwk::art::Mark;
using fwk::art::Product;
using fwk::art::Style;

const Colour kPage = Rgb8(23, 25, 31);
const Colour kSection = Rgb8(30, 33, 41);
const Colour kLine = Rgb8(66, 78, 98);
const Colour kLabel = Rgb8(232, 235, 242);
const Colour kDim = Rgb8(140, 150, 168);
const Colour kTick = Rgb8(150, 162, 184);
const Colour kShadow{0, 0, 0, 0.5f};

// Fluted black skirt, brushed aluminium cap, white line pointer.
void FlutedKnob(Canvas& c, float cx, float cy, float r, float angleDeg) {
  FillCircle(c, cx, cy + 1.2f, r, kShadow);
  const int flutes = 14;
  c.Fill(
      cx - r, cy - r, cx + r, cy + r,
      [&](float x, float y) {
        float a = std::atan2(x - cx, cy - y);
        float wave = 0.6f * std::cos(a * flutes);
        return std::hypot(x - cx, y - cy) - (r - 0.8f + wave);
      },
      VGrad(cy - r, cy + r, Rgb8(70, 72, 78), Rgb8(12, 12, 14)));
  float capR = r * 0.62f;
  FillCircle(c, cx, cy, capR + 0.8f, Rgb8(8, 8, 10));
  FillCircle(c, cx, cy, capR, [&](float x, float y) {
    float t = std::clamp(((x - cx) * -0.5f + (y - cy)) / (2 * capR) + 0.5f, 0.0f, 1.0f);
    float ring = 0.04f * std::sin(std::hypot(x - cx, y - cy) * 2.6f);  // turned rings
    return Shade(Mix(Rgb8(226, 229, 236), Rgb8(120, 124, 134), t), 1.0f + ring);
  });
  float a = Rad(angleDeg);
  float s = std::sin(a), co = std::cos(a);
  Line(c, cx + s * capR * 0.15f, cy - co * capR * 0.15f, cx + s * (r - 2), cy - co * (r - 2), std::max(1.6f, r * 0.1f),
       Rgb8(250, 250, 252));
}

// Chicken-head selector: a round hub with a tapered pointer.
void ChickenHead(Canvas& c, float cx, float cy, float r, float angleDeg, Colour accent) {
  float a = Rad(angleDeg);
  float s = std::sin(a), co = std::cos(a);
  float hub = r * 0.56f, tipLen = r * 0.98f, tailLen = r * 0.42f, tailW = hub * 0.72f;
  auto sdf = [&](float x, float y) {
    // a body tapering from a rounded tail to the pointed tip, over a round hub
    float px = x - cx, py = y - cy;
    float along = px * s - py * co, across = px * co + py * s;
    float t = std::clamp((along + tailLen) / (tipLen + tailLen), 0.0f, 1.0f);
    float half = tailW * (1 - t) + 1.8f * t;
    float dAlong = std::max(-tailLen - along, along - tipLen);
    float dBar = std::max(std::fabs(across) - half, dAlong);
    float dTail = std::hypot(px + s * tailLen, py - co * tailLen) - tailW;
    return std::min({dBar, dTail, std::hypot(px, py) - hub});
  };
  c.Fill(
      cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 3, [&](float x, float y) { return sdf(x, y - 1.5f); },
      [](float, float) { return kShadow; });
  c.Fill(cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2, sdf,
         VGrad(cy - r, cy + r, Rgb8(92, 95, 104), Rgb8(18, 18, 21)));
  c.Fill(
      cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2,
      [&](float x, float y) {
        float d = sdf(x, y);
        return std::max(d, -d - 0.9f);
      },
      [&](float, float y) { return Mix(Rgb8(190, 194, 204, 0.8f), Rgb8(60, 62, 70, 0.6f), (y - cy + r) / (2 * r)); });
  FillCircle(c, cx, cy, hub * 0.55f, VGrad(cy - hub, cy + hub, Rgb8(60, 62, 70), Rgb8(20, 20, 24)));
  Line(c, cx + s * hub * 0.6f, cy - co * hub * 0.6f, cx + s * (tipLen - 2), cy - co * (tipLen - 2), 1.8f, accent);
}

// Rocker switch: the tab tilts towards the side that is pressed; the on side
// shows a white bar.
void Rocker(Canvas& c, Colour col, int k, bool upright) {
  float w = float(c.W()), h = float(c.H());
  FillRoundRect(c, 0, 0, w, h, 2.5f, Rgb8(6, 6, 8));
  float x0 = 1.5f, y0 = 1.5f, iw = w - 3, ih = h - 3;
  bool on = k == 1;
  // pressed half darker, raised half lighter
  auto paint = [&](float x, float y) {
    float t = upright ? (y - y0) / ih : (x - x0) / iw;  // 0 at the top/left
    bool raisedHalf = on ? t < 0.5f : t >= 0.5f;        // on: top/left raised
    if (!upright) raisedHalf = on ? t >= 0.5f : t < 0.5f;
    float d = std::fabs(t - 0.5f) * 2;
    return raisedHalf ? Shade(col, 1.12f - 0.25f * d) : Shade(col, 0.55f + 0.12f * d);
  };
  FillRoundRect(c, x0, y0, iw, ih, 2, paint);
  if (upright) {
    Line(c, x0 + 1, y0 + ih / 2, x0 + iw - 1, y0 + ih / 2, 0.8f, Rgb8(0, 0, 0, 0.5f));
    float y = on ? y0 + ih * 0.25f : y0 + ih * 0.75f;
    Line(c, w / 2, y - 3, w / 2, y + 3, 1.4f, on ? Rgb8(255, 255, 255, 0.95f) : Rgb8(255, 255, 255, 0.35f));
  } else {
    Line(c, x0 + iw / 2, y0 + 1, x0 + iw / 2, y0 + ih - 1, 0.8f, Rgb8(0, 0, 0, 0.5f));
    float x = on ? x0 + iw * 0.75f : x0 + iw * 0.25f;
    Line(c, x - 3, h / 2, x + 3, h / 2, 1.4f, on ? Rgb8(255, 255, 255, 0.95f) : Rgb8(255, 255, 255, 0.35f));
  }
}

// Positions of a selector printed round it: numbers from 0.
void SelectorScale(Canvas& c, const Fonts& f, float cx, float cy, float r, int steps) {
  float span = DetentSpan(steps, true);
  for (int i = 0; i < steps; ++i) {
    float a = Rad(KnobAngle(i, steps, span));
    float s = std::sin(a), co = std::cos(a);
    Line(c, cx + s * (r + 1.5f), cy - co * (r + 1.5f), cx + s * (r + 4.5f), cy - co * (r + 4.5f), 1.2f, kTick);
    DrawCentred(c, f.bold, std::to_string(i), 8.0f, cx + s * (r + 9.5f), cy - co * (r + 9.5f), kDim);
  }
}

bool QuobricMark(Canvas& c, const Fonts& f, const Palette& pal, const Item& it, float x, float y) {
  float w = it.w, h = it.h;
  switch (it.mark) {
    case Mark::Section: {
      // frame with a blue rail along its top edge
      FillRoundRect(c, x, y, w, h, 3, pal.section);
      StrokeRoundRect(c, x, y, w, h, 3, 1, pal.sectionLine);
      FillRoundRect(c, x + 1, y + 1, w - 2, 2.5f, 1, WithAlpha(pal.title, 0.85f));
      if (it.text && *it.text)
        f.bold.Draw(c, it.text, pal.titlePx, x + 8, y + 5 + f.bold.CapHeight(pal.titlePx), kLabel);
      return true;
    }
    case Mark::Knob:
      if (it.steps > 0) {
        SelectorScale(c, f, x + w / 2, y + h / 2, std::min(w, h) / 2 - 2, it.steps);
        return true;
      }
      if (it.steps == 0) {  // dots at the ends, ticks between
        float cx = x + w / 2, cy = y + h / 2, r = std::min(w, h) / 2;
        for (int i = 0; i <= 10; ++i) {
          float a = Rad(KnobAngle(i, 11, 270));
          float s = std::sin(a), co = std::cos(a);
          float dot = r + pal.ring - 1.5f;
          if (i == 0 || i == 10 || i == 5)
            FillCircle(c, cx + s * dot, cy - co * dot, 1.5f, pal.title);
          else
            Line(c, cx + s * (r + 1.5f), cy - co * (r + 1.5f), cx + s * (r + pal.ring - 0.5f),
                 cy - co * (r + pal.ring - 0.5f), 1.0f, kTick);
        }
        return true;
      }
      return false;
    case Mark::Switch:  // the rockers bring their own bezel
      return true;
    default:
      return false;
  }
}

void PaintCover(Canvas& c, const Bitmap& b, const Fonts& f, const Palette& pal) {
  // The section's own colour, so that it hides what lies under it; the
  // caption that comes with it sits in the recess.
  float w = float(c.W());
  FillRoundRect(c, 0, 0, w, float(c.H()), 0, pal.section);
  FillRoundRect(c, 23, 42, 53, 21, 3, pal.well);
  StrokeRoundRect(c, 23, 42, 53, 21, 3, 1, pal.sectionLine);
  // the label where the knobs beside it have theirs
  DrawLabel(c, f.regular, b.text, pal.labelPx, 0, 70, w, 16, pal.label, Align::Centre, VAlign::Top);
}

void PaintBand(Canvas& c, const Bitmap& b, const Product& p, const Fonts& f) {
  float w = float(c.W()), h = float(c.H());
  FillRoundRect(c, 0, 0, w, h, 0, VGrad(0, h, Rgb8(22, 24, 30), Rgb8(12, 13, 16)));
  Line(c, 0, 0.5f, w, 0.5f, 1, kLine);
  Colour accent = ToColour(p.accent);
  float px = 20;
  float pen = 14, baseline = std::round(h / 2 + f.bold.CapHeight(px) / 2);
  for (char ch : std::string(b.text)) {
    std::string s(1, ch);
    f.bold.Draw(c, s, px, pen, baseline, accent);
    pen += f.bold.Measure(s, px) + px * 0.18f;
  }
  // three oscillator waves after the name: the maker's rule, drawn as a wave
  for (int i = 0; i < 40; ++i) {
    float x0 = pen + 8 + i, x1 = x0 + 1;
    float y0 = h / 2 + 4 * std::sin(i * 0.45f), y1 = h / 2 + 4 * std::sin((i + 1) * 0.45f);
    Line(c, x0, y0, x1, y1, 1.6f, WithAlpha(accent, 0.7f));
  }
  std::string maker = "Fennelwick";
  float mw = f.regular.Measure(maker, 12);
  f.regular.Draw(c, maker, 12, w - 16 - mw, std::round(h / 2 + f.regular.CapHeight(12) / 2), kDim);
}

}  // namespace

Palette QuobricPalette(const Product& p) {
  Palette pal = MakerPalette(p);
  pal.page = kPage;
  pal.section = kSection;
  pal.sectionLine = kLine;
  pal.label = kLabel;
  pal.dim = kDim;
  pal.tick = kTick;
  pal.well = Rgb8(10, 11, 14);
  pal.sectionRadius = 3;
  pal.ring = 4;
  pal.switchPlate = 0;
  return pal;
}

bool PaintQuobricFrame(Canvas& c, const Bitmap& b, const Product& p, const Fonts& f, int k) {
  float w = float(c.W()), h = float(c.H());
  switch (b.style) {
    case Style::Page:
      PaintPanel(c, b, p, f, QuobricPalette(p), QuobricMark);
      return true;
    case Style::Knob:
      FlutedKnob(c, w / 2, h / 2 - 0.5f, std::min(w, h) / 2 - 1.5f, KnobAngle(k, b.frames, 270.0f));
      return true;
    case Style::SteppedKnob:
      ChickenHead(c, w / 2, h / 2, std::min(w, h) / 2 - 3.5f, KnobAngle(k, b.frames, DetentSpan(b.frames, true)),
                  Rgb8(250, 250, 252));
      return true;
    case Style::SlideH:
      Rocker(c, ToColour(b.colour), k, false);
      return true;
    case Style::SlideV:
      Rocker(c, ToColour(b.colour), k, true);
      return true;
    case Style::Cover:
      PaintCover(c, b, f, QuobricPalette(p));
      return true;
    case Style::BottomBand:
      PaintBand(c, b, p, f);
      return true;
    default:
      return false;
  }
}

}  // namespace artgen
