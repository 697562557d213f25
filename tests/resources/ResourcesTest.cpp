// The three products' embedded resource sets: every bitmap the panels name is
// present with the size, frame count and strip direction the panels give,
// its frames are drawn and differ, and the fonts are the right faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "framework/plugin/Resources.h"
#include "resources/ProductResources.h"
#include "resources/artwork/Artwork.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

using fwk::art::Bitmap;
using fwk::art::Strip;
using fwk::art::Style;

// What the panels ask for, written down independently of the artwork tables:
// file, whole bitmap width and height, frames, frames side by side.
struct Expected {
  // The name the resource table is searched by; width and height are the whole bitmap, so
  // knob32.png is 37 wide and 37 * 33 = 1221 tall because its 33 frames stack downwards.
  const char* file;
  int width, height, frames;
  // True when frames lie side by side, so one frame is width / frames wide. Direction is compared
  // only for multi-frame bitmaps, but the frame-size check reads it for every entry.
  bool horizontal;
};

// Shared by all three products (Veradon gives these as whole sizes, the
// others as frame sizes; both agree).
const std::vector<Expected> kCommon = {
    {"fwk.png", 160, 75, 1, false},        {"midiactive.png", 66, 44, 2, false},  {"main.png", 66, 44, 2, false},
    {"add.png", 66, 44, 2, false},         {"keyb.png", 66, 44, 2, false},        {"mixer.png", 66, 44, 2, false},
    {"midiMonitor.png", 66, 44, 2, false}, {"mixerback.png", 664, 134, 1, false}, {"knobmixer.png", 2002, 22, 91, true},
    {"link.png", 65, 34, 2, false},        {"allnotesoff.png", 74, 24, 1, false}, {"clear.png", 110, 24, 1, false},
    {"save.png", 110, 24, 1, false},       {"load.png", 110, 24, 1, false},       {"recall.png", 70, 24, 1, false},
    {"overwrite.png", 70, 24, 1, false},   {"reset.png", 70, 24, 1, false},       {"plus.png", 24, 24, 1, false},
    {"minus.png", 24, 24, 1, false},       {"slider.png", 10, 10, 1, false},
};

// Veradon's own bitmaps, joined to kCommon by ExpectedSet. Names such as back.png recur in other
// products with other sizes, which works because each product's table is searched on its own.
const std::vector<Expected> kVeradon = {
    {"back.png", 962, 500, 1, false},      {"midiMonBack.png", 240, 500, 1, false}, {"header.png", 962, 35, 1, false},
    {"panelmain.png", 953, 461, 1, false}, {"paneladd.png", 953, 461, 1, false},    {"tt.png", 17, 60, 2, false},
    {"ttBypass.png", 17, 60, 2, false},    {"switch5.png", 46, 40, 3, true},        {"switch4.png", 42, 51, 3, true},
    {"pitchwheel.png", 343, 71, 18, true}, {"FaderBlack.png", 20, 14, 1, false},    {"FaderRed.png", 20, 14, 1, false},
    {"FaderYellow.png", 20, 14, 1, false}, {"FaderPink.png", 20, 14, 1, false},     {"FaderCyan.png", 20, 14, 1, false},
    {"FaderGreen.png", 20, 14, 1, false},  {"faderbg.png", 25, 90, 1, false},
};

// Sizes written as frame size times count, e.g. knob6.png is 46 * 6 = 276 wide and 46 tall.
const std::vector<Expected> kQuobric = {
    {"back.png", 969, 382, 1, false},
    {"header.png", 969, 44, 1, false},
    {"midiMonBack.png", 240, 382, 1, false},
    {"panelmain.png", 956, 305, 1, false},
    {"paneladd.png", 956, 305, 1, false},
    {"knob32.png", 37, 37 * 33, 33, false},
    {"knob6.png", 46 * 6, 46, 6, true},
    {"knob2.png", 46 * 2, 46, 2, true},
    {"switchRedV.png", 12, 68, 2, false},
    {"switchBlueV.png", 12, 68, 2, false},
    {"switchRedH.png", 34, 24, 2, false},
    {"switchRedHBypass.png", 34, 24, 2, false},
    {"switchBlueH.png", 34, 24, 2, false},
    {"switchSilverH.png", 34, 24, 2, false},
    {"pitchwheel14.png", 18 * 14, 66, 14, true},
    {"knobbg.png", 88, 89, 1, false},
};

