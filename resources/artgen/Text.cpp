/*
 * Loads a TrueType font with stb_truetype and uses it to measure, wrap, lay out and draw text on a
 * Canvas. Font keeps the file bytes and the parsed font info together in Impl, so Load must
 * succeed before Measure or Draw is used. LayoutLabel fits text into a box by condensing and then
 * shrinking it, and records each line's position and ink bounds; DrawLayout paints that layout.
 * Measure and Draw advance the pen the same way, so a measured width matches the drawn text.
 */
#include "Text.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace artgen {

// data must live as long as info, because stbtt_fontinfo points into this buffer instead of
// copying it.
struct Font::Impl {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

bool Font::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (impl_->data.empty()) return false;
  // Index 0 takes the first font when the file is a collection.
  int offset = stbtt_GetFontOffsetForIndex(impl_->data.data(), 0);
  if (offset < 0 || stbtt_InitFont(&impl_->info, impl_->data.data(), offset) == 0) return false;
  int x0, y0, x1, y1;
  int em = 0;
  // capPerPx_ is the height of 'H' in font units times the scale for a 1 px em. For example, y1 =
  // 1434 in a 2048-unit em gives about 0.7. If the font has no 'H' box, 0.7 is used.
  if (stbtt_GetCodepointBox(&impl_->info, 'H', &x0, &y0, &x1, &y1)) em = y1;
  float unit = stbtt_ScaleForMappingEmToPixels(&impl_->info, 1.0f);
  capPerPx_ = em > 0 ? em * unit : 0.7f;
  return true;
}

// Each byte is taken as one code point. condense narrows only the horizontal advance, and the
// kerning against the next byte is added.
float Font::Measure(const std::string& text, float px, float condense) const {
  const stbtt_fontinfo& info = impl_->info;
  float scale = stbtt_ScaleForMappingEmToPixels(&info, px) * condense;
  float w = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int cp = static_cast<unsigned char>(text[i]);
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info, cp, &advance, &lsb);
    w += advance * scale;
    if (i + 1 < text.size())
      w += stbtt_GetCodepointKernAdvance(&info, cp, static_cast<unsigned char>(text[i + 1])) * scale;
  }
  return w;
}

void Font::Draw(Canvas& c, const std::string& text, float px, float x, float baseline, Colour col,
                float condense) const {
  const stbtt_fontinfo& info = impl_->info;
  float scaleY = stbtt_ScaleForMappingEmToPixels(&info, px);
  float scale = scaleY * condense;
  int base = int(std::lround(baseline));
  float pen = x;
  std::vector<unsigned char> glyph;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int cp = static_cast<unsigned char>(text[i]);
    int advance = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&info, cp, &advance, &lsb);
    // The pen is split into a whole pixel and a fraction. The glyph is rasterised at that
    // fractional shift so spacing is not rounded away.
    float ipen = std::floor(pen);
    float shift = pen - ipen;
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBoxSubpixel(&info, cp, scale, scaleY, shift, 0, &x0, &y0, &x1, &y1);
    int gw = x1 - x0, gh = y1 - y0;
    // Glyphs with an empty box, such as a space, are not rasterised but still advance the pen.
    if (gw > 0 && gh > 0) {
      glyph.assign(std::size_t(gw) * gh, 0);
      stbtt_MakeCodepointBitmapSubpixel(&info, glyph.data(), gw, gh, gw, scale, scaleY, shift, 0, cp);
      for (int gy = 0; gy < gh; ++gy)
        for (int gx = 0; gx < gw; ++gx) {
          unsigned char v = glyph[std::size_t(gy) * gw + gx];
          // The coverage byte becomes the blend alpha, and zero coverage is skipped.
          if (v) c.Blend(int(ipen) + x0 + gx, base + y0 + gy, col, v / 255.0f);
        }
    }
    pen += advance * scale;
    if (i + 1 < text.size())
      pen += stbtt_GetCodepointKernAdvance(&info, cp, static_cast<unsigned char>(text[i + 1])) * scale;
  }
}

