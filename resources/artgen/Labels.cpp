// Placing the labels printed on the backgrounds, and checking that nothing
// printed collides.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "PainterKit.h"

namespace artgen {
namespace {

using fwk::art::Bitmap;
using fwk::art::Item;
using fwk::art::Mark;
using fwk::art::Side;

// Only items with non-empty text count, and never sections or notches. A section's text is its
// title, which TitleBox places and PaintSection draws, so it never becomes a placed label.
bool HasLabel(const Item& it) { return it.text && *it.text && it.mark != Mark::Section && it.mark != Mark::Notch; }

// Moves every edge inwards by d. If d is more than half the width or height, the result has l
// greater than r or t greater than b.
Box Shrink(Box b, float d) { return {b.l + d, b.t + d, b.r - d, b.b - d}; }

// SectionAround falls back to a box that starts at the origin and spans the full frame width, and
// this test treats such a box as "no section". A section mark with that same top, left and width
// also counts as no section. The bottom edge is not compared.
bool IsSection(const Bitmap& b, const Box& box) { return !(box.l == 0 && box.t == 0 && box.r == b.frameW); }

float Centre(const Box& b) { return (b.l + b.r) / 2; }

// Builds the name used in problem messages: the quoted text, or the mark's position in item
// coordinates (not bitmap coordinates) when it has no text.
std::string Describe(const Item& it) {
  if (it.text && *it.text) return "\"" + std::string(it.text) + "\"";
  char buf[48];
  std::snprintf(buf, sizeof buf, "mark at (%d, %d)", it.x, it.y);
  return buf;
}

// Lays out a label within [l, r] x [t, bottom]: centred on cx, in a box of
// the preferred width moved sideways to fit, or across all the room there
// is, whichever reads largest (fewer lines on a tie, then in that order).
LabelLayout FitBetween(const Font& f, const Palette& pal, const std::string& text, float cx, float prefW, float l,
                       float r, float t, float bottom, VAlign valign) {
  // Every candidate shares the vertical band t..bottom and varies only in its horizontal span.
  // CheckBackground reports any layout whose px ends up under the 7.0f passed here.
  auto lay = [&](float x0, float x1) {
    return LayoutLabel(f, text, pal.labelPx, x0, t, x1 - x0, bottom - t, Align::Centre, valign, 7.0f, 1.1f, true);
  };
  // Prefers the larger text size, then the larger condense value, then fewer lines. Differences
  // under 0.01 count as ties.
  auto better = [](const LabelLayout& a, const LabelLayout& b) {
    if (std::fabs(a.px - b.px) > 0.01f) return a.px > b.px;
    if (std::fabs(a.condense - b.condense) > 0.01f) return a.condense > b.condense;
    return a.lines.size() < b.lines.size();
  };
  // Half-width of a box centred exactly on cx, limited by both edges of the room and by half the
  // preferred width, with a floor of 4. Example: cx=50, l=30, r=120, prefW=60 gives min(20, 70,
  // 30)=20, so the box is 30..70.
  float half = std::max(4.0f, std::min({cx - l, r - cx, prefW / 2}));
  LabelLayout best = lay(cx - half, cx + half);
  // The preferred width, capped to the room, slid sideways as little as needed to stay inside [l,
  // r]. In the same example w=60 and bl=clamp(20, 30, 60)=30, so the box is 30..90.
  float w = std::min(prefW, r - l);
  float bl = std::clamp(cx - w / 2, l, r - w);
  // Only tried when it is more than half a pixel wider than the centred box. In the example 60 is
  // greater than 40.5, so it is tried.
  if (w > 2 * half + 0.5f) {
    LabelLayout moved = lay(bl, bl + w);
    if (better(moved, best)) best = moved;
  }
  if (r - l > w + 0.5f) {  // as wide as the text needs, as near the control as it goes
    // The measured text plus 2 px, capped to the room, then centred on cx and clamped into the
    // room like bl.
    float need = std::min(r - l, f.Measure(text, pal.labelPx) + 2);
    float wl = std::clamp(cx - need / 2, l, r - need);
    LabelLayout wide = lay(wl, wl + need);
    if (better(wide, best)) best = wide;
  }
  return best;
}

}  // namespace

// Item positions are stored relative to the bitmap origin. Every box that is drawn or checked goes
// through this subtraction.
Box MarkBox(const Bitmap& b, const Item& it) {
  float x = float(it.x - b.originX), y = float(it.y - b.originY);
  return {x, y, x + it.w, y + it.h};
}

// Starts from the whole frame with an area one larger than it, so any section holding the centre
// replaces it, even a full-frame one. The smallest area wins, which picks the innermost of nested
// sections; on a tie the first in item order stays. The centre test includes the edges. The
// out-parameter stays null when no section matches.
Box SectionAround(const Bitmap& b, const Box& box, const Item** section) {
  Box best{0, 0, float(b.frameW), float(b.frameH)};
  float bestArea = best.r * best.b + 1;
  float cx = Centre(box), cy = (box.t + box.b) / 2;
  if (section) *section = nullptr;
  for (std::size_t i = 0; i < b.itemCount; ++i) {
    const Item& s = b.items[i];
    if (s.mark != Mark::Section) continue;
    Box sb = MarkBox(b, s);
    if (cx < sb.l || cx > sb.r || cy < sb.t || cy > sb.b) continue;
    float area = (sb.r - sb.l) * (sb.b - sb.t);
    if (area < bestArea) {
      best = sb;
      bestArea = area;
      if (section) *section = &s;
    }
  }
  return best;
}

Box VisualBox(const Bitmap& b, const Item& it, const Palette& pal) {
  const float ring = pal.ring, plate = pal.switchPlate;
  Box box = MarkBox(b, it);
  // These margins match the plates PaintMark draws around each kind (caption 2, wheel 4, well 3).
  // A switch uses the palette's plate margin.
  float pad = it.mark == Mark::Switch    ? plate
              : it.mark == Mark::Caption ? 2
              : it.mark == Mark::Wheel   ? 4
              : it.mark == Mark::Well    ? 3
                                         : 0;
  // A knob with steps of 0 or more gets a printed scale. Its top and sides grow by the palette
  // ring; a knob with negative steps prints no scale and keeps its plain box.
  if (it.mark == Mark::Knob && it.steps >= 0)  // the scale round it, which stays above its bottom
    return {box.l - ring, box.t - ring, box.r + ring, box.b};
  return {box.l - pad, box.t - pad, box.r + pad, box.b + pad};
}

// The title sits 8 px in from the section's left edge and 4 px below its top, with height cap
// height plus 1. A notch that covers that x and reaches into the top 4 px pushes the title to 6 px
// past the notch. Notches are visited in item order against the current x.
Box TitleBox(const Bitmap& b, const Item& s, const Font& bold, const Palette& pal) {
  Box sb = MarkBox(b, s);
  float w = bold.Measure(s.text ? s.text : "", pal.titlePx);
  float cap = bold.CapHeight(pal.titlePx);
  float x = sb.l + 8;
  for (std::size_t i = 0; i < b.itemCount; ++i) {  // a notch in the top-left corner pushes the title right
    if (b.items[i].mark != Mark::Notch) continue;
    Box n = MarkBox(b, b.items[i]);
    if (n.l <= x && n.r > x && n.t <= sb.t + 4 && n.b > sb.t) x = n.r + 6;
  }
  return {x, sb.t + 4, x + w, sb.t + 4 + cap + 1};
}

// Obstacles are collected once: every mark except sections and text marks, as its visual box. This
// list includes each control's own box, which the later filters skip by matching its top-left
// corner or by looking on one side only.
std::vector<PlacedLabel> PlaceLabels(const Bitmap& b, const Fonts& fonts, const Palette& pal) {
  const Font& f = fonts.regular;
  std::vector<PlacedLabel> out;
  std::vector<Box> obstacles;
  for (std::size_t i = 0; i < b.itemCount; ++i)
    if (b.items[i].mark != Mark::Section && b.items[i].mark != Mark::Text)
      obstacles.push_back(VisualBox(b, b.items[i], pal));
  for (std::size_t i = 0; i < b.itemCount; ++i) {
    const Item& it = b.items[i];
    if (!HasLabel(it)) continue;
    Box r = VisualBox(b, it, pal);
    // Text marks and Inside labels fill the control's own visual box, centred both ways, with no
    // collision handling.
    if (it.mark == Mark::Text || it.side == Side::Inside) {
      out.push_back({i, LayoutLabel(f, it.text, pal.labelPx, r.l, r.t, r.r - r.l, r.b - r.t, Align::Centre,
                                    VAlign::Middle, 7.0f, 1.1f, true)});
      continue;
    }
    Box sec = SectionAround(b, r);
    // Inset 2.5 px to clear a real section's frame line, or 1 px from the bitmap edge when there
    // is no section.
    Box inner = IsSection(b, sec) ? Shrink(sec, 2.5f) : Shrink(sec, 1);
    float cx = Centre(r), cy = (r.t + r.b) / 2;
    // Without an explicit labelW, the label width is the control width plus 20, with a minimum of
    // 44. Example: a 30 px knob gives max(50, 44)=50.
    float lw = it.labelW > 0 ? it.labelW : std::max(float(it.w) + 20, 44.0f);
    const bool below = it.side == Side::Below, above = it.side == Side::Above;
    if (below || above) {
      // Neighbours' labels on the same row share the room between them.
      float l = inner.l, rr = inner.r;
      for (std::size_t j = 0; j < b.itemCount; ++j) {
        const Item& o = b.items[j];
        // Only other labelled, non-text items on the same side compete for the row.
        if (j == i || !HasLabel(o) || o.side != it.side || o.mark == Mark::Text) continue;
        Box ro = MarkBox(b, o);
        float edge = below ? r.b : r.t, edgeO = below ? ro.b : ro.t;
        Box so = SectionAround(b, ro);
        // Only the left and top edges of the two sections are compared; labels in different
        // sections are kept apart by the frame instead.
        if (so.l != sec.l || so.t != sec.t) continue;  // the frame between them keeps them apart
        // Controls whose label edges differ by 26 px or more are on different rows.
        if (std::fabs(edge - edgeO) >= 26) continue;
        // The room is split at the midpoint between the two centres, leaving 1.5 px on each side.
        // Example: cx=100 with a neighbour centred at 60 gives mid 80, so l becomes at least 81.5.
        // A neighbour within 0.5 px of the same centre limits neither side.
        float mid = (Centre(ro) + cx) / 2;
        if (Centre(ro) < cx - 0.5f) l = std::max(l, mid + 1.5f);
        if (Centre(ro) > cx + 0.5f) rr = std::min(rr, mid - 1.5f);
      }
      const float pref = lw;
      // For an above label this top only anchors the band test below; the real upper limit comes
      // from `upper`.
      float top = below ? r.b + 2 : r.t - 3 - 24;
      // Controls beside the label's first line.
      float bandT = below ? top : r.t - 15, bandB = below ? top + 12 : r.t - 3;
      std::vector<Box> beside = obstacles;
      for (std::size_t j = 0; j < b.itemCount; ++j)
        if (b.items[j].mark == Mark::Section) beside.push_back(TitleBox(b, b.items[j], fonts.bold, pal));
      for (const Box& o : beside) {
        // Skips boxes outside the band and the control's own visual box, found by its top-left
        // corner. A box straddling cx limits neither side.
        if (o.b < bandT || o.t > bandB || (o.l == r.l && o.t == r.t)) continue;
        if (o.r <= cx) l = std::max(l, o.r + 3);
        if (o.l >= cx) rr = std::min(rr, o.l - 3);
      }
      if (below) {
        float bottom = inner.b;
        // The bottom stops 2 px above any obstacle that starts at or below the label's top and
        // overlaps its horizontal range.
        for (const Box& o : obstacles)
          if (o.t >= top && o.l < rr && o.r > l) bottom = std::min(bottom, o.t - 2);
        out.push_back({i, FitBetween(f, pal, it.text, cx, pref, l, rr, top, bottom, VAlign::Top)});
      } else {
        // The bottom stays 3 px above the control. The top is pushed down below obstacles and
        // section titles that end above it.
        float bottom = r.t - 3, upper = inner.t;
        for (const Box& o : obstacles)
          if (o.b <= bottom && o.l < rr && o.r > l) upper = std::max(upper, o.b + 2);
        for (std::size_t j = 0; j < b.itemCount; ++j)
          if (b.items[j].mark == Mark::Section) {
            Box tb = TitleBox(b, b.items[j], fonts.bold, pal);
            if (tb.b <= bottom && tb.l < rr && tb.r > l) upper = std::max(upper, tb.b + 2);
          }
        out.push_back({i, FitBetween(f, pal, it.text, cx, pref, l, rr, upper, bottom, VAlign::Bottom)});
      }
      continue;
    }
    // Beside the control.
    float h = std::max(float(it.h), 30.0f);
    float t = std::max(inner.t, cy - h / 2), bt = std::min(inner.b, cy + h / 2);
    if (it.side == Side::Right) {
      // The label starts 4 px right of the visual box and is lw wide, clipped to the section.
      // Obstacles to the right within 8 px of cy cut it off 3 px short of them.
      float l = r.r + 4, rr = std::min(l + lw, inner.r);
      for (const Box& o : obstacles)
        if (o.l >= r.r && o.t < cy + 8 && o.b > cy - 8) rr = std::min(rr, o.l - 3);
      out.push_back({i, LayoutLabel(f, it.text, pal.labelPx, l, t, rr - l, bt - t, Align::Left, VAlign::Middle, 7.0f,
                                    1.1f, true)});
    } else {
      // The mirror case: the label ends 4 px left of the control.
      float rr = r.l - 4, l = std::max(rr - lw, inner.l);
      for (const Box& o : obstacles)
        if (o.r <= r.l && o.t < cy + 8 && o.b > cy - 8) l = std::max(l, o.r + 3);
      out.push_back({i, LayoutLabel(f, it.text, pal.labelPx, l, t, rr - l, bt - t, Align::Right, VAlign::Middle, 7.0f,
                                    1.1f, true)});
    }
  }
  return out;
}

std::vector<std::string> CheckBackground(const Bitmap& b, const fwk::art::Product& p, const Fonts& fonts) {
  std::vector<std::string> problems;
  // No items means nothing is printed, so nothing can collide.
  if (!b.items) return problems;
  Palette pal = PaletteOf(p);
  std::string where = std::string(b.file) + ": ";
  std::vector<PlacedLabel> labels = PlaceLabels(b, fonts, pal);
  Box whole{0, 0, float(b.frameW), float(b.frameH)};
  // Collisions are judged on the layout's ink extents, not on the box it was given.
  auto ink = [](const PlacedLabel& l) { return Box{l.layout.inkL, l.layout.inkT, l.layout.inkR, l.layout.inkB}; };
  std::vector<Box> titles;
  for (std::size_t i = 0; i < b.itemCount; ++i)
    if (b.items[i].mark == Mark::Section) titles.push_back(TitleBox(b, b.items[i], fonts.bold, pal));
  for (std::size_t a = 0; a < labels.size(); ++a) {
    const Item& it = b.items[labels[a].item];
    Box ia = ink(labels[a]);
    if (!ia.Within(whole)) problems.push_back(where + Describe(it) + " is cut off at the edge");
    // The same 7 px that placement passes to LayoutLabel.
    if (labels[a].layout.px < 7.0f) problems.push_back(where + Describe(it) + " is too small to read");
    Box own = MarkBox(b, it);
    // The section is looked up from the mark's own box, not its visual box.
    Box sec = SectionAround(b, it.mark == Mark::Text ? own : own);
    // A 1.5 px inset, 1 px looser than the 2.5 px used when placing.
    if (IsSection(b, sec) && !ia.Within(Shrink(sec, 1.5f)))
      problems.push_back(where + Describe(it) + " crosses its section's frame");
    // Each pair is checked once (c > a). The 1 px gap also reports labels closer than 1 px.
    for (std::size_t c = a + 1; c < labels.size(); ++c)
      if (ia.Intersects(ink(labels[c]), 1))
        problems.push_back(where + Describe(it) + " runs into " + Describe(b.items[labels[c].item]));
    for (std::size_t k = 0; k < b.itemCount; ++k) {
      const Item& o = b.items[k];
      // A label is not tested against its own control, so Inside labels, which lie on their
      // control, are not reported.
      if (o.mark == Mark::Section || o.mark == Mark::Text || (it.mark != Mark::Text && k == labels[a].item)) continue;
      // No gap here, and Intersects compares strictly, so edges that only touch do not count.
      if (ia.Intersects(VisualBox(b, o, pal)))
        problems.push_back(where + Describe(it) + " covers the control " + Describe(o));
    }
    for (const Box& t : titles)
      if (ia.Intersects(t, 1)) problems.push_back(where + Describe(it) + " runs into a section title");
  }
  // Controls lie inside a section or outside all of them, unless a notch
  // makes room for them, and keep off the titles.
  for (std::size_t k = 0; k < b.itemCount; ++k) {
    const Item& o = b.items[k];
    // Sections, text marks and notches are not controls for these tests.
    if (o.mark == Mark::Section || o.mark == Mark::Text || o.mark == Mark::Notch) continue;
    Box ob = VisualBox(b, o, pal);
    bool notched = false;
    // A control lying wholly inside a notch skips the section-frame test; it is still checked
    // against the edge and the titles.
    for (std::size_t n = 0; n < b.itemCount; ++n)
      if (b.items[n].mark == Mark::Notch && ob.Within(MarkBox(b, b.items[n]))) notched = true;
    if (!ob.Within(whole)) problems.push_back(where + "the control " + Describe(o) + " is cut off at the edge");
    for (std::size_t s = 0; s < b.itemCount && !notched; ++s) {
      if (b.items[s].mark != Mark::Section) continue;
      Box sb = MarkBox(b, b.items[s]);
      // Only a control that straddles a frame is reported; lying wholly inside or wholly outside a
      // section passes.
      if (ob.Intersects(sb) && !ob.Within(sb))
        problems.push_back(where + "the control " + Describe(o) + " lies across the frame of \"" + b.items[s].text +
                           "\"");
    }
    for (const Box& t : titles)
      if (ob.Intersects(t)) problems.push_back(where + "the control " + Describe(o) + " covers a section title");
  }
  return problems;
}

}  // namespace artgen