// Halvornknob1.png is 35 * 41 = 1435 wide for 41 frames of 35, and each drawbar is 20 * 9 = 180
// wide.
const std::vector<Expected> kHalvorn = {
    {"panel.png", 799, 414, 1, false},
    {"midiMonBack.png", 240, 414, 1, false},
    {"header.png", 799, 36, 1, false},
    {"mainpanel.png", 763, 374, 1, false},
    {"addpanel.png", 763, 374, 1, false},
    {"topknob.png", 36 * 40, 36, 40, true},
    {"Halvornknob1.png", 35 * 41, 36, 41, true},
    {"oct.png", 33 * 3, 15, 3, true},
    {"browndrawbarKnob.png", 20 * 9, 116, 9, true},
    {"whitedrawbarKnob.png", 20 * 9, 116, 9, true},
    {"greydrawbarKnob.png", 20 * 9, 116, 9, true},
    {"vibralo.png", 49, 170, 2, false},
    {"vibrahi.png", 49, 170, 2, false},
    {"rotor.png", 49, 170, 2, false},
    {"percussion.png", 49, 170, 2, false},
    {"drive.png", 49, 170, 2, false},
    {"velocity.png", 49, 170, 2, false},
    {"fastslow.png", 113, 140, 2, false},
    {"knob2.png", 72 * 6, 70, 6, true},
    {"ticktick3.png", 34, 38, 2, false},
    {"ticktickBypass.png", 34, 38, 2, false},
    {"time.png", 30, 14, 1, false},
    {"length.png", 41, 14, 1, false},
};

// name is both the artwork product name given to FindProduct and the test-name suffix; table
// returns the product's embedded resources; own is the product-specific list.
struct ProductCase {
  const char* name;
  const fwk::ResourceTable& (*table)();
  const std::vector<Expected>* own;
};

// Drives the parameterized suite and the loops of the plain tests; each name must be one
// FindProduct knows.
const ProductCase kCases[] = {
    {"veradon", &VeradonResources, &kVeradon},
    {"quobric", &QuobricResources, &kQuobric},
    {"halvorn", &HalvornResources, &kHalvorn},
};

// RGBA pixels row by row. At has no range check, so callers keep x < w and y < h; At(2, 1) on a
// 10-wide image points at byte (1 * 10 + 2) * 4 = 48.
struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* At(int x, int y) const { return &rgba[(std::size_t(y) * w + x) * 4]; }
};

// Asks stb for four channels whatever the PNG holds, so rgba is w * h * 4 bytes on success and
// stays empty when decoding fails, which the tests read as "not decodable".
Image Decode(const fwk::EmbeddedResource& r) {
  Image img;
  int channels = 0;
  unsigned char* p = stbi_load_from_memory(r.data, int(r.size), &img.w, &img.h, &channels, 4);
  if (p) {
    // stb owns the buffer it returns, so the pixels are copied before it is freed.
    img.rgba.assign(p, p + std::size_t(img.w) * img.h * 4);
    stbi_image_free(p);
  }
  return img;
}

// One frame as RGBA bytes, by the table's geometry.
std::vector<unsigned char> Frame(const Image& img, const Bitmap& b, int k) {
  // Frame k's origin: k frame widths across for a horizontal strip, k frame heights down
  // otherwise; knob6.png frame 2 starts at x = 92.
  int ox = b.strip == Strip::Horizontal ? k * b.frameW : 0;
  int oy = b.strip == Strip::Horizontal ? 0 : k * b.frameH;
  std::vector<unsigned char> out;
  // Rows are copied into a tight frameW * frameH * 4 buffer, so two frames compare byte for byte
  // with ==.
  for (int y = 0; y < b.frameH; ++y)
    for (int x = 0; x < b.frameW; ++x) out.insert(out.end(), img.At(ox + x, oy + y), img.At(ox + x, oy + y) + 4);
  return out;
}

// Luminance weighted 0.3 / 0.59 / 0.11 and scaled by alpha / 255, so transparent pixels count as
// dark; an opaque white pixel gives 255 and half-transparent white about 127.5. The result is the
// mean per pixel.
double MeanLight(const std::vector<unsigned char>& rgba) {
  double sum = 0;
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    sum += (0.3 * rgba[i] + 0.59 * rgba[i + 1] + 0.11 * rgba[i + 2]) * rgba[i + 3] / 255.0;
  return sum / double(rgba.size() / 4);
}

// Lowest row of a frame that is mostly opaque.
int LowestOpaqueRow(const std::vector<unsigned char>& rgba, int w, int h) {
  // Scans from the bottom; "mostly" means more than half the columns have alpha above 200, so a
  // 20-wide frame needs 11. Returns -1 when no row qualifies.
  for (int y = h - 1; y >= 0; --y) {
    int opaque = 0;
    for (int x = 0; x < w; ++x) opaque += rgba[(std::size_t(y) * w + x) * 4 + 3] > 200;
    if (opaque > w / 2) return y;
  }
  return -1;
}

