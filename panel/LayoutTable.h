#pragma once
// One row of a panel layout table: which control to make, for which
// parameter, with which bitmap, where, with which tag and incoming-value map.
// A layout walks its tables in order and attaches one control per row.
#include "panel/MidiMaps.h"

enum class RowKind : unsigned char {
  Switch,       // IBSwitchControlMidi over a bitmap strip
  Fader,        // IBSliderControlMidi, vertical track of `track` pixels, bitmap = handle
  Knob,         // IBKnobControlMidi, vertical drag, gearing `gearing`
  Drawbar,      // IBDrawbarControlMidi, vertical drag, gearing `gearing`
  CaptionMidi,  // ICaptionControlMidi over bounds x, y, r, b
  Caption,      // stock ICaptionControl over bounds x, y, r, b
  Bitmap,       // IBitmapControl, no parameter
};

struct LayoutRow {
  RowKind kind;
  int param;           // kNoParameter for plain bitmaps
  const char* bitmap;  // nullptr for captions
  int frames;
  bool horizontal;     // frames lie side by side
  float x, y;          // top-left corner, or bounds left/top
  float r, b;          // bounds right/bottom (captions only)
  int tag;             // kNoTag when none
  MidiValueMapFn map;  // incoming-value map, or null
  float track;         // faders: track length
  float gearing;       // knobs: drag gearing
};

// Row builders that read like the page tables.
constexpr LayoutRow SwitchRow(int param, const char* bitmap, int frames, bool horizontal, float x, float y,
                              int tag = -1, MidiValueMapFn map = nullptr) {
  return LayoutRow{RowKind::Switch, param, bitmap, frames, horizontal, x, y, 0.f, 0.f, tag, map, 0.f, 0.f};
}
constexpr LayoutRow FaderRow(int param, const char* handle, float x, float y, int tag = -1,
                             MidiValueMapFn map = nullptr, float track = 89.f) {
  return LayoutRow{RowKind::Fader, param, handle, 1, false, x, y, 0.f, 0.f, tag, map, track, 0.f};
}
constexpr LayoutRow KnobRow(int param, const char* bitmap, int frames, bool horizontal, float x, float y, int tag = -1,
                            MidiValueMapFn map = nullptr, float gearing = 4.f) {
  return LayoutRow{RowKind::Knob, param, bitmap, frames, horizontal, x, y, 0.f, 0.f, tag, map, 0.f, gearing};
}
constexpr LayoutRow DrawbarRow(int param, const char* bitmap, int frames, bool horizontal, float x, float y,
                               float gearing, int tag = -1, MidiValueMapFn map = nullptr) {
  return LayoutRow{RowKind::Drawbar, param, bitmap, frames, horizontal, x, y, 0.f, 0.f, tag, map, 0.f, gearing};
}
constexpr LayoutRow CaptionMidiRow(int param, float l, float t, float r, float b, int tag = -1,
                                   MidiValueMapFn map = nullptr) {
  return LayoutRow{RowKind::CaptionMidi, param, nullptr, 0, false, l, t, r, b, tag, map, 0.f, 0.f};
}
constexpr LayoutRow CaptionRow(int param, float l, float t, float r, float b, int tag = -1) {
  return LayoutRow{RowKind::Caption, param, nullptr, 0, false, l, t, r, b, tag, nullptr, 0.f, 0.f};
}
constexpr LayoutRow BitmapRow(const char* bitmap, float x, float y, int tag = -1) {
  return LayoutRow{RowKind::Bitmap, -1, bitmap, 1, false, x, y, 0.f, 0.f, tag, nullptr, 0.f, 0.f};
}
