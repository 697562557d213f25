// fwk_doc_pictures: draws the pictures of docs/framework with the headless
// editor.
//
//   fwk_doc_pictures OUT_DIR
//
// stock-controls.png: one panel holding every stock control, drawn with the
// products' own bitmaps and fonts. artwork-*.png: every bitmap that the
// products embed, taken from their resource tables, each with its file name,
// size and frames (frames laid out left to right, then top to bottom, cut
// the way the editor cuts them).
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/IControls.h"
#include "framework/graphics/IGraphics.h"
#include "framework/headless/HeadlessEditor.h"
#include "framework/plugin/Resources.h"
#include "framework/vst2/IPlugVST2.h"
#include "resources/ProductResources.h"
#include "resources/artwork/Artwork.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

using fwk::art::Bitmap;

// A plug-in whose editor is one picture: its size and layout are given.
class PicturePlugin : public IPlugVST2 {
 public:
  // The four parameters the stock-controls picture binds controls to; kNumParams is their count
  // and sizes the config, so a new parameter must go before it.
  enum { kGain, kMode, kProgram, kLevel, kNumParams };
  // Registers each parameter's range and start value, hands the editor the caller's resource table
  // by address and stores how to make the graphics and lay them out; both callers keep that table
  // alive until WritePicture has rendered.
  PicturePlugin(const fwk::ResourceTable& resources, int w, int h, std::function<void(IGraphics*)> layout)
      : IPlugVST2(InstanceInfo(), MakeConfig(w, h)) {
    GetParam(kGain)->InitDouble("Gain", 0.65, 0.0, 1.0, 0.001);
    // Start index 1 selects the second entry, Square, which is what the Mode caption shows.
    GetParam(kMode)->InitEnum("Mode", 1, {"Saw", "Square", "Triangle"});
    GetParam(kProgram)->InitInt("Program", 12, 0, 49);
    // Level runs 0 to 100 in steps of 0.1 with a "%" label; its start value 0.4 is out of 100, not
    // a normalized value.
    GetParam(kLevel)->InitDouble("Level", 0.4, 0.0, 100.0, 0.1, "%");
    SetResources(&resources);
    // Captures w and h by value so the graphics match plugWidth and plugHeight from MakeConfig.
    mMakeGraphicsFunc = [this, w, h] { return MakeGraphics(*this, w, h); };
    mLayoutFunc = std::move(layout);
  }

 private:
  // Static because it runs in the base-class initializer, before the plug-in object exists; only
  // the parameter count, the UI flag and the size are set, and the rest keep Config's defaults.
  static Config MakeConfig(int w, int h) {
    Config c;
    c.nParams = kNumParams;
    c.plugHasUI = true;
    c.plugWidth = w;
    c.plugHeight = h;
    return c;
  }
};

