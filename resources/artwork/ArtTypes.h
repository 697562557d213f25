#pragma once
// Description of every bitmap the products embed: file name, frame geometry,
// how the generator draws it, and for backgrounds the sections and control
// labels printed on them. Plain constexpr data; the generator (artgen) and
// the resource tests read it.
#include <cstddef>
#include <iterator>

namespace fwk::art {

// How the frames of a bitmap lie in the file.
enum class Strip : unsigned char { Single, Vertical, Horizontal };

// What the generator draws.
enum class Style : unsigned char {
  Logo,          // maker's logo
  Backdrop,      // window background behind everything else
  HeaderBar,     // header with the product name (text)
  BottomBand,    // band along the bottom with the product name (text)
  MonitorPanel,  // right-hand panel: preset list and MIDI monitor
  Page,          // page background with sections and control labels
  MixerStrip,    // mixer strip background (a page as well)
  Knob,          // continuous knob, pointer turns frame by frame
  SteppedKnob,   // knob with a few detented positions printed in the frame
  Selector,      // small horizontal segment selector (one segment lit)
  Fader,         // fader handle (colour)
  FaderWell,     // background plate of a fader
  Cover,         // plain plate that hides a control, with a caption (text)
  Toggle,        // bat-lever switch, two frames
  SlideV,        // upright slide switch (colour), two frames
  SlideH,        // flat slide switch (colour), two frames
  Lever3,        // three-position upright lever, three frames
  Wheel,         // pitch wheel seen edge-on; the ridges roll frame by frame
  Drawbar,       // organ drawbar (colour); first frame fully pulled out
  Rocker,        // tall on/off tab with a word (text)
  SpeedSwitch,   // two-way lever with two words (text "LEFT|RIGHT")
  Lamp,          // indicator with a word (text), dark then lit
  TabButton,     // two-frame button with a word (text), off then on
  PushButton,    // one-frame button with a word (text)
  Plus,          // one-frame button with a plus sign
  Minus,         // one-frame button with a minus sign
  ScrollHandle,  // scrollbar handle
  Legend,        // small word printed on the page colour (text)
};

struct Rgb {
  unsigned char r, g, b;
};

// Marks printed on a background. Positions are in the coordinates of the
// window the background is placed in; Bitmap::originX/Y is where the
// background itself lies, so the generator subtracts it.
enum class Mark : unsigned char {
  Section,  // framed area with its title at the top
  Knob,     // scale ring around a knob (steps = detents, 0 = continuous)
  Fader,    // fader slot with scale, bounds = handle width x track length
  Switch,   // plate under a switch
  Caption,  // frame around a value caption
  Wheel,    // recess under a pitch wheel
  Drawbar,  // drawbar slot (label is usually just the drawbar's number)
  Button,   // place of a bitmap button (label only, usually none)
  Well,     // recessed box (lists, monitor)
  Track,    // scrollbar track
  Text,     // free text, centred in the box
  Notch,    // area cut out of the section frame it overlaps (a control sits there)
};

enum class Side : unsigned char { Below, Above, Left, Right, Inside };

struct Item {
  Mark mark;
  short x, y, w, h;
  const char* text;  // parameter name or title; may be empty
  Side side;
  signed char steps;  // Knob: number of detents (0 continuous, -1 no scale)
  short labelW;       // width the label may wrap in (0: automatic)
};

struct Bitmap {
  const char* file;
  short frameW, frameH;
  short frames;
  Strip strip;
  // Columns or rows after the last frame. Some strips have a fixed overall
  // size that is not a multiple of their frame count; a loader that divides
  // the size by the frame count (truncating) never shows the remainder.
  short trailing;
  Style style;
  const char* text;  // word(s) drawn on the bitmap, style dependent
  Rgb colour;        // main colour (fader cap, switch, drawbar tip, accent)
  const Item* items = nullptr;
  std::size_t itemCount = 0;
  short originX = 0, originY = 0;

  constexpr int Width() const { return strip == Strip::Horizontal ? frameW * frames + trailing : frameW; }
  constexpr int Height() const {
    return strip == Strip::Horizontal ? frameH : frameH * frames + (strip == Strip::Vertical ? trailing : 0);
  }
};

struct Product {
  const char* name;   // "veradon", "quobric", "halvorn"
  const char* title;  // product name as printed on the panel
  Rgb accent;
  const Bitmap* own;
  std::size_t ownCount;
};

// ---- helpers for writing the tables ----

template <std::size_t N>
constexpr Bitmap WithItems(Bitmap b, const Item (&items)[N], short ox = 0, short oy = 0) {
  b.items = items;
  b.itemCount = N;
  b.originX = ox;
  b.originY = oy;
  return b;
}

constexpr Bitmap One(const char* file, short w, short h, Style s, const char* text = "", Rgb c = {200, 200, 200}) {
  return Bitmap{file, w, h, 1, Strip::Single, 0, s, text, c};
}
constexpr Bitmap StripV(const char* file, short fw, short fh, short n, Style s, const char* text = "",
                        Rgb c = {200, 200, 200}) {
  return Bitmap{file, fw, fh, n, Strip::Vertical, 0, s, text, c};
}
constexpr Bitmap StripH(const char* file, short fw, short fh, short n, Style s, const char* text = "",
                        Rgb c = {200, 200, 200}, short trailing = 0) {
  return Bitmap{file, fw, fh, n, Strip::Horizontal, trailing, s, text, c};
}

constexpr Item Section(int x, int y, int w, int h, const char* title) {
  return Item{Mark::Section, short(x), short(y), short(w), short(h), title, Side::Inside, 0, 0};
}
constexpr Item Notch(int x, int y, int w, int h) {
  return Item{Mark::Notch, short(x), short(y), short(w), short(h), "", Side::Inside, 0, 0};
}
constexpr Item Text(int x, int y, int w, int h, const char* text) {
  return Item{Mark::Text, short(x), short(y), short(w), short(h), text, Side::Inside, 0, 0};
}
constexpr Item Mk(Mark m, int x, int y, int w, int h, const char* text, Side side = Side::Below, int labelW = 0,
                  int steps = 0) {
  return Item{m, short(x), short(y), short(w), short(h), text, side, (signed char)steps, short(labelW)};
}

}  // namespace fwk::art
