/*
 * Paints every frame of a bitmap strip. PaintBitmap gives each frame its own canvas, lets the two
 * product-specific painters try it first by product name, and otherwise uses PaintFrameShared,
 * which switches on the bitmap's style; the frame is then copied into the strip side by side or
 * stacked. The frame index k picks the state shown: knob angle, chosen detent, lever position, on
 * or off. Panel styles go through PaintPanel, which paints ground, then sections, then marks, then
 * the labels placed by PlaceLabels, so the drawing uses the same boxes the label checks measure.
 * The file-level colours feed the maker palette and the shared controls.
 */
#include "Painters.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "PainterKit.h"

namespace artgen {
namespace {

using fwk::art::Bitmap;
using fwk::art::Item;
using fwk::art::Mark;
using fwk::art::Product;
using fwk::art::Side;
using fwk::art::Strip;
using fwk::art::Style;

// Panel palette.
const Colour kPanel = Rgb8(33, 34, 38);
const Colour kPage = Rgb8(42, 44, 49);
const Colour kSection = Rgb8(50, 52, 58);
const Colour kSectionLine = Rgb8(82, 85, 94);
const Colour kLabel = Rgb8(226, 227, 232);
const Colour kDimLabel = Rgb8(150, 153, 162);
const Colour kTick = Rgb8(150, 153, 162);
const Colour kWell = Rgb8(17, 17, 19);
const Colour kInk = Rgb8(22, 22, 24);
// Colours with alpha, laid over what is already painted for drop shadows and top-edge light.
const Colour kShadow{0, 0, 0, 0.45f};
const Colour kHighlight{1, 1, 1, 0.10f};

// MakerPalette copies these sizes into the palette; PaintCover uses kTitlePx directly.
constexpr float kLabelPx = 9.5f;
constexpr float kTitlePx = 10.0f;

}  // namespace

Colour ToColour(fwk::art::Rgb c) { return Rgb8(c.r, c.g, c.b); }

// Splits on '|'; null gives no parts. Empty parts between bars are kept, but getline yields
// nothing after a final bar: "a||b" gives "a", "", "b", while "a|" gives just "a".
std::vector<std::string> SplitBar(const char* text) {
  std::vector<std::string> parts;
  std::stringstream in(text ? text : "");
  for (std::string part; std::getline(in, part, '|');) parts.push_back(part);
  return parts;
}

// Only the title colour depends on the product (its accent). Radius, ring and switchPlate keep the
// Palette defaults.
Palette MakerPalette(const Product& p) {
  Palette pal;
  pal.page = kPage;
  pal.section = kSection;
  pal.sectionLine = kSectionLine;
  pal.title = ToColour(p.accent);
  pal.label = kLabel;
  pal.dim = kDimLabel;
  pal.tick = kTick;
  pal.well = kWell;
  pal.highlight = kHighlight;
  pal.labelPx = kLabelPx;
  pal.titlePx = kTitlePx;
  return pal;
}

// Chooses by exact name; two product names have their own palettes and any other gets the maker
// palette.
Palette PaletteOf(const Product& p) {
  if (std::strcmp(p.name, "quobric") == 0) return QuobricPalette(p);
  if (std::strcmp(p.name, "halvorn") == 0) return HalvornPalette(p);
  return MakerPalette(p);
}

// A raised button face: gradient, outline, top highlight.
void ButtonFace(Canvas& c, float x, float y, float w, float h, Colour top, Colour bottom, float radius) {
  // The shadow is drawn 1 px lower and the face is h-1 tall, so 1 px of shadow shows along the
  // bottom. The highlight runs 1.5 px below the top, inset by the radius.
  FillRoundRect(c, x, y + 1, w, h - 1, radius, kShadow);
  FillRoundRect(c, x, y, w, h - 1, radius, VGrad(y, y + h, top, bottom));
  StrokeRoundRect(c, x, y, w, h - 1, radius, 1, Rgb8(12, 12, 14, 0.9f));
  Line(c, x + radius, y + 1.5f, x + w - radius, y + 1.5f, 1, WithAlpha(Shade(top, 1.6f), 0.5f));
}

// Angles use x = cx + sin and y = cy - cos with y growing downwards, so 0 points up and angles
// grow clockwise. For example, 90 degrees points right.
void KnobBody(Canvas& c, float cx, float cy, float r, Colour pointer, float angleDeg, bool skirtTicks) {
  FillCircle(c, cx, cy + 1.0f, r, kShadow);
  FillCircle(c, cx, cy, r, VGrad(cy - r, cy + r, Rgb8(92, 94, 102), Rgb8(26, 27, 30)));
  // Only bodies of radius 10 or more get the 24 skirt lines, one every 15 degrees, between 84% and
  // 97% of the radius.
  if (skirtTicks && r >= 10) {
    for (int i = 0; i < 24; ++i) {  // knurled skirt
      float a = Rad(i * 15.0f);
      float s = std::sin(a), co = std::cos(a);
      Line(c, cx + s * r * 0.84f, cy - co * r * 0.84f, cx + s * r * 0.97f, cy - co * r * 0.97f, 1.0f,
           Rgb8(18, 18, 20, 0.6f));
    }
  }
  float capR = r * 0.76f;
  FillCircle(c, cx, cy, capR, [&](float x, float y) {
    // The gradient axis is tilted: t grows towards the bottom and to the left, so the cap is
    // lightest at the top right. It is clamped to 0..1.
    float t = std::clamp(((x - cx) * -0.45f + (y - cy)) / (2 * capR) + 0.5f, 0.0f, 1.0f);
    return Mix(Rgb8(122, 125, 134), Rgb8(50, 52, 58), t);
  });
  StrokeCircle(c, cx, cy, capR, 0.8f, Rgb8(20, 20, 22, 0.8f));
  float a = Rad(angleDeg);
  float s = std::sin(a), co = std::cos(a);
  // The pointer is 14% of the radius wide (at least 1.6). It runs from 22% of the radius to just
  // inside the rim.
  float width = std::max(1.6f, r * 0.14f);
  Line(c, cx + s * r * 0.22f, cy - co * r * 0.22f, cx + s * (r - width * 0.6f), cy - co * (r - width * 0.6f), width,
       pointer);
}

// Steps 0 gives 11 ticks over 270 degrees, starting 2 px out. The two ends and the middle (i 0, 5,
// 10) reach r+ring, the others ring-1.5 but at least 3; with ring 6 that is r+6 and r+4.5.
// Positive steps give one dot per detent at r+4. Negative steps print nothing, which is why
// VisualBox adds no ring then.
void KnobScale(Canvas& c, float cx, float cy, float r, int steps, Colour tick, float ring) {
  if (steps == 0) {
    for (int i = 0; i <= 10; ++i) {
      float a = Rad(KnobAngle(i, 11, 270));
      float s = std::sin(a), co = std::cos(a);
      float r1 = r + 2, r2 = r + ((i == 0 || i == 5 || i == 10) ? ring : std::max(ring - 1.5f, 3.0f));
      Line(c, cx + s * r1, cy - co * r1, cx + s * r2, cy - co * r2, 1.1f, tick);
    }
  } else if (steps > 0) {
    for (int i = 0; i < steps; ++i) {
      float a = Rad(KnobAngle(i, steps, DetentSpan(steps, false)));
      FillCircle(c, cx + std::sin(a) * (r + 4), cy - std::cos(a) * (r + 4), 1.5f, tick);
    }
  }
}

void FaderSlot(Canvas& c, float x, float y, float w, float h, float handleH, Colour tick, Colour well,
               Colour highlight) {
  float cx = x + w / 2;
  // The ticks span the travel of the handle's centre, half a handle in from each end. Example:
  // h=100 with handleH 14 gives top y+7, bottom y+93 and 8.6 px between ticks.
  float top = y + handleH / 2, bottom = y + h - handleH / 2;
  for (int i = 0; i <= 10; ++i) {
    // Rounded and shifted half a pixel so each 1 px line covers exactly one pixel row; every fifth
    // tick is 5 px long, the rest 3.
    float ty = std::round(top + (bottom - top) * float(i) / 10.0f) + 0.5f;
    float len = (i % 5 == 0) ? 5.0f : 3.0f;
    Line(c, cx - 5 - len, ty, cx - 5, ty, 1, tick);
    Line(c, cx + 5, ty, cx + 5 + len, ty, 1, tick);
  }
  FillRoundRect(c, cx - 2, top - 2, 4, bottom - top + 4, 2, well);
  Line(c, cx - 1.5f, bottom + 1.5f, cx + 1.5f, bottom + 1.5f, 1, highlight);
}

void Backdrop(Canvas& c) {
  float h = float(c.H());
  // A constant negative distance counts every pixel as inside, so the whole canvas is filled. The
  // brushing varies the shade by up to 3% per 7 px column band and per row.
  c.Fill(
      0, 0, float(c.W()), h, [](float, float) { return -10.0f; },
      [&](float x, float y) {
        Colour base = Mix(Rgb8(40, 41, 46), Rgb8(26, 27, 30), y / h);
        float brush = Hash01(int(x / 7), int(y), 7) * 0.06f - 0.03f;
        return Shade(base, 1.0f + brush);
      });
}

void Screw(Canvas& c, float cx, float cy) {
  FillCircle(c, cx, cy + 0.5f, 3.5f, kShadow);
  FillCircle(c, cx, cy, 3.2f, VGrad(cy - 3, cy + 3, Rgb8(160, 162, 168), Rgb8(80, 82, 88)));
  Line(c, cx - 2, cy + 1, cx + 2, cy - 1, 0.9f, Rgb8(40, 40, 44));
}

// A section frame; notch marks that overlap it are cut out of it, leaving a
// rounded inner corner.
void PaintSection(Canvas& c, const Bitmap& b, const Fonts& f, const Palette& pal, const Item& it, float x, float y) {
  // Collects the notch marks overlapping this section so the distance function can cut them out.
  float w = it.w, h = it.h, rad = pal.sectionRadius;
  std::vector<Box> notches;
  Box self{x, y, x + w, y + h};
  for (std::size_t i = 0; i < b.itemCount; ++i)
    if (b.items[i].mark == Mark::Notch) {
      Box n = MarkBox(b, b.items[i]);
      if (n.Intersects(self)) notches.push_back(n);
    }
  auto sdf = [&](float px, float py) {
    float d = SdRoundRect(px, py, x, y, w, h, rad);
    for (const Box& n : notches) {  // grown outwards so only its inner corner is rounded
      // Notch edges that lie on or beyond the section's edge, within 1 px, are pushed 20 px
      // outwards. Their rounded corners then fall outside the section and only the inner corner
      // shows. Example: a notch in the top-left corner rounds only its bottom-right corner.
      float nl = n.l <= x + 1 ? n.l - 20 : n.l, nt = n.t <= y + 1 ? n.t - 20 : n.t;
      float nr = n.r >= x + w - 1 ? n.r + 20 : n.r, nb = n.b >= y + h - 1 ? n.b + 20 : n.b;
      // Taking the max with the negated notch distance subtracts the notch from the frame.
      d = std::max(d, -SdRoundRect(px, py, nl, nt, nr - nl, nb - nt, rad));
    }
    return d;
  };
  c.Fill(x, y, x + w, y + h, sdf, [&](float, float) { return pal.section; });
  c.Fill(
      x, y, x + w, y + h,
      [&](float px, float py) {
        float d = sdf(px, py);
        // max(d, -d-1) is at most 0 only where d lies in -1..0. This paints a 1 px line just
        // inside the edge, including along notch cuts.
        return std::max(d, -d - 1.0f);
      },
      [&](float, float) { return pal.sectionLine; });
  if (it.text && *it.text) {
    Box tb = TitleBox(b, it, f.bold, pal);
    // Drawn at TitleBox's x, which includes any notch shift, with the text top at y+4, the top
    // TitleBox reports. The collision checks therefore see the title where it is drawn.
    f.bold.Draw(c, it.text, pal.titlePx, tb.l, y + 4 + f.bold.CapHeight(pal.titlePx), pal.title);
  }
}

namespace {

void PaintKnob(Canvas& c, const Bitmap& b, int k) {
  float w = float(c.W()), h = float(c.H());
  // The radius leaves 1 px inside the smaller side; the angle comes from the frame index over the
  // fixed knob span.
  float r = std::min(w, h) / 2 - 1.0f;
  KnobBody(c, w / 2, h / 2, r, ToColour(b.colour), KnobAngle(k, b.frames, KnobSpan(b)), true);
}

void PaintSteppedKnob(Canvas& c, const Bitmap& b, int k, const Fonts& f) {
  float w = float(c.W()), h = float(c.H());
  std::vector<std::string> labels = SplitBar(b.text);
  bool labelled = !labels.empty();
  float span = DetentSpan(b.frames, labelled);
  // Labelled knobs shrink by 17 px to leave room for dots and words, and move 4 px down.
  float cx = w / 2, cy = labelled ? h / 2 + 4 : h / 2;
  float outer = std::min(w, h) / 2;
  float r = labelled ? outer - 17 : outer - 6;
  Colour lit = ToColour(b.colour);
  for (int i = 0; i < b.frames; ++i) {  // detent dots, the chosen one lit
    float a = Rad(KnobAngle(i, b.frames, span));
    float dr = r + (labelled ? 4.5f : 3.5f);
    FillCircle(c, cx + std::sin(a) * dr, cy - std::cos(a) * dr, 1.6f, i == k ? lit : Rgb8(95, 98, 106));
    // Extra labels beyond the frame count are ignored; with fewer labels than frames, later
    // detents stay unlabelled.
    if (labelled && i < int(labels.size())) {
      float lr = r + 11.5f;
      DrawCentred(c, f.bold, labels[std::size_t(i)], 9.0f, cx + std::sin(a) * lr, cy - std::cos(a) * lr,
                  i == k ? lit : kDimLabel);
    }
  }
  KnobBody(c, cx, cy, r, lit, KnobAngle(k, b.frames, span), true);
}

void PaintSelector(Canvas& c, const Bitmap& b, int k, const Fonts& f) {
  std::vector<std::string> labels = SplitBar(b.text);
  float w = float(c.W()), h = float(c.H());
  FillRoundRect(c, 0, 0, w, h, 3, kWell);
  // The width less a 1 px border each side is shared equally by the frames; only segment k is lit.
  float seg = (w - 2) / float(b.frames);
  for (int i = 0; i < b.frames; ++i) {
    float x = 1 + seg * float(i);
    bool on = i == k;
    FillRoundRect(c, x + 0.5f, 1.5f, seg - 1, h - 3, 2,
                  on ? VGrad(1, h, Shade(ToColour(b.colour), 1.15f), Shade(ToColour(b.colour), 0.8f))
                     : VGrad(1, h, Rgb8(64, 66, 72), Rgb8(44, 45, 50)));
    if (i < int(labels.size()))
      DrawCentred(c, f.bold, labels[std::size_t(i)], 8.5f, x + seg / 2, h / 2, on ? kInk : kDimLabel);
  }
}

void PaintFaderCap(Canvas& c, const Bitmap& b) {
  float w = float(c.W()), h = float(c.H());
  Colour col = ToColour(b.colour);
  FillRoundRect(c, 0.5f, 1.0f, w - 1, h - 1, 2, kShadow);
  FillRoundRect(c, 0.5f, 0.5f, w - 1, h - 1.5f, 2, VGrad(0, h, Shade(col, 1.35f), Shade(col, 0.7f)));
  StrokeRoundRect(c, 0.5f, 0.5f, w - 1, h - 1.5f, 2, 1, Rgb8(10, 10, 12, 0.9f));
  Line(c, 2, 2, w - 2, 2, 1, WithAlpha(Rgb8(255, 255, 255), 0.35f));
  // Dark grip on light colours (luma over 0.45), light grip otherwise.
  Colour grip = Luma(col) > 0.45f ? Rgb8(20, 20, 20) : Rgb8(245, 245, 245);
  Line(c, 2.5f, h / 2 - 0.5f, w - 2.5f, h / 2 - 0.5f, 1.6f, grip);
}

void PaintFaderWell(Canvas& c) {
  float w = float(c.W()), h = float(c.H());
  FillRoundRect(c, 0, 0, w, h, 3, kSection);
  StrokeRoundRect(c, 0, 0, w, h, 3, 1, kSectionLine);
  // The handle height 14 matches the one PaintMark uses for fader slots.
  FaderSlot(c, 0, 0, w, h - 1, 14, kTick, kWell, kHighlight);
}

void PaintToggle(Canvas& c, const Bitmap& b, int k) {
  float w = float(c.W()), h = float(c.H());
  float cx = w / 2, cy = h / 2;
  FillRoundRect(c, 0.5f, 0.5f, w - 1, h - 1, 3, VGrad(0, h, Rgb8(30, 31, 35), Rgb8(20, 20, 23)));
  StrokeRoundRect(c, 0.5f, 0.5f, w - 1, h - 1, 3, 1, Rgb8(70, 72, 80));
  FillCircle(c, cx, cy, 5.5f, VGrad(cy - 5, cy + 5, Rgb8(190, 192, 198), Rgb8(90, 92, 98)));
  StrokeCircle(c, cx, cy, 5.5f, 0.8f, Rgb8(20, 20, 22));
  // Only frame 0 is down; every other frame draws the lever up.
  float dir = k == 0 ? 1.0f : -1.0f;  // off: lever down, on: lever up
  float tipY = cy + dir * (h / 2 - 5.5f);
  Colour tip = ToColour(b.colour);
  Line(c, cx, cy + dir * 1.0f, cx, tipY, 3.2f, Rgb8(215, 217, 222));
  FillCircle(c, cx, tipY, 3.6f, VGrad(tipY - 3, tipY + 3, Shade(tip, 1.3f), Shade(tip, 0.7f)));
  StrokeCircle(c, cx, tipY, 3.6f, 0.7f, Rgb8(20, 20, 22, 0.8f));
}

// Slide switch: the coloured block at the start (frame 0) or the end.
void PaintSlide(Canvas& c, const Bitmap& b, int k, bool upright) {
  float w = float(c.W()), h = float(c.H());
  Colour col = ToColour(b.colour);
  FillRoundRect(c, 0.5f, 0.5f, w - 1, h - 1, 3, kWell);
  StrokeRoundRect(c, 0.5f, 0.5f, w - 1, h - 1, 3, 1, Rgb8(78, 80, 88));
  if (upright) {
    // The block is 45% of the length, rounded. Three grip lines split it into quarters.
    float bh = std::round(h * 0.45f);
    float y = k == 0 ? h - 2 - bh : 2;  // off: down, on: up
    FillRoundRect(c, 2, y, w - 4, bh, 2, VGrad(y, y + bh, Shade(col, 1.3f), Shade(col, 0.65f)));
    for (int i = 1; i <= 3; ++i) Line(c, 3.5f, y + bh * i / 4, w - 3.5f, y + bh * i / 4, 0.8f, Rgb8(0, 0, 0, 0.4f));
    // A small dim dash at the end the block is not at.
    Line(c, w / 2 - 2, k == 0 ? 4 : h - 4, w / 2 + 2, k == 0 ? 4 : h - 4, 1, kDimLabel);
  } else {
    float bw = std::round(w * 0.45f);
    float x = k == 0 ? 2 : w - 2 - bw;  // off: left, on: right
    FillRoundRect(c, x, 2, bw, h - 4, 2, VGrad(2, h - 2, Shade(col, 1.3f), Shade(col, 0.65f)));
    for (int i = 1; i <= 3; ++i) Line(c, x + bw * i / 4, 3.5f, x + bw * i / 4, h - 3.5f, 0.8f, Rgb8(0, 0, 0, 0.4f));
    float dot = k == 0 ? w - 6 : 6;
    // The dot sits at the end away from the block and is lit only when on.
    FillCircle(c, dot, h / 2, 1.5f, k == 0 ? Rgb8(80, 82, 90) : Shade(col, 1.2f));
  }
}

// Three-position upright lever: frame 0 at the bottom, the last at the top.
void PaintLever3(Canvas& c, const Bitmap& b, int k) {
  float w = float(c.W()), h = float(c.H());
  float cx = w / 2;
  FillRoundRect(c, cx - 3, 3, 6, h - 6, 3, kWell);
  StrokeRoundRect(c, cx - 3, 3, 6, h - 6, 3, 1, Rgb8(78, 80, 88));
  float knobH = std::min(12.0f, h / 4);
  float travel = h - 6 - knobH;
  for (int i = 0; i < b.frames; ++i) {
    // One pair of ticks per frame, evenly along the travel, frame 0 lowest. Example: h=60 gives
    // knobH 12 and travel 42; with 3 frames the knob top is at 45, 24 and 3.
    float y = 3 + travel * (1 - float(i) / float(b.frames - 1)) + knobH / 2;
    Line(c, 0.5f, y, 2.0f, y, 1, kTick);
    Line(c, w - 2.0f, y, w - 0.5f, y, 1, kTick);
  }
  float y = 3 + travel * (1 - float(k) / float(b.frames - 1));
  Colour col = ToColour(b.colour);
  FillRoundRect(c, 2.5f, y, w - 5, knobH, 2.5f, VGrad(y, y + knobH, Shade(col, 1.3f), Shade(col, 0.6f)));
  StrokeRoundRect(c, 2.5f, y, w - 5, knobH, 2.5f, 0.8f, Rgb8(15, 15, 17, 0.9f));
  Line(c, 4, y + knobH / 2, w - 4, y + knobH / 2, 1, Rgb8(20, 20, 20, 0.7f));
}

// Pitch wheel seen edge-on: a cylinder with ridges that roll with the value,
// and a bright centre mark (value 0 at the bottom, 1 at the top).
void PaintWheel(Canvas& c, const Bitmap& b, int k) {
  float w = float(c.W()), h = float(c.H());
  // A single-frame wheel shows the middle value.
  float t = b.frames > 1 ? float(k) / float(b.frames - 1) : 0.5f;
  FillRoundRect(c, 0, 0, w, h, 3, kWell);
  float cy = h / 2, R = h / 2 - 3;
  float x0 = 3, x1 = w - 3;
  c.Fill(
      x0, 2, x1, h - 2, [&](float x, float y) { return SdRoundRect(x, y, x0, 2, x1 - x0, h - 4, 2); },
      [&](float x, float y) {
        float s = std::clamp((y - cy) / R, -1.0f, 1.0f);
        // sqrt(1 - s*s) lights the cylinder's middle row most and darkens towards the top and
        // bottom, with a slight fall-off towards the left and right ends.
        float light = std::sqrt(1 - s * s) * (0.85f + 0.15f * std::sin((x - x0) / (x1 - x0) * kPi));
        return Mix(Rgb8(12, 12, 14), Rgb8(120, 122, 130), light);
      });
  // The roll is ±70 degrees at the ends of the range. Because y = cy - R sin, a positive roll
  // moves the centre mark up.
  float roll = (t - 0.5f) * 140.0f;  // degrees the wheel has turned
  for (int i = -20; i <= 20; ++i) {
    // Ridges every 12 degrees, offset by 6 so none sits on the centre mark. Past 84 degrees they
    // are on the hidden side and skipped; their width shrinks with cos.
    float theta = roll + float(i) * 12.0f + 6.0f;
    if (std::fabs(theta) > 84) continue;
    float y = cy - R * std::sin(Rad(theta));
    Line(c, x0 + 1, y, x1 - 1, y, std::max(0.6f, 1.4f * std::cos(Rad(theta))), Rgb8(16, 16, 18, 0.8f));
  }
  float y = cy - R * std::sin(Rad(roll));
  Line(c, x0, y, x1, y, std::max(1.0f, 2.6f * std::cos(Rad(roll))), Rgb8(250, 250, 250));
}

// Drawbar: frame i is pulled out 8 - i steps of the strip's frame count - 1
// (the first frame fully out). The rod shows the numbers from 1 at the tip.
void PaintDrawbar(Canvas& c, const Bitmap& b, int k, const Fonts& f) {
  float w = float(c.W()), h = float(c.H());
  int steps = b.frames - 1;
  int out = steps - k;
  Colour col = ToColour(b.colour);
  float tipH = 22;
  float step = (h - tipH - 2) / float(steps);
  // Example: 9 frames with h=200 give 8 steps of (200-22-2)/8 = 22 px. Frame 0 has out 8 and tipY
  // 177; frame 8 has out 0 and tipY 1, drawing no rod.
  float tipY = 1 + step * float(out);
  if (tipY > 0) {
    FillRoundRect(c, 4, -2, w - 8, tipY + 4, 1.5f, VGrad(0, tipY, Shade(col, 0.85f), Shade(col, 1.05f)));
    Colour numbers = Luma(col) > 0.5f ? Rgb8(30, 30, 30) : Rgb8(235, 235, 235);
    for (int j = 1; j <= out; ++j) {
      // Numbers count upwards from the tip: 1 is centred half a step above the tip, each with a
      // faint divider above it.
      float y = tipY - step * float(j) + step / 2;
      Line(c, 4.5f, y - step / 2, w - 4.5f, y - step / 2, 0.6f, WithAlpha(numbers, 0.35f));
      DrawCentred(c, f.bold, std::to_string(j), 7.5f, w / 2, y, numbers);
    }
  }
  FillRoundRect(c, 0.5f, tipY + 1, w - 1, tipH, 3, kShadow);
  FillRoundRect(c, 0.5f, tipY, w - 1, tipH, 3, VGrad(tipY, tipY + tipH, Shade(col, 1.35f), Shade(col, 0.7f)));
  StrokeRoundRect(c, 0.5f, tipY, w - 1, tipH, 3, 1, Rgb8(10, 10, 10, 0.8f));
  Line(c, 3, tipY + 4, w - 3, tipY + 4, 1, WithAlpha(Rgb8(255, 255, 255), 0.3f));
  Line(c, 3, tipY + tipH - 6, w - 3, tipY + tipH - 6, 1, Rgb8(0, 0, 0, 0.35f));
}

// Tall on/off tab: dark when off, lit in its colour when on.
void PaintRocker(Canvas& c, const Bitmap& b, int k, const Fonts& f) {
  float w = float(c.W()), h = float(c.H());
  Colour col = ToColour(b.colour);
  // Only frame 1 is on. An off face sits 3 px lower.
  bool on = k == 1;
  FillRoundRect(c, 0, 0, w, h, 5, kWell);
  float inset = 3;
  float y = on ? inset : inset + 3;
  float fh = h - 2 * inset - 3;
  Colour top = on ? Shade(col, 1.2f) : Rgb8(70, 66, 60);
  Colour bottom = on ? Shade(col, 0.75f) : Rgb8(38, 36, 33);
  ButtonFace(c, inset, y, w - 2 * inset, fh, top, bottom, 4);
  FillCircle(c, w / 2, y + 9, 3.2f, on ? Rgb8(255, 245, 200) : Rgb8(40, 36, 32));
  if (on) FillCircle(c, w / 2, y + 9, 6.0f, Colour{1, 0.95f, 0.7f, 0.25f});
  std::vector<std::string> words = SplitBar(b.text);
  float lineH = 12;
  float block = lineH * float(words.size());
  // The word block is centred 6 px below the face's middle, 12 px per line, leaving the lamp above
  // and ON/OFF below.
  float ty = y + fh / 2 + 6 - block / 2 + lineH / 2;
  for (std::size_t i = 0; i < words.size(); ++i)
    DrawCentred(c, f.bold, words[i], 10.5f, w / 2, ty + lineH * float(i), on ? kInk : Rgb8(200, 190, 175));
  DrawCentred(c, f.regular, on ? "ON" : "OFF", 8.5f, w / 2, y + fh - 9, on ? kInk : kDimLabel);
}

// Two-way lever between two words (first word for frame 0).
void PaintSpeedSwitch(Canvas& c, const Bitmap& b, int k, const Fonts& f) {
  float w = float(c.W()), h = float(c.H());
  std::vector<std::string> words = SplitBar(b.text);
  Colour col = ToColour(b.colour);
  FillRoundRect(c, 0.5f, 0.5f, w - 1, h - 1, 6, VGrad(0, h, Rgb8(36, 37, 41), Rgb8(24, 24, 27)));
  StrokeRoundRect(c, 0.5f, 0.5f, w - 1, h - 1, 6, 1, Rgb8(80, 82, 90));
  // At most two words, at a quarter and at three quarters of the width; the one matching k gets
  // the lever's colour.
  for (int i = 0; i < 2 && i < int(words.size()); ++i) {
    float x = i == 0 ? w * 0.25f : w * 0.75f;
    bool on = i == k;
    DrawCentred(c, f.bold, words[std::size_t(i)], 11.0f, x, 12, on ? col : kDimLabel);
    FillCircle(c, x, 24, 2.2f, on ? col : Rgb8(70, 72, 80));
  }
  float px = w / 2, py = h - 14;
  // The lever leans 38 degrees towards the chosen word from a pivot 14 px above the bottom, with
  // length h-30.
  float a = Rad(k == 0 ? -38.0f : 38.0f);
  float len = h - 30;
  float tx = px + std::sin(a) * len, ty = py - std::cos(a) * len;
  FillCircle(c, px, py, 9, VGrad(py - 9, py + 9, Rgb8(170, 172, 180), Rgb8(70, 72, 78)));
  Line(c, px, py, tx, ty, 4.5f, Rgb8(210, 212, 218));
  FillCircle(c, tx, ty, 6, VGrad(ty - 6, ty + 6, Shade(col, 1.2f), Shade(col, 0.6f)));
  StrokeCircle(c, tx, ty, 6, 0.8f, Rgb8(15, 15, 15, 0.8f));
}

void PaintLamp(Canvas& c, const Bitmap& b, int k, const Fonts& f) {
  float w = float(c.W()), h = float(c.H());
  bool on = k == 1;
  Colour col = ToColour(b.colour);
  FillRoundRect(c, 0, 0, w, h, 4, Rgb8(20, 20, 22));
  StrokeRoundRect(c, 0, 0, w, h, 4, 1, Rgb8(70, 72, 80));
  float lx = 12, ly = h / 2;
  if (on) FillCircle(c, lx, ly, 8, WithAlpha(col, 0.25f));
  FillCircle(
      c, lx, ly, 5,
      on ? VGrad(ly - 5, ly + 5, Shade(col, 1.5f), col) : VGrad(ly - 5, ly + 5, Rgb8(60, 70, 62), Rgb8(28, 34, 30)));
  StrokeCircle(c, lx, ly, 5, 0.8f, Rgb8(0, 0, 0, 0.7f));
  // The text starts at x=22, clear of the lamp at x=12 with its 8 px glow.
  DrawLabel(c, f.bold, b.text, 11.0f, 22, 0, w - 26, h, on ? Rgb8(240, 240, 240) : Rgb8(110, 112, 120));
}

void PaintTabButton(Canvas& c, const Bitmap& b, int k, const Fonts& f) {
  float w = float(c.W()), h = float(c.H());
  bool on = k == 1;
  Colour col = ToColour(b.colour);
  if (on)
    ButtonFace(c, 0, 0, w, h, Shade(col, 1.15f), Shade(col, 0.72f));
  else
    ButtonFace(c, 0, 0, w, h, Rgb8(78, 80, 88), Rgb8(44, 45, 50));
  // Tabs 20 px or taller use 11 px text, shorter ones 10 px.
  DrawLabel(c, f.bold, b.text, h >= 20 ? 11.0f : 10.0f, 3, 0, w - 6, h - 1, on ? kInk : Rgb8(225, 226, 232));
}

void PaintPushButton(Canvas& c, const Bitmap& b, const Fonts& f) {
  float w = float(c.W()), h = float(c.H());
  ButtonFace(c, 0, 0, w, h, Rgb8(84, 86, 94), Rgb8(46, 47, 53));
  // Plus and Minus draw only their sign, with arms a quarter of the width, and no text.
  if (b.style == Style::Plus || b.style == Style::Minus) {
    float cx = w / 2, cy = (h - 1) / 2, arm = w * 0.25f;
    Line(c, cx - arm, cy, cx + arm, cy, 2.2f, kLabel);
    if (b.style == Style::Plus) Line(c, cx, cy - arm, cx, cy + arm, 2.2f, kLabel);
    return;
  }
  DrawLabel(c, f.bold, b.text, 11.0f, 3, 0, w - 6, h - 1, Rgb8(235, 236, 240));
}

void PaintScrollHandle(Canvas& c) {
  float w = float(c.W()), h = float(c.H());
  FillRoundRect(c, 0, 0, w, h, 2.5f, VGrad(0, h, Rgb8(220, 222, 228), Rgb8(140, 142, 150)));
  StrokeRoundRect(c, 0, 0, w, h, 2.5f, 1, Rgb8(30, 30, 34));
}

void PaintBackdrop(Canvas& c) {
  Backdrop(c);
  float w = float(c.W()), h = float(c.H());
  Screw(c, 6, h - 6);
  Screw(c, w - 6, h - 6);
}

void PaintTitleBar(Canvas& c, const Bitmap& b, const Product& p, const Fonts& f, bool bottom) {
  float w = float(c.W()), h = float(c.H());
  FillRoundRect(c, 0, 0, w, h, 0, VGrad(0, h, Rgb8(28, 29, 33), Rgb8(16, 16, 18)));
  // The divider goes on the edge facing the panel: the top for a bottom band, the bottom for a
  // header.
  if (bottom)
    Line(c, 0, 0.5f, w, 0.5f, 1, Rgb8(80, 82, 90));
  else
    Line(c, 0, h - 0.5f, w, h - 0.5f, 1, Rgb8(80, 82, 90));
  Colour accent = ToColour(p.accent);
  // The size is capped at 20 and at 55% of the height. Each character is drawn separately and the
  // pen moves by its width plus 18% of the size.
  float px = std::min(20.0f, h * 0.55f);
  float tx = 14;
  // letter-spaced product name
  float pen = tx;
  std::string name = b.text;
  float baseline = std::round(h / 2 + f.bold.CapHeight(px) / 2);
  for (char ch : name) {
    std::string s(1, ch);
    f.bold.Draw(c, s, px, pen, baseline, accent);
    pen += f.bold.Measure(s, px) + px * 0.18f;
  }
  if (bottom) {
    // The bottom band adds an accent dash after the name and the maker's name, right-aligned 16 px
    // from the edge.
    FillRoundRect(c, pen + 6, std::round(h / 2) - 1, 28, 2, 1, WithAlpha(accent, 0.6f));
    std::string maker = "Fennelwick";
    float mw = f.regular.Measure(maker, 12);
    f.regular.Draw(c, maker, 12, w - 16 - mw, std::round(h / 2 + f.regular.CapHeight(12) / 2), kDimLabel);
  }
}

// Fixed layout: an emblem at x=34 with five bars of heights 4, 7, 11, 7, 4 on each side of the
// middle, and the words from x=62.
void PaintLogo(Canvas& c, const Fonts& f) {
  float w = float(c.W()), h = float(c.H());
  FillRoundRect(c, 1, 1, w - 2, h - 2, 8, Rgb8(24, 25, 28, 0.9f));
  StrokeRoundRect(c, 1, 1, w - 2, h - 2, 8, 1, Rgb8(90, 92, 100));
  float cx = 34, cy = h / 2;
  FillCircle(c, cx, cy, 20, VGrad(cy - 20, cy + 20, Rgb8(255, 180, 80), Rgb8(200, 90, 40)));
  for (int i = 0; i < 5; ++i) {  // a little sound wave in the emblem
    float x = cx - 12 + i * 6.0f;
    float amp = (i == 2 ? 11.0f : i % 2 ? 7.0f : 4.0f);
    Line(c, x, cy - amp, x, cy + amp, 2.6f, Rgb8(30, 20, 12));
  }
  f.bold.Draw(c, "Fennelwick", 17, 62, std::round(cy + 2), Rgb8(240, 240, 244));
  f.regular.Draw(c, "INSTRUMENTS", 8.5f, 63, std::round(cy + 16), kDimLabel);
}

void PaintLegend(Canvas& c, const Bitmap& b, const Fonts& f) {
  DrawLabel(c, f.bold, b.text, 9.0f, 0, 0, float(c.W()), float(c.H()), kLabel);
}

void PaintCover(Canvas& c, const Bitmap& b, const Fonts& f) {
  float w = float(c.W()), h = float(c.H());
  FillRoundRect(c, 0, 0, w, h, 0, kSection);
  // The cover's text fills a 12 px band from y=26 across the full width.
  DrawLabel(c, f.bold, b.text, kTitlePx, 0, 26, w, 12, kDimLabel);
}

// The shared look of the marks printed on a background.
void PaintMark(Canvas& c, const Palette& pal, const Item& it, float x, float y) {
  float w = it.w, h = it.h;
  switch (it.mark) {
    // Sections are painted in their own pass, notches are cut into sections, buttons draw nothing
    // here, and text marks show only as labels.
    case Mark::Section:
    case Mark::Notch:
    case Mark::Button:
    case Mark::Text:
      return;
    case Mark::Knob:
      // Uses the palette ring, the same value VisualBox adds around knobs.
      KnobScale(c, x + w / 2, y + h / 2, std::min(w, h) / 2, it.steps, pal.tick, pal.ring);
      return;
    case Mark::Fader:
      FaderSlot(c, x, y, w, h, 14, pal.tick, pal.well, pal.highlight);
      return;
    case Mark::Switch:
      // A fixed 3 px plate, equal to the default switchPlate that VisualBox uses.
      FillRoundRect(c, x - 3, y - 3, w + 6, h + 6, 4, Shade(pal.section, 0.62f));
      StrokeRoundRect(c, x - 3, y - 3, w + 6, h + 6, 4, 1, Shade(pal.sectionLine, 0.8f));
      return;
    case Mark::Caption:
      FillRoundRect(c, x - 2, y - 2, w + 4, h + 4, 3, pal.well);
      StrokeRoundRect(c, x - 2, y - 2, w + 4, h + 4, 3, 1, pal.sectionLine);
      return;
    case Mark::Wheel:
      FillRoundRect(c, x - 4, y - 4, w + 8, h + 8, 5, Shade(pal.section, 0.45f));
      StrokeRoundRect(c, x - 4, y - 4, w + 8, h + 8, 5, 1, pal.sectionLine);
      return;
    case Mark::Drawbar:
      FillRoundRect(c, x - 2, y - 5, w + 4, 6, 1.5f, pal.well);
      Line(c, x - 2, y + 1.5f, x + w + 2, y + 1.5f, 1, pal.highlight);
      return;
    case Mark::Well:
      FillRoundRect(c, x - 3, y - 3, w + 6, h + 6, 3, pal.well);
      StrokeRoundRect(c, x - 3, y - 3, w + 6, h + 6, 3, 1, Shade(pal.sectionLine, 0.85f));
      return;
    case Mark::Track:
      FillRoundRect(c, x + 3, y, w - 6, h, 2, pal.well);
      Line(c, x + 3.5f, y + h + 0.5f, x + w - 3.5f, y + h + 0.5f, 1, pal.highlight);
      return;
  }
}

}  // namespace

void PaintPanel(Canvas& c, const Bitmap& b, const Product& p, const Fonts& f, const Palette& pal, MarkPainter mark,
                bool keepGround) {
  (void)p;
  float w = float(c.W()), h = float(c.H());
  // With keepGround nothing is painted under the printing.
  if (keepGround) {
  } else if (b.style == Style::MonitorPanel) {
    Backdrop(c);
    Line(c, 0.5f, 0, 0.5f, h, 1, Rgb8(10, 10, 12));
  } else {
    FillRoundRect(c, 0, 0, w, h, 0, pal.page);
    StrokeRoundRect(c, 0, 0, w, h, 0, 1, Shade(pal.page, 0.45f));
    Line(c, 1, 1.5f, w - 1, 1.5f, 1, pal.highlight);
  }
  // Sections first, then the marks printed on them, then every label.
  for (std::size_t i = 0; i < b.itemCount; ++i) {
    const Item& it = b.items[i];
    if (it.mark != Mark::Section) continue;
    Box box = MarkBox(b, it);
    // The product's mark painter gets the first say; returning true skips the shared drawing.
    // Sections come before other marks so the marks sit on section fill, and labels come last over
    // everything.
    if (!mark || !mark(c, f, pal, it, box.l, box.t)) PaintSection(c, b, f, pal, it, box.l, box.t);
  }
  for (std::size_t i = 0; i < b.itemCount; ++i) {
    const Item& it = b.items[i];
    if (it.mark == Mark::Section) continue;
    Box box = MarkBox(b, it);
    if (!mark || !mark(c, f, pal, it, box.l, box.t)) PaintMark(c, pal, it, box.l, box.t);
  }
  for (const PlacedLabel& l : PlaceLabels(b, f, pal)) DrawLayout(c, f.regular, l.layout, pal.label);
  // Screws are added after the labels.
  if (b.style == Style::MonitorPanel) {
    Screw(c, 8, h - 8);
    Screw(c, w - 8, h - 8);
  }
}

void PaintFrameShared(Canvas& c, const Bitmap& b, const Product& p, const Fonts& f, int k) {
  switch (b.style) {
    case Style::Logo:
      PaintLogo(c, f);
      break;
    case Style::Backdrop:
      PaintBackdrop(c);
      break;
    case Style::HeaderBar:
      PaintTitleBar(c, b, p, f, false);
      break;
    case Style::BottomBand:
      PaintTitleBar(c, b, p, f, true);
      break;
    case Style::MonitorPanel:
    case Style::Page:
    case Style::MixerStrip:
      // Panel styles here always use the maker palette, not PaletteOf.
      PaintPanel(c, b, p, f, MakerPalette(p));
      break;
    case Style::Knob:
      PaintKnob(c, b, k);
      break;
    case Style::SteppedKnob:
      PaintSteppedKnob(c, b, k, f);
      break;
    case Style::Selector:
      PaintSelector(c, b, k, f);
      break;
    case Style::Fader:
      PaintFaderCap(c, b);
      break;
    case Style::FaderWell:
      PaintFaderWell(c);
      break;
    case Style::Cover:
      PaintCover(c, b, f);
      break;
    case Style::Toggle:
      PaintToggle(c, b, k);
      break;
    case Style::SlideV:
      PaintSlide(c, b, k, true);
      break;
    case Style::SlideH:
      PaintSlide(c, b, k, false);
      break;
    case Style::Lever3:
      PaintLever3(c, b, k);
      break;
    case Style::Wheel:
      PaintWheel(c, b, k);
      break;
    case Style::Drawbar:
      PaintDrawbar(c, b, k, f);
      break;
    case Style::Rocker:
      PaintRocker(c, b, k, f);
      break;
    case Style::SpeedSwitch:
      PaintSpeedSwitch(c, b, k, f);
      break;
    case Style::Lamp:
      PaintLamp(c, b, k, f);
      break;
    case Style::TabButton:
      PaintTabButton(c, b, k, f);
      break;
    case Style::PushButton:
    case Style::Plus:
    case Style::Minus:
      PaintPushButton(c, b, f);
      break;
    case Style::ScrollHandle:
      PaintScrollHandle(c);
      break;
    case Style::Legend:
      PaintLegend(c, b, f);
      break;
  }
}

// Every bitmap gets the same 270 degree span.
float KnobSpan(const Bitmap&) { return 270.0f; }

float DetentSpan(int positions, bool labelled) {
  // Two or fewer positions spread over 120 degrees; more spread over 220 with labels, 250 without.
  if (positions <= 2) return 120.0f;
  return labelled ? 220.0f : 250.0f;
}

Canvas PaintBitmap(const Bitmap& b, const Product& p, const Fonts& f) {
  // The strip is sized by the bitmap and each frame is painted on a fresh canvas, so frames never
  // share pixels.
  Canvas strip(b.Width(), b.Height());
  for (int k = 0; k < b.frames; ++k) {
    Canvas frame(b.frameW, b.frameH);
    bool own = false;
    // The names differ, so at most one product painter runs; false from it falls back to the
    // shared painter.
    if (std::strcmp(p.name, "quobric") == 0) own = PaintQuobricFrame(frame, b, p, f, k);
    if (std::strcmp(p.name, "halvorn") == 0) own = PaintHalvornFrame(frame, b, p, f, k);
    if (!own) PaintFrameShared(frame, b, p, f, k);
    // Frame k goes to offset k*frameW across or k*frameH down.
    if (b.strip == Strip::Horizontal)
      strip.Draw(frame, k * b.frameW, 0);
    else
      strip.Draw(frame, 0, k * b.frameH);
  }
  return strip;
}

}  // namespace artgen
