/*
 * Builds what the graphics tests share: a VST2 test plug-in with four parameters whose layout hook
 * forwards to the static sLayout, an in-memory resource table, and the EditorFixture helpers. The
 * table holds generated PNG strips, a solid background, a non-PNG file and two system fonts.
 * TestResources builds its store on first call and never frees it, so the table's pointers stay
 * valid for every plug-in. EditorFixture::Open sets sLayout before the host is made and the editor
 * opened; TearDown releases the editor, then the host, then clears sLayout.
 */
#include "tests/graphics/GraphicsTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/headless/PngWriter.h"

namespace gfxtest {

std::function<void(IGraphics*)> TestPlugin::sLayout;

// Frames count from 1, so frame 1 takes the first colour and frame 7 wraps back to it. IColor
// takes alpha first.
IColor FrameColor(int frame) {
  static const IColor colors[] = {IColor(255, 255, 0, 0),   IColor(255, 0, 255, 0),   IColor(255, 0, 0, 255),
                                  IColor(255, 255, 255, 0), IColor(255, 0, 255, 255), IColor(255, 255, 0, 255)};
  return colors[(frame - 1) % 6];
}

namespace {

Config MakeTestConfig() {
  Config c;
  c.nParams = kNumParams;
  c.pluginName = "GraphicsTest";
  c.mfrName = "Fennelwick";
  c.uniqueID = 0x47667854;
  c.plugHasUI = true;
  c.plugWidth = kWidth;
  c.plugHeight = kHeight;
  return c;
}

// A strip of n frames of fw x fh, frame f filled with FrameColor(f).
std::vector<uint8_t> Strip(int n, int fw, int fh, bool horizontal) {
  // Frames run along x when horizontal. Strip(5, 20, 20, false) is 20 x 100, and row 45 falls in
  // frame 45 / 20 + 1 = 3. Alpha is always opaque.
  const int w = horizontal ? fw * n : fw;
  const int h = horizontal ? fh : fh * n;
  std::vector<uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const IColor c = FrameColor(1 + (horizontal ? x / fw : y / fh));
      uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
      p[0] = static_cast<uint8_t>(c.R);
      p[1] = static_cast<uint8_t>(c.G);
      p[2] = static_cast<uint8_t>(c.B);
      p[3] = 255;
    }
  return fwk::EncodePng(rgba.data(), w, h);
}

std::vector<uint8_t> Solid(int w, int h, const IColor& c) {
  std::vector<uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = static_cast<uint8_t>(c.R);
    rgba[i + 1] = static_cast<uint8_t>(c.G);
    rgba[i + 2] = static_cast<uint8_t>(c.B);
    rgba[i + 3] = static_cast<uint8_t>(c.A);
  }
  return fwk::EncodePng(rgba.data(), w, h);
}

std::vector<uint8_t> ReadFile(const char* path) {
  std::ifstream f(path, std::ios::binary);
  // A file that cannot be opened yields an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// items point at the names and bytes in files, and table points at items, so none may change once
// the table is built.
struct Store {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  std::vector<fwk::EmbeddedResource> items;
  fwk::ResourceTable table;
};

}  // namespace