// Product list first, then kCommon; order does not matter because every lookup is by name.
std::vector<Expected> ExpectedSet(const ProductCase& c) {
  std::vector<Expected> all = *c.own;
  all.insert(all.end(), kCommon.begin(), kCommon.end());
  return all;
}

// Lets gtest show the parameter by its product name in failure messages.
void PrintTo(const ProductCase& c, std::ostream* os) { *os << c.name; }

class ProductResources : public ::testing::TestWithParam<ProductCase> {};

// Checks the embedded table against the independent lists: nothing extra, nothing missing, no
// duplicates, and each bitmap decodes to the listed size.
TEST_P(ProductResources, HoldsExactlyTheNamedBitmapsAndFonts) {
  const ProductCase& c = GetParam();
  const fwk::ResourceTable& table = c.table();
  std::vector<Expected> expected = ExpectedSet(c);
  // Veradon needs 17 + 20 + 3 = 40 entries, Quobric 16 + 20 + 3 = 39, Halvorn 23 + 20 + 3 = 46.
  ASSERT_EQ(table.count, expected.size() + 3) << "bitmaps plus three fonts";
  std::set<std::string> names;
  for (std::size_t i = 0; i < table.count; ++i) names.insert(table.items[i].name);
  // Duplicates collapse in the set, so its size falls below count.
  EXPECT_EQ(names.size(), table.count) << "a name is embedded twice";
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.file);
    const fwk::EmbeddedResource* r = table.Find(e.file);
    ASSERT_NE(r, nullptr);
    Image img = Decode(*r);
    ASSERT_FALSE(img.rgba.empty()) << "not a decodable PNG";
    EXPECT_EQ(img.w, e.width);
    EXPECT_EQ(img.h, e.height);
  }
  // Presence only; the count above allows exactly three fonts, and ProductFonts checks which faces
  // they are.
  for (const char* font : fwk::art::kFontFiles) EXPECT_NE(table.Find(font), nullptr) << font;
}

// Compares the artwork table's geometry with the panel lists. seen counts callbacks so that a
// listed bitmap absent from the artwork table also fails.
TEST_P(ProductResources, ArtworkTableAgreesWithThePanels) {
  const ProductCase& c = GetParam();
  const fwk::art::Product* product = fwk::art::FindProduct(c.name);
  ASSERT_NE(product, nullptr);
  std::vector<Expected> expected = ExpectedSet(c);
  std::size_t seen = 0;
  fwk::art::ForEachBitmap(*product, [&](const Bitmap& b, const fwk::art::Product&) {
    SCOPED_TRACE(b.file);
    ++seen;
    const Expected* e = nullptr;
    for (const Expected& x : expected)
      if (std::strcmp(x.file, b.file) == 0) e = &x;
    // ASSERT inside the lambda leaves only this callback, so the remaining bitmaps are still
    // checked.
    ASSERT_NE(e, nullptr) << "not a bitmap of this product";
    EXPECT_EQ(b.Width(), e->width);
    EXPECT_EQ(b.Height(), e->height);
    EXPECT_EQ(b.frames, e->frames);
    if (b.frames > 1) {
      EXPECT_EQ(b.strip == Strip::Horizontal, e->horizontal);
    }
    // Frames are equal: whatever is left over after the last frame is less
    // than one frame (a loader dividing the size by the count ignores it).
    int along = e->horizontal ? e->width : e->height;
    int frame = e->horizontal ? b.frameW : b.frameH;
    // Example: Halvornknob1.png, 1435 along, 41 frames, so frameW must be 1435 / 41 = 35.
    EXPECT_EQ(frame, along / e->frames);
  });
  // Together with the per-bitmap lookup, this makes the artwork set and the expected set match one
  // to one.
  EXPECT_EQ(seen, expected.size());
}

