#pragma once
// Draws the bitmaps described by the artwork tables.
#include "../artwork/ArtTypes.h"
#include "Canvas.h"
#include "Text.h"

namespace artgen {

struct Fonts {
  const Font& regular;
  const Font& bold;
};

// The whole bitmap: every frame of the strip at its place.
Canvas PaintBitmap(const fwk::art::Bitmap& bitmap, const fwk::art::Product& product, const Fonts& fonts);

// Pointer angle in degrees (0 = up, clockwise) of frame k of n for a knob
// whose positions span the given total angle.
inline float KnobAngle(int k, int n, float span) { return n > 1 ? -span / 2 + span * float(k) / float(n - 1) : 0.0f; }

// Total angle of a knob style's positions: continuous knobs 270 degrees; a
// detented knob less, so its positions stay apart.
float KnobSpan(const fwk::art::Bitmap& bitmap);
float DetentSpan(int positions, bool labelled);

}  // namespace artgen
