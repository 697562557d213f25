#pragma once
// Drawing helpers shared by every product's painters: the palette a look is
// drawn in, raised faces, knob bodies and scales, fader slots, screws, and
// the panel painter with its label placement.
#include <string>
#include <vector>

#include "../artwork/ArtTypes.h"
#include "Canvas.h"
#include "Painters.h"
#include "Text.h"

namespace artgen {

Colour ToColour(fwk::art::Rgb c);
std::vector<std::string> SplitBar(const char* text);
inline float Rad(float deg) { return deg * kPi / 180.0f; }

// The colours and sizes a product's panels are printed in.
struct Palette {
  Colour page;         // page background
  Colour section;      // inside a section frame
  Colour sectionLine;  // section frame
  Colour title;        // section titles
  Colour label;        // control labels
  Colour dim;          // secondary text, off states
  Colour tick;         // scales
  Colour well;         // recesses
  Colour highlight;    // top edge light
  float labelPx = 9.5f;
  float titlePx = 10.0f;
  float sectionRadius = 5.0f;
  float ring = 6.0f;         // how far a knob's longest scale ticks reach beyond it
  float switchPlate = 3.0f;  // margin of the plate printed under a switch
};

// The maker's palette (Veradon's); other looks start from it.
Palette MakerPalette(const fwk::art::Product& product);

// ---- boxes and labels ----

struct Box {
  float l = 0, t = 0, r = 0, b = 0;
  bool Intersects(const Box& o, float gap = 0) const {
    return l < o.r + gap && o.l < r + gap && t < o.b + gap && o.t < b + gap;
  }
  bool Within(const Box& o) const { return l >= o.l && t >= o.t && r <= o.r && b <= o.b; }
};

// Where the label of item `item` of a background goes, in the bitmap's
// coordinates.
struct PlacedLabel {
  std::size_t item;
  LabelLayout layout;
};

// Places the labels of a background's marks: each label stays inside the
// section its control lies in, gives way to its neighbours' labels and to
// the controls around it, and shrinks or wraps to fit.
std::vector<PlacedLabel> PlaceLabels(const fwk::art::Bitmap& b, const Fonts& fonts, const Palette& pal);

// Box of a mark in the bitmap's coordinates (the control's own area).
Box MarkBox(const fwk::art::Bitmap& b, const fwk::art::Item& it);
// The same with what the background prints round it (plates, frames).
Box VisualBox(const fwk::art::Bitmap& b, const fwk::art::Item& it, const Palette& pal);
// Innermost section holding the centre of the box; the whole bitmap if none.
Box SectionAround(const fwk::art::Bitmap& b, const Box& box, const fwk::art::Item** section = nullptr);
// Box of a section's title text.
Box TitleBox(const fwk::art::Bitmap& b, const fwk::art::Item& section, const Font& bold, const Palette& pal);

// Every place where a background's printing collides: labels running into
// each other, into controls, over section frames or titles, or off the
// bitmap. Empty when the background is clean.
std::vector<std::string> CheckBackground(const fwk::art::Bitmap& b, const fwk::art::Product& p, const Fonts& fonts);

// The palette a product's backgrounds are printed in.
Palette PaletteOf(const fwk::art::Product& p);

// ---- shapes ----

// A raised button face: gradient, outline, top highlight.
void ButtonFace(Canvas& c, float x, float y, float w, float h, Colour top, Colour bottom, float radius = 3);
// Knob body with a pointer at angleDeg (0 up, clockwise).
void KnobBody(Canvas& c, float cx, float cy, float r, Colour pointer, float angleDeg, bool skirtTicks);
// Scale printed around a knob: continuous ticks (steps 0) or detent dots.
void KnobScale(Canvas& c, float cx, float cy, float r, int steps, Colour tick, float ring = 6.0f);
void FaderSlot(Canvas& c, float x, float y, float w, float h, float handleH, Colour tick, Colour well,
               Colour highlight);
void Screw(Canvas& c, float cx, float cy);
// Brushed dark metal over the whole canvas.
void Backdrop(Canvas& c);

// A background: page colour, sections, marks and labels. Marks a product
// draws itself are handed to `mark` first (it returns false to leave a mark
// to the shared drawing). With keepGround the canvas already holds the
// ground (a product's own material) and only the printing is added.
using MarkPainter = bool (*)(Canvas& c, const Fonts& f, const Palette& pal, const fwk::art::Item& it, float x, float y);
void PaintPanel(Canvas& c, const fwk::art::Bitmap& b, const fwk::art::Product& p, const Fonts& f, const Palette& pal,
                MarkPainter mark = nullptr, bool keepGround = false);

// A section frame (with the notches marks of kind Notch cut into it).
void PaintSection(Canvas& c, const fwk::art::Bitmap& b, const Fonts& f, const Palette& pal, const fwk::art::Item& it,
                  float x, float y);

// The shared frame painter, for styles a product leaves to it.
void PaintFrameShared(Canvas& c, const fwk::art::Bitmap& b, const fwk::art::Product& p, const Fonts& f, int k);

// Product painters: draw frame k of a bitmap in the product's look; false
// leaves the bitmap to the shared painter.
bool PaintQuobricFrame(Canvas& c, const fwk::art::Bitmap& b, const fwk::art::Product& p, const Fonts& f, int k);
bool PaintHalvornFrame(Canvas& c, const fwk::art::Bitmap& b, const fwk::art::Product& p, const Fonts& f, int k);
Palette QuobricPalette(const fwk::art::Product& p);
Palette HalvornPalette(const fwk::art::Product& p);

}  // namespace artgen