const fwk::ResourceTable& TestResources() {
  static Store* store = [] {
    auto* s = new Store();
    s->files.emplace_back("knob.png", Strip(5, 20, 20, false));
    s->files.emplace_back("hknob.png", Strip(5, 20, 20, true));
    s->files.emplace_back("switch1.png", Strip(1, 20, 10, false));
    s->files.emplace_back("switch2.png", Strip(2, 20, 10, false));
    s->files.emplace_back("switch3.png", Strip(3, 20, 10, false));
    s->files.emplace_back("button.png", Strip(2, 30, 12, false));
    s->files.emplace_back("handle.png", Strip(1, 10, 10, false));
    s->files.emplace_back("bg.png", Solid(kWidth, kHeight, kBgColor));
    s->files.emplace_back("broken.png", std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    s->files.emplace_back("Roboto-Regular.ttf",
                          ReadFile("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"));
    s->files.emplace_back("calibri.ttf", ReadFile("/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf"));
    // Entries are made only after every file is added, because adding a file may reallocate files
    // and move the strings and vectors the entries point into.
    for (auto& f : s->files)
      s->items.push_back(fwk::EmbeddedResource{f.first.c_str(), f.second.data(), f.second.size()});
    s->table.items = s->items.data();
    s->table.count = s->items.size();
    return s;
  }();
  return store->table;
}

TestPlugin::TestPlugin(const InstanceInfo& info) : IPlugVST2(info, MakeTestConfig()) {
  GetParam(kGain)->InitDouble("Gain", 0.5, 0.0, 1.0, 0.001);
  GetParam(kMode)->InitEnum("Mode", 0, {"Alpha", "Beta", "Gamma"});
  GetParam(kProgram)->InitInt("Program", 0, 0, 49);
  GetParam(kLink)->InitBool("Link", false);
  SetResources(&TestResources());
  mMakeGraphicsFunc = [this] { return MakeGraphics(*this, kWidth, kHeight, 60, 1.f); };
  mMakeEditorDriverFunc = [this]() -> std::unique_ptr<IEditorDriver> { return fwk::MakeHeadlessEditor(*this); };
  // sLayout is read at each editor opening, not copied here, so a test sets it before opening.
  mLayoutFunc = [](IGraphics* g) {
    if (sLayout) sLayout(g);
  };
}

void EditorFixture::Open(std::function<void(IGraphics*)> layout) {
  TestPlugin::sLayout = std::move(layout);
  host = TestHost::Make<TestPlugin>();
  ASSERT_TRUE(host);
  host->Open();
  // Parameter changes and MIDI from setup are cleared so tests see only their own. The automation
  // from opening is taken and dropped at the end.
  Plug().paramChanges.clear();
  Plug().processed.clear();
  ASSERT_EQ(host->Dispatch(vst2::effEditOpen), 1);
  editor = fwk::MakeHeadlessEditor(host->Base());
  ASSERT_TRUE(editor->IsOpen());
  host->TakeAutomation();
}

void EditorFixture::TearDown() {
  // The driver was made from the host's plug-in, so it is released first.
  editor.reset();
  host.reset();
  TestPlugin::sLayout = nullptr;
}

IColor EditorFixture::PixelAt(int x, int y, bool full) {
  // A failed render, or a point outside the image, gives transparent black. Bytes are RGBA, row
  // after row: (2, 1) at width 300 starts at (300 + 2) * 4 = 1208. p[3] comes first because IColor
  // takes alpha first.
  if (!editor->Render(pixels, pixelsW, pixelsH, full)) return IColor(0, 0, 0, 0);
  if (x < 0 || y < 0 || x >= pixelsW || y >= pixelsH) return IColor(0, 0, 0, 0);
  const uint8_t* p = &pixels[static_cast<std::size_t>((y * pixelsW + x) * 4)];
  return IColor(p[3], p[0], p[1], p[2]);
}

std::vector<IMidiMsg> EditorFixture::TakeEditorMidi() {
  // Processing delivers the editor's queued MIDI through ProcessMidiMsg. Clearing before and after
  // leaves only the messages from this pass.
  Plug().processed.clear();
  host->Process();
  std::vector<IMidiMsg> out = Plug().processed;
  Plug().processed.clear();
  return out;
}

::testing::AssertionResult Near(const IColor& a, const IColor& b, int tolerance) {
  // Each channel is compared on its own. The failure message prints both colours as (A, R, G, B).
  if (std::abs(a.A - b.A) <= tolerance && std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance &&
      std::abs(a.B - b.B) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.A << "," << a.R << "," << a.G << "," << a.B << ") vs (" << b.A << ","
                                       << b.R << "," << b.G << "," << b.B << ")";
}

}  // namespace gfxtest
