#pragma once
// Text drawing with stb_truetype: single lines, and labels that wrap into a
// box and shrink until their longest word fits.
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

namespace artgen {

class Font {
 public:
  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Reads a TrueType file; false if it cannot be read or parsed.
  bool Load(const std::string& path);

  // Sizes are em sizes in pixels.
  // Width of a line of text.
  // condense < 1 sets the letters narrower than their size.
  float Measure(const std::string& text, float px, float condense = 1.0f) const;
  // Draws a line with its left end at x and its baseline at y.
  void Draw(Canvas& c, const std::string& text, float px, float x, float baseline, Colour col,
            float condense = 1.0f) const;
  // Height of capital letters at a size.
  float CapHeight(float px) const { return px * capPerPx_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  float capPerPx_ = 0.7f;
};

enum class Align { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

// Splits at spaces into lines no wider than width (a single word may be wider).
std::vector<std::string> Wrap(const Font& f, const std::string& text, float px, float width, float condense = 1.0f);

// How much narrower than their size labels may be set before they shrink.
constexpr float kMinCondense = 0.9f;

// Text wrapped into a box: the lines, the size used and where the ink lies
// (left, top, right, bottom; top is the capitals' top, bottom the baseline of
// the last line plus descenders).
struct LabelLayout {
  std::vector<std::string> lines;
  std::vector<float> lineX;
  float px = 0, condense = 1, top = 0, step = 0, cap = 0;
  float inkL = 0, inkT = 0, inkR = 0, inkB = 0;
};

// Lays text out in the box (x, y, w, h) with the given alignment; the size is
// set narrower (down to kMinCondense), then reduced (down to minPx), until
// the widest word fits the width and, when fitHeight is set, until the lines
// fit the height.
LabelLayout LayoutLabel(const Font& f, const std::string& text, float px, float x, float y, float w, float h,
                        Align align, VAlign valign, float minPx = 7.0f, float lineGap = 1.15f, bool fitHeight = false);
void DrawLayout(Canvas& c, const Font& f, const LabelLayout& layout, Colour col);

// Draws text wrapped into the box (x, y, w, h) with the given alignment; the
// size is reduced (down to minPx) until the widest word fits the width.
// Lines are spaced by lineGap times the size. Returns the size used.
float DrawLabel(Canvas& c, const Font& f, const std::string& text, float px, float x, float y, float w, float h,
                Colour col, Align align = Align::Centre, VAlign valign = VAlign::Middle, float minPx = 7.0f,
                float lineGap = 1.15f);

// Draws one line centred on (cx, cy) (the middle of capital letters).
void DrawCentred(Canvas& c, const Font& f, const std::string& text, float px, float cx, float cy, Colour col);

}  // namespace artgen