// Builds a throwaway plug-in around the layout, opens a headless editor, lets the optional hook
// act on the opened graphics, renders one frame and saves it as an RGBA PNG. It returns false,
// after printing why, if the editor does not open, the render fails, the editor reports any error
// or the file cannot be written.
bool WritePicture(const fwk::ResourceTable& resources, int w, int h, std::function<void(IGraphics*)> layout,
                  const std::string& path, const std::function<void(IGraphics&)>& before = nullptr) {
  PicturePlugin plug(resources, w, h, std::move(layout));
  auto editor = fwk::MakeHeadlessEditor(plug);
  if (!editor->Open()) {
    std::fprintf(stderr, "fwk_doc_pictures: the editor for %s did not open\n", path.c_str());
    return false;
  }
  // Runs after Open, so the controls the layout attached, and their tags, already exist for the
  // hook to address.
  if (before) before(*editor->Graphics());
  std::vector<uint8_t> rgba;
  int pw = 0, ph = 0;
  const bool rendered = editor->Render(rgba, pw, ph, true);
  // The errors are copied out before Close, so they come from the editor that rendered; they are
  // printed even when rendering itself failed.
  const std::vector<std::string> errors = editor->Errors();
  editor->Close();
  for (const std::string& e : errors) std::fprintf(stderr, "fwk_doc_pictures: %s: %s\n", path.c_str(), e.c_str());
  // An editor error fails the picture even if a frame was rendered, so a picture drawn with, say,
  // a missing bitmap is never written.
  if (!rendered || !errors.empty()) return false;
  // A global stb setting: 9 is the highest zlib level, trading write time for smaller files.
  stbi_write_png_compression_level = 9;
  // Four bytes per pixel with rows packed back to back, so the row stride is pw * 4; 754 pixels
  // wide gives 3016 bytes per row.
  if (!stbi_write_png(path.c_str(), pw, ph, 4, rgba.data(), pw * 4)) {
    std::fprintf(stderr, "fwk_doc_pictures: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s (%d x %d)\n", path.c_str(), pw, ph);
  return true;
}

// Entries of several tables under their own names (the first of a name wins).
struct MergedTable {
  std::vector<fwk::EmbeddedResource> items;
  fwk::ResourceTable table;
  // Copies each named entry found in t and skips names t lacks. The table points into items'
  // storage, and push_back may move that storage, so table is rebuilt after every Add and a table
  // taken before an Add must not be used.
  void Add(const fwk::ResourceTable& t, const std::vector<std::string>& names) {
    for (const std::string& n : names)
      if (const fwk::EmbeddedResource* r = t.Find(n.c_str())) items.push_back(*r);
    table = fwk::ResourceTable{items.data(), items.size()};
  }
};

// Walks every bitmap of the product and keeps the first whose file name matches; returns null when
// none does.
const Bitmap* ArtEntry(const char* product, const char* file) {
  const Bitmap* found = nullptr;
  fwk::art::ForEachBitmap(*fwk::art::FindProduct(product), [&](const Bitmap& b, const fwk::art::Product&) {
    if (!found && std::string(b.file) == file) found = &b;
  });
  return found;
}

// Loads the file with the frame count and strip direction the artwork list gives; a file the list
// lacks loads as one frame with the horizontal flag off.
IBitmap Load(IGraphics* g, const char* product, const char* file) {
  const Bitmap* b = ArtEntry(product, file);
  return g->LoadBitmap(file, b ? b->frames : 1, b && b->strip == fwk::art::Strip::Horizontal);
}

// ---- stock-controls.png -------------------------------------------------------

const IColor kPage(255, 52, 54, 60);
// Cards are a shade lighter than the page; kInk is for titles and kDim for the smaller notes.
const IColor kCard(255, 70, 73, 80);
const IColor kInk(255, 235, 235, 235);
const IColor kDim(255, 170, 175, 185);

// A labelled card: the class name above the area where the control goes.
IRECT Card(IGraphics* g, float x, float y, float w, float h, const char* name, const char* note = "") {
  // The card's panel is attached before its labels and before whatever the caller puts in the
  // returned area, so it lies beneath them.
  g->AttachControl(new IPanelControl(IRECT(x, y, x + w, y + h), kCard));
  g->AttachControl(
      new ITextControl(IRECT(x + 6, y + 4, x + w - 6, y + 20), name, IText(13, kInk, "Roboto-Regular", EAlign::Near)));
  if (*note)
    g->AttachControl(new ITextControl(IRECT(x + 6, y + h - 18, x + w - 6, y + h - 4), note,
                                      IText(11, kDim, "Roboto-Regular", EAlign::Near)));
  // The area starts under the name and stops above the note, or 6 pixels above the bottom without
  // one: Card(g, 12, 40, 170, 134, ..., note) returns IRECT(18, 62, 176, 154).
  return IRECT(x + 6, y + 22, x + w - 6, y + h - (*note ? 20 : 6));
}

void StockControls(IGraphics* g) {
  // Both fonts are loaded before any text control names them; "Calibri" is the name the text
  // controls use for calibri.ttf.
  g->LoadFont("Roboto-Regular", "Roboto-Regular.ttf");
  g->LoadFont("Calibri", "calibri.ttf");
  g->AttachPanelBackground(kPage);
  g->AttachControl(new ITextControl(IRECT(12, 8, 700, 32), "Stock controls, drawn by the headless editor",
                                    IText(17, kInk, "Roboto-Regular", EAlign::Near)));

  // Row 1
  IRECT r = Card(g, 12, 40, 170, 134, "IPanelControl", "a filled rectangle");
  g->AttachControl(new IPanelControl(r.GetPadded(-10), IColor(255, 255, 150, 60), true));

  r = Card(g, 192, 40, 190, 134, "IBitmapControl", "fwk.png (shared)");
  g->AttachControl(new IBitmapControl(r.L + 7, r.T + 2, Load(g, "veradon", "fwk.png")));

  r = Card(g, 392, 40, 170, 134, "IBKnobControl", "knob32.png (Quobric), 33 frames");
  // Three unbound knobs set to 0.1, 0.5 and 0.9 show three different frames of the same strip side
  // by side.
  for (int i = 0; i < 3; ++i) {
    IControl* k = g->AttachControl(
        new IBKnobControl(r.L + 10 + i * 52, r.T + 14, Load(g, "quobric", "knob32.png"), kNoParameter));
    k->SetValue(0.1 + 0.4 * i);
  }

  r = Card(g, 572, 40, 170, 134, "IBSliderControl", "FaderRed.png on faderbg.png");
  // Each fader background is attached before its handle so the handle is drawn over it; the first
  // handle follows Gain's start value, the second is unbound and set to 0.15.
  g->AttachControl(new IBitmapControl(r.L + 20, r.T + 2, Load(g, "veradon", "faderbg.png")));
  g->AttachControl(
      new IBSliderControl(r.L + 22, r.T + 2, 90, PicturePlugin::kGain, Load(g, "veradon", "FaderRed.png")));
  g->AttachControl(new IBitmapControl(r.L + 90, r.T + 2, Load(g, "veradon", "faderbg.png")));
  IControl* s2 =
      g->AttachControl(new IBSliderControl(r.L + 92, r.T + 2, 90, kNoParameter, Load(g, "veradon", "FaderCyan.png")));
  s2->SetValue(0.15);

  // Row 2
  r = Card(g, 12, 184, 170, 110, "IBSwitchControl", "tt.png, switch5.png (Veradon)");
  // tt.png at 0 and at 1 shows its two end states next to each other; switch5.png at 0.5 shows one
  // of its inner frames.
  IControl* sw = g->AttachControl(new IBSwitchControl(r.L + 10, r.T + 10, Load(g, "veradon", "tt.png")));
  sw->SetValue(0.0);
  sw = g->AttachControl(new IBSwitchControl(r.L + 40, r.T + 10, Load(g, "veradon", "tt.png")));
  sw->SetValue(1.0);
  sw = g->AttachControl(new IBSwitchControl(r.L + 80, r.T + 10, Load(g, "veradon", "switch5.png")));
  sw->SetValue(0.5);

  r = Card(g, 192, 184, 190, 110, "IBButtonControl", "main.png, save.png (shared)");
  g->AttachControl(new IBButtonControl(r.L + 4, r.T + 10, Load(g, "veradon", "main.png")));
  g->AttachControl(new IBButtonControl(r.L + 4, r.T + 44, Load(g, "veradon", "save.png")));
  IControl* lit = g->AttachControl(new IBButtonControl(r.L + 80, r.T + 10, Load(g, "veradon", "add.png")));
  lit->SetValue(1.0);  // shown pressed

  r = Card(g, 392, 184, 170, 110, "ITextControl", "Roboto and Carlito (calibri.ttf)");
  // No font name, so this line uses IText's default font; the next one uses Calibri on a dark
  // background given as the last argument.
  g->AttachControl(new ITextControl(IRECT(r.L, r.T + 4, r.R, r.T + 30), "Veradon", IText(22, kInk)));
  g->AttachControl(new ITextControl(IRECT(r.L, r.T + 34, r.R, r.T + 58), "Quobric Halvorn",
                                    IText(18, IColor(255, 255, 176, 64), "Calibri"), IColor(255, 30, 30, 34)));

  r = Card(g, 572, 184, 170, 110, "ICaptionControl", "click: menu or text entry");
  // Captions show each bound parameter's value as text, so the picture shows Mode's start entry
  // and Level's value with its "%" label.
  g->AttachControl(new ICaptionControl(IRECT(r.L + 4, r.T + 6, r.R - 4, r.T + 28), PicturePlugin::kMode,
                                       IText(14, kInk), IColor(255, 30, 30, 34)));
  g->AttachControl(new ICaptionControl(IRECT(r.L + 4, r.T + 36, r.R - 4, r.T + 58), PicturePlugin::kLevel,
                                       IText(14, IColor(255, 90, 230, 110)), IColor(255, 30, 30, 34)));

  // Row 3
  r = Card(g, 12, 304, 270, 170, "IVSliderControl", "vector slider with label and value");
  g->AttachControl(new IVSliderControl(IRECT(r.L + 10, r.T, r.L + 80, r.B), PicturePlugin::kGain, "Gain"));
  g->AttachControl(new IVSliderControl(IRECT(r.L + 90, r.T, r.L + 160, r.B), PicturePlugin::kLevel, "Level"));
  // Program gets a horizontal slider in the middle of the card, beside the two vertical ones that
  // fill its height.
  g->AttachControl(new IVSliderControl(IRECT(r.L + 170, r.T + 40, r.R - 4, r.T + 100), PicturePlugin::kProgram,
                                       "Program", DEFAULT_STYLE, false, EDirection::Horizontal));

  r = Card(g, 292, 304, 450, 170, "IRTTextControl", "values sent by the plug-in (float, MIDI bytes)");
  // Tags 101 and 102 let the hook in StockControlsPicture send these controls their values; given
  // the float -6.5 this one reads "Level -6.5 dB".
  g->AttachControl(
      new IRTTextControl<float>(IRECT(r.L, r.T + 6, r.R, r.T + 40), "Level %.1f dB", ", ", "", IText(20, kInk)), 101);
  g->AttachControl(new IRTTextControl<IMidiMsg>(IRECT(r.L, r.T + 50, r.R, r.T + 84), "", " ", "", IText(16, kDim)),
                   102);

  // Row 4
  r = Card(g, 12, 484, 730, 130, "IVKeyboardControl", "notes 48 to 84; three keys lit by incoming notes");
  // SetKeyPressed takes the key's index from the lowest note, not the MIDI note, so notes 48, 55
  // and 64 light keys 0, 7 and 16.
  auto* kb = static_cast<IVKeyboardControl*>(g->AttachControl(new IVKeyboardControl(r, 48, 84)));
  for (int note : {48, 55, 64}) kb->SetKeyPressed(note - 48, true);
}

// One plug-in takes one table, so the Veradon files this picture uses and Quobric's knob strip are
// merged into one. The size fits the card grid: the last column ends at 572 + 170 = 742 and the
// keyboard card at 484 + 130 = 614, each plus the 12-pixel margin.
bool StockControlsPicture(const std::string& dir) {
  MergedTable t;
  t.Add(VeradonResources(), {"fwk.png", "faderbg.png", "FaderRed.png", "FaderCyan.png", "tt.png", "switch5.png",
                             "main.png", "add.png", "save.png", "Roboto-Regular.ttf", "calibri.ttf"});
  t.Add(QuobricResources(), {"knob32.png"});
  return WritePicture(t.table, 754, 626, StockControls, dir + "/stock-controls.png", [](IGraphics& g) {
    const float level = -6.5f;
    // Sent after the editor opens so the real-time text controls show values: a float to tag 101
    // and a MIDI control change (status 0xB0, controller 74, value 100) to tag 102, each with its
    // size in bytes.
    g.DeliverControlMsg(101, 0, sizeof(level), &level);
    const IMidiMsg m(0, 0xB0, 74, 100);
    g.DeliverControlMsg(102, 0, sizeof(m), &m);
  });
}

// ---- artwork sheets -------------------------------------------------------------

constexpr int kSheetW = 1000, kMargin = 12, kGap = 18, kFrameGap = 3, kLabelH = 30;

struct Placed {
  const Bitmap* art;
  float x, y;  // top-left of the block (label first)
  int cols;
};

struct Sheet {
  std::vector<Placed> items;
  int height = 0;
};

// Shelf layout of the bitmaps' blocks: label, then the frames in a grid.
Sheet LayOut(const std::vector<const Bitmap*>& bitmaps, float top) {
  // Shelf packing: blocks go left to right and a new shelf starts when a block would pass the
  // right margin, unless it is the first on its shelf, which is placed even if wider; each shelf
  // is as tall as its tallest block.
  Sheet s;
  float x = kMargin, y = top, rowH = 0;
  const int usable = kSheetW - 2 * kMargin;
  for (const Bitmap* b : bitmaps) {
    // The editor cuts W / N (or H / N) pixels per frame.
    const int fw = b->strip == fwk::art::Strip::Horizontal ? b->Width() / b->frames : b->Width();
    const int fh = b->strip == fwk::art::Strip::Horizontal ? b->Height() : b->Height() / b->frames;
    // As many frames per row as fit the usable 976 pixels, never more than there are frames and at
    // least one: 33 frames 32 wide give (976 + 3) / 35 = 27 columns, so 2 rows.
    const int cols = std::max(1, std::min<int>(b->frames, (usable + kFrameGap) / (fw + kFrameGap)));
    const int rows = (b->frames + cols - 1) / cols;
    // A block is at least 150 pixels wide so its file name and description have room even beside a
    // narrow bitmap; the height adds the 30-pixel label above the frame rows.
    const float w = std::max<float>(cols * (fw + kFrameGap) - kFrameGap, 150.f);
    const float h = kLabelH + rows * (fh + kFrameGap) - kFrameGap;
    if (x > kMargin && x + w > kSheetW - kMargin) {
      x = kMargin;
      y += rowH + kGap;
      rowH = 0;
    }
    s.items.push_back(Placed{b, x, y, cols});
    x += w + kGap;
    rowH = std::max(rowH, h);
  }
  // Truncated to whole pixels; the sheet ends kMargin below the tallest block of the last shelf.
  s.height = static_cast<int>(y + rowH + kMargin);
  return s;
}

// One frame gives "W x H"; several give, for example, "W x H, 5 frames stacked", with " + spare"
// added when the bitmap has trailing set.
std::string Describe(const Bitmap& b) {
  char buf[128];
  if (b.frames == 1)
    std::snprintf(buf, sizeof(buf), "%d x %d", b.Width(), b.Height());
  else
    std::snprintf(buf, sizeof(buf), "%d x %d, %d frames %s%s", b.Width(), b.Height(), b.frames,
                  b.strip == fwk::art::Strip::Horizontal ? "side by side" : "stacked", b.trailing ? " + spare" : "");
  return buf;
}

bool ArtworkSheet(const fwk::ResourceTable& resources, const char* title, const std::vector<const Bitmap*>& bitmaps,
                  const std::string& path) {
  // The layout is computed before the editor exists because its height sizes the window; 44 leaves
  // room for the title drawn at 8 to 34.
  const Sheet sheet = LayOut(bitmaps, 44);
  // Captures sheet and title by reference, which holds because the plug-in and its editor live
  // only inside the WritePicture call below.
  auto layout = [&](IGraphics* g) {
    g->LoadFont("Roboto-Regular", "Roboto-Regular.ttf");
    g->AttachPanelBackground(kPage);
    g->AttachControl(new ITextControl(IRECT(kMargin, 8, kSheetW - kMargin, 34), title,
                                      IText(17, kInk, "Roboto-Regular", EAlign::Near)));
    for (const Placed& p : sheet.items) {
      const Bitmap& b = *p.art;
      g->AttachControl(new ITextControl(IRECT(p.x, p.y, p.x + 400, p.y + 15), b.file,
                                        IText(13, kInk, "Roboto-Regular", EAlign::Near)));
      g->AttachControl(new ITextControl(IRECT(p.x, p.y + 14, p.x + 400, p.y + 27), Describe(b).c_str(),
                                        IText(11, kDim, "Roboto-Regular", EAlign::Near)));
      // Loaded with the same frame count and strip direction the editor uses, so FW and FH give
      // the cut frame size that places the frames.
      const IBitmap bmp = g->LoadBitmap(b.file, b.frames, b.strip == fwk::art::Strip::Horizontal);
      for (int f = 0; f < b.frames; ++f) {
        // Frame f goes to column f % cols and row f / cols: with 27 columns, frame 28 sits second
        // in the second row.
        const float fx = p.x + static_cast<float>((f % p.cols) * (bmp.FW() + kFrameGap));
        const float fy = p.y + kLabelH + static_cast<float>((f / p.cols) * (bmp.FH() + kFrameGap));
        IControl* c = g->AttachControl(new IBitmapControl(fx, fy, bmp));
        // Values spread evenly from 0 to 1 so each control picks its own frame: with 5 frames, f =
        // 2 gets 0.5, the third frame.
        c->SetValue(b.frames > 1 ? static_cast<double>(f) / (b.frames - 1) : 0.0);
      }
    }
  };
  return WritePicture(resources, kSheetW, sheet.height, layout, path);
}

// Bitmaps of this size and larger go on the product's pages sheet.
bool IsPage(const Bitmap& b) { return b.Width() * b.Height() >= 60000; }

// Per product, its own bitmaps are split by IsPage into a pages sheet and a controls sheet; the
// shared bitmaps get one sheet drawn with Veradon's table, so those files must be found there. ok
// &= lets every sheet be tried after a failure.
bool ArtworkPictures(const std::string& dir) {
  struct P {
    const char* name;
    const char* title;
    const fwk::ResourceTable& table;
  };
  const P products[] = {{"veradon", "Veradon", VeradonResources()},
                        {"quobric", "Quobric", QuobricResources()},
                        {"halvorn", "Halvorn", HalvornResources()}};
  bool ok = true;
  for (const P& p : products) {
    const fwk::art::Product& product = *fwk::art::FindProduct(p.name);
    std::vector<const Bitmap*> pages, controls;
    for (std::size_t i = 0; i < product.ownCount; ++i)
      (IsPage(product.own[i]) ? pages : controls).push_back(&product.own[i]);
    ok &= ArtworkSheet(p.table, (std::string(p.title) + ": backgrounds and pages (own bitmaps)").c_str(), pages,
                       dir + "/artwork-" + p.name + "-pages.png");
    ok &= ArtworkSheet(p.table, (std::string(p.title) + ": controls (own bitmaps)").c_str(), controls,
                       dir + "/artwork-" + p.name + "-controls.png");
  }
  std::vector<const Bitmap*> shared;
  for (const Bitmap& b : fwk::art::kSharedBitmaps) shared.push_back(&b);
  ok &= ArtworkSheet(VeradonResources(), "Shared by all three products", shared, dir + "/artwork-shared.png");
  return ok;
}

}  // namespace

// Exit code 2 for a wrong argument count, 1 if any picture failed, 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fwk_doc_pictures OUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  // A plain & so the artwork sheets are still drawn when the stock-controls picture fails.
  const bool ok = StockControlsPicture(dir) & ArtworkPictures(dir);
  return ok ? 0 : 1;
}