TEST_P(ProductResources, FramesAreDrawnAndDistinct) {
  const ProductCase& c = GetParam();
  const fwk::ResourceTable& table = c.table();
  fwk::art::ForEachBitmap(*fwk::art::FindProduct(c.name), [&](const Bitmap& b, const fwk::art::Product&) {
    SCOPED_TRACE(b.file);
    const fwk::EmbeddedResource* r = table.Find(b.file);
    ASSERT_NE(r, nullptr);
    Image img = Decode(*r);
    // Frame reads pixels by the table's geometry without range checks, so the decoded size must
    // match first.
    ASSERT_EQ(img.w, b.Width());
    ASSERT_EQ(img.h, b.Height());
    std::vector<std::vector<unsigned char>> frames;
    for (int k = 0; k < b.frames; ++k) {
      frames.push_back(Frame(img, b, k));
      bool drawn = false;
      // A frame is drawn once any alpha byte (offset 3, then every fourth) is non-zero; the loop
      // stops there.
      for (std::size_t i = 3; i < frames.back().size() && !drawn; i += 4) drawn = frames.back()[i] > 0;
      EXPECT_TRUE(drawn) << "frame " << k << " is empty";
    }
    // Each pair is compared once; two identical frames would make two values look the same.
    for (int i = 0; i < b.frames; ++i)
      for (int j = i + 1; j < b.frames; ++j) EXPECT_NE(frames[i], frames[j]) << "frames " << i << " and " << j;
    // The spare columns after the last frame stay transparent.
    if (b.strip == Strip::Horizontal) {
      // Horizontal strips only: columns from frameW * frames to the image width, e.g. a 100-wide
      // strip of 3 frames of 33 leaves column 99 that must be fully transparent.
      for (int x = b.frameW * b.frames; x < img.w; ++x)
        for (int y = 0; y < img.h; ++y) EXPECT_EQ(img.At(x, y)[3], 0) << "spare column " << x;
    }
  });
}

// Two-state bitmaps: the first frame is off, the second on (lit, brighter).
// Drawbars: the first frame is pulled out furthest.
TEST_P(ProductResources, FrameOrderFollowsTheValue) {
  const ProductCase& c = GetParam();
  const fwk::ResourceTable& table = c.table();
  fwk::art::ForEachBitmap(*fwk::art::FindProduct(c.name), [&](const Bitmap& b, const fwk::art::Product&) {
    SCOPED_TRACE(b.file);
    Image img = Decode(*table.Find(b.file));
    // Two-state styles must have exactly two frames, and frame 1 must be more than 10 brighter
    // than frame 0 on the 0 to 255 MeanLight scale.
    if (b.style == Style::Lamp || b.style == Style::TabButton || b.style == Style::Rocker) {
      ASSERT_EQ(b.frames, 2);
      EXPECT_GT(MeanLight(Frame(img, b, 1)), MeanLight(Frame(img, b, 0)) + 10);
    }
    if (b.style == Style::Drawbar) {
      // Starting at frameH lets frame 0 pass on any row; each later frame's lowest mostly-opaque
      // row must be strictly higher (smaller y), so a frame with no such row (-1) makes every
      // later frame fail.
      int previous = b.frameH;
      for (int k = 0; k < b.frames; ++k) {
        int lowest = LowestOpaqueRow(Frame(img, b, k), b.frameW, b.frameH);
        EXPECT_LT(lowest, previous) << "frame " << k;
        previous = lowest;
      }
    }
  });
}

// Names the instances by product, e.g.
// AllProducts/ProductResources.FramesAreDrawnAndDistinct/veradon.
INSTANTIATE_TEST_SUITE_P(AllProducts, ProductResources, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ProductCase>& info) {
                           return std::string(info.param.name);
                         });

// A name from the font's naming table, as ASCII.
std::string FontName(const stbtt_fontinfo& font, int nameId) {
  int length = 0;
  const char* s = stbtt_GetFontNameString(&font, &length, STBTT_PLATFORM_ID_MICROSOFT, STBTT_MS_EID_UNICODE_BMP,
                                          STBTT_MS_LANG_ENGLISH, nameId);
  std::string out;
  for (int i = 1; s && i < length; i += 2) out += s[i];  // UTF-16BE, ASCII names
  return out;
}

TEST(ProductFonts, AreTheExpectedFacesInEveryProduct) {
  struct Face {
    const char* file;
    const char* family;
    const char* style;
  };
  // The calibri files are expected to hold Carlito faces, so the check is by the font's own family
  // and style names, not by file name.
  const Face faces[] = {
      {"Roboto-Regular.ttf", "Roboto", "Regular"},
      {"calibri.ttf", "Carlito", "Regular"},
      {"calibrib.ttf", "Carlito", "Bold"},
  };
  for (const ProductCase& c : kCases)
    for (const Face& face : faces) {
      SCOPED_TRACE(std::string(c.name) + " " + face.file);
      const fwk::EmbeddedResource* r = c.table().Find(face.file);
      ASSERT_NE(r, nullptr);
      stbtt_fontinfo font;
      // Offset of font 0 in the file; InitFont returns 0 when the data cannot be read as a font.
      ASSERT_NE(stbtt_InitFont(&font, r->data, stbtt_GetFontOffsetForIndex(r->data, 0)), 0);
      // Name ID 1 is the family and name ID 2 the style, as the OpenType naming table defines
      // them.
      EXPECT_EQ(FontName(font, 1), face.family);
      EXPECT_EQ(FontName(font, 2), face.style);
      // Glyph index 0 is the missing-glyph slot, so a non-zero index means the face maps 'A'.
      EXPECT_NE(stbtt_FindGlyphIndex(&font, 'A'), 0);
    }
}