// Greedy wrap: a word that alone is wider than width still gets a line of its own, since the
// overflow check needs a non-empty line.
std::vector<std::string> Wrap(const Font& f, const std::string& text, float px, float width, float condense) {
  std::vector<std::string> words, lines;
  std::istringstream in(text);
  for (std::string w; in >> w;) words.push_back(w);
  std::string line;
  for (const std::string& w : words) {
    std::string candidate = line.empty() ? w : line + " " + w;
    if (!line.empty() && f.Measure(candidate, px, condense) > width) {
      lines.push_back(line);
      line = w;
    } else {
      line = candidate;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

LabelLayout LayoutLabel(const Font& f, const std::string& text, float px, float x, float y, float w, float h,
                        Align align, VAlign valign, float minPx, float lineGap, bool fitHeight) {
  LabelLayout out;
  if (text.empty()) return out;
  std::istringstream in(text);
  float widest = 0;
  // The widest single word is measured at full width.
  for (std::string word; in >> word;) widest = std::max(widest, f.Measure(word, px));
  // A word too wide is first set a little narrower, then smaller.
  float condense = 1.0f;
  // Worked example: with widest = 60 and w = 50, condense would be 0.833. If kMinCondense were
  // 0.9, condense would be 0.9, 54 would still exceed 50, and px would scale by 50/54.
  if (widest > w) condense = std::max(kMinCondense, w / widest);
  if (widest * condense > w) px = std::max(minPx, px * w / (widest * condense));
  // Each pass lowers condense by 0.04 down to kMinCondense, then px by 0.25. The loop stops once
  // the block fits or px reaches minPx.
  for (;;) {
    out.lines = Wrap(f, text, px, w, condense);
    out.step = px * lineGap;
    out.cap = f.CapHeight(px);
    float block = out.cap + out.step * float(out.lines.size() - 1) + px * 0.22f;
    if (!fitHeight || block <= h || px <= minPx) break;
    if (condense > kMinCondense) {  // fewer lines when set narrower
      condense = std::max(kMinCondense, condense - 0.04f);
      continue;
    }
    px = std::max(minPx, px - 0.25f);
  }
  out.px = px;
  out.condense = condense;
  // This height leaves out the descender allowance, so alignment places the cap top and last
  // baseline in the box.
  float block = out.cap + out.step * float(out.lines.size() - 1);
  out.top = valign == VAlign::Top ? y : valign == VAlign::Bottom ? y + h - block : y + (h - block) / 2;
  // The bounds start inverted (left at the right edge) so that min/max close in on the real lines.
  out.inkL = x + w;
  out.inkR = x;
  for (const std::string& line : out.lines) {
    float lw = f.Measure(line, px, condense);
    float lx = std::round(align == Align::Left ? x : align == Align::Right ? x + w - lw : x + (w - lw) / 2);
    out.lineX.push_back(lx);
    out.inkL = std::min(out.inkL, lx);
    out.inkR = std::max(out.inkR, lx + lw);
  }
  out.inkT = out.top;
  out.inkB = out.top + block + px * 0.22f;  // descenders
  return out;
}

// The baseline of line i is top + cap + step·i.
void DrawLayout(Canvas& c, const Font& f, const LabelLayout& l, Colour col) {
  for (std::size_t i = 0; i < l.lines.size(); ++i)
    f.Draw(c, l.lines[i], l.px, l.lineX[i], l.top + l.cap + l.step * float(i), col, l.condense);
}

float DrawLabel(Canvas& c, const Font& f, const std::string& text, float px, float x, float y, float w, float h,
                Colour col, Align align, VAlign valign, float minPx, float lineGap) {
  LabelLayout l = LayoutLabel(f, text, px, x, y, w, h, align, valign, minPx, lineGap);
  DrawLayout(c, f, l, col);
  // Returns the size actually used, which may be smaller than px after fitting.
  return l.px;
}

void DrawCentred(Canvas& c, const Font& f, const std::string& text, float px, float cx, float cy, Colour col) {
  float lw = f.Measure(text, px);
  // The baseline sits half a cap height below cy, so capitals centre vertically on cy.
  f.Draw(c, text, px, std::round(cx - lw / 2), cy + f.CapHeight(px) / 2, col);
}

}  // namespace artgen