// Every shared bitmap must be byte-identical in each product, compared with Veradon's copy
// (Veradon thus also compares with itself).
TEST(SharedBitmaps, AreIdenticalInEveryProduct) {
  for (const Bitmap& b : fwk::art::kSharedBitmaps) {
    SCOPED_TRACE(b.file);
    const fwk::EmbeddedResource* v = VeradonResources().Find(b.file);
    ASSERT_NE(v, nullptr);
    for (const ProductCase& c : kCases) {
      const fwk::EmbeddedResource* r = c.table().Find(b.file);
      ASSERT_NE(r, nullptr);
      // Sizes are asserted equal first so memcmp reads within both buffers.
      ASSERT_EQ(r->size, v->size) << c.name;
      EXPECT_EQ(std::memcmp(r->data, v->data, r->size), 0) << c.name;
    }
  }
}

TEST(SameNameOtherProduct, IsThatProductsOwnBitmap) {
  // "knob2.png" is a two-frame 46 x 46 knob in Quobric and a six-frame
  // 72 x 70 selector in Halvorn; each library holds its own.
  Image q = Decode(*QuobricResources().Find("knob2.png"));
  Image h = Decode(*HalvornResources().Find("knob2.png"));
  // 92 = 46 * 2 and 432 = 72 * 6; Veradon has no knob2.png at all.
  EXPECT_EQ(q.w, 92);
  EXPECT_EQ(h.w, 432);
  EXPECT_EQ(VeradonResources().Find("knob2.png"), nullptr);
}

// Largest difference of any channel between two pixels.
int PixelDistance(const unsigned char* a, const unsigned char* b) {
  // Covers all four channels, alpha included, so a transparent pixel over an opaque one counts as
  // far apart.
  int d = 0;
  for (int i = 0; i < 4; ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
  return d;
}

// Quobric's "knobbg.png" lies at (503, 70) and (503, 200) on the "add" page
// (at (6, 29)) while the note-value captions are shown: its edges match the
// page under them, so it hides the millisecond knob and nothing else shows.
TEST(PageCovers, QuobricDelayCoverMatchesThePageUnderIt) {
  // The page sits at (6, 29), so cover pixel (x, y) at window row oy lies over page pixel (503 - 6
  // + x, oy - 29 + y); at oy 70, pixel (1, 1) meets page (498, 42). Corners and middle of the 88 x
  // 89 cover are sampled, each within 2.
  Image cover = Decode(*QuobricResources().Find("knobbg.png"));
  Image page = Decode(*QuobricResources().Find("paneladd.png"));
  ASSERT_EQ(cover.w, 88);
  for (int oy : {70, 200})
    for (int y : {1, 20, 87})
      for (int x : {1, 10, 86}) {
        SCOPED_TRACE("cover at y " + std::to_string(oy) + ", pixel " + std::to_string(x) + ", " + std::to_string(y));
        EXPECT_LE(PixelDistance(cover.At(x, y), page.At(503 - 6 + x, oy - 29 + y)), 2);
      }
}

// Veradon's note-value captions, shown in place of the hidden delay-time
// faders, lie on plain page: no fader track is printed where they are.
TEST(PageCovers, VeradonNoteValueCaptionsLieOnPlainPage) {
  // Each area is in window coordinates and the page sits at (4, 35); every pixel must be within 2
  // of the area's top-left pixel, which for the first area is page pixel (358, 265).
  Image page = Decode(*VeradonResources().Find("paneladd.png"));
  struct Area {
    int l, t, r, b;
  };
  // window coordinates round the two captions and the faders they replace
  // page lies at (4, 35)
  for (Area a : {Area{362, 300, 400, 392}, Area{421, 300, 477, 392}}) {
    const unsigned char* ref = page.At(a.l - 4, a.t - 35);
    int worst = 0;
    for (int y = a.t; y < a.b; ++y)
      for (int x = a.l; x < a.r; ++x) worst = std::max(worst, PixelDistance(page.At(x - 4, y - 35), ref));
    EXPECT_LE(worst, 2) << "something printed at (" << a.l << ", " << a.t << ")";
  }
}

}  // namespace
