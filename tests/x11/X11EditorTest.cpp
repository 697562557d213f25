// Each product's editor in a Linux host's X11 window, on a virtual display of
// the test's own: the product's .so is loaded as a DAW loads it, its editor
// opened into the host's window, driven with real X events, and checked
// against the headless rendering of the same product linked into this test
// (which also tells where its controls lie).
#include <dirent.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/IControl.h"
#include "framework/graphics/IGraphics.h"
#include "framework/headless/HeadlessEditor.h"
#include "framework/headless/PngWriter.h"
#include "tests/products/ProductTable.h"
#include "tests/x11/X11TestHost.h"

namespace x11test {
namespace {

const char kPluginDir[] = FWK_PLUGIN_DIR;

class DisplayEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { gWhyNot = VirtualDisplay::Start(); }
  void TearDown() override { VirtualDisplay::Stop(); }
  static std::string gWhyNot;
};
std::string DisplayEnvironment::gWhyNot;

const auto* const kDisplay = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

std::string PluginPath(const std::string& product) { return std::string(kPluginDir) + "/" + product + ".so"; }

// What the test needs to know of a product's panel, from the product linked
// into this test and drawn headless: the picture, and where the controls are.
struct PanelFacts {
  bool hasEditor = false;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  IRECT keyboardToggle;
  // A knob or slider that follows a control change, and the change's number.
  int ccParam = -1;
  int ccNumber = -1;
  IRECT ccControl;
  double ccValue = 0.0;
};

PanelFacts HeadlessFacts(const ProductCase& product) {
  PanelFacts f;
  std::unique_ptr<TestHost> host = product.make();
  host->Open();
  if (!host->Base().HasUI()) return f;
  auto editor = fwk::MakeHeadlessEditor(host->Base());
  if (!editor->Open()) return f;
  f.hasEditor = true;
  editor->Tick(3);
  editor->Render(f.rgba, f.width, f.height, true);
  IGraphics* g = editor->Graphics();
  if (IControl* toggle = g->GetControlWithTag(kCtrlTagKeyboardToggle)) f.keyboardToggle = toggle->GetRECT();
  // The first knob or slider of a control-change parameter that follows
  // the instrument's control change on the headless panel.
  const ProductDefinition& def = *product.def;
  for (int i = 0; i < def.numParams && f.ccParam < 0; ++i) {
    const ParamDef& p = def.params[i];
    if (p.midiKind != kMidiKindCC || p.midiNumber < 0 || p.midiNumber > 119) continue;
    if (p.kind != ParamKind::Double && p.kind != ParamKind::Int) continue;
    IControl* control = nullptr;
    g->ForControlWithParam(i, [&](IControl& c) {
      // Shown, big enough to see it move, and within the window (the
      // bottom strip lies below it until shown).
      const IRECT& r = c.GetRECT();
      if (!control && !c.IsHidden() && r.W() >= 16 && r.H() >= 16 && r.L >= 0.f && r.T >= 0.f &&
          r.R <= float(f.width) && r.B <= float(f.height))
        control = &c;
    });
    if (!control) continue;
    const double value = control->GetValue();
    host->Receive(IMidiMsg(0, 0xB0, static_cast<uint8_t>(p.midiNumber), value < 0.5 ? 127 : 0));
    editor->Tick(1);
    if (control->GetValue() == value) continue;
    f.ccParam = i;
    f.ccNumber = p.midiNumber;
    f.ccControl = control->GetRECT();
    f.ccValue = value;
  }
  editor->Close();
  return f;
}

// The share of pixels (of the area r, or of the whole window) whose channels
// differ by more than a rounding step.
double DifferingShare(const std::vector<uint8_t>& rgb, const std::vector<uint8_t>& rgba, int w, int h,
                      const IRECT* r = nullptr) {
  const int x0 = r ? int(r->L) : 0, y0 = r ? int(r->T) : 0;
  const int x1 = r ? int(r->R) : w, y1 = r ? int(r->B) : h;
  long differ = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
      ++all;
      for (int c = 0; c < 3; ++c) {
        if (std::abs(int(rgb[i * 3 + c]) - int(rgba[i * 4 + c])) > 2) {
          ++differ;
          break;
        }
      }
    }
  }
  return all ? static_cast<double>(differ) / static_cast<double>(all) : 1.0;
}

// Runs the host's loop for up to 3 s until the window shows the headless
// rendering. Leaves the last grab in rgb (gw x gh) and returns the share of
// its pixels that still differ.
double AwaitHeadlessPicture(X11TestHost& host, Window editor, const PanelFacts& facts, std::vector<uint8_t>& rgb,
                            int& gw, int& gh) {
  double share = 1.0;
  host.RunLoop(3000, [&] {
    if (!host.Grab(editor, rgb, gw, gh) || gw != facts.width || gh != facts.height) return false;
    share = DifferingShare(rgb, facts.rgba, gw, gh);
    return share < 0.001;
  });
  return share;
}

std::vector<uint8_t> Region(const std::vector<uint8_t>& rgb, int w, const IRECT& r) {
  std::vector<uint8_t> out;
  for (int y = int(r.T); y < int(r.B); ++y)
    for (int x = int(r.L); x < int(r.R); ++x)
      for (int c = 0; c < 3; ++c) out.push_back(rgb[(std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3 + c]);
  return out;
}

class X11Editor : public ::testing::TestWithParam<ProductCase> {
 protected:
  void SetUp() override {
    if (!DisplayEnvironment::gWhyNot.empty()) GTEST_SKIP() << DisplayEnvironment::gWhyNot;
  }
};

TEST_P(X11Editor, ShowsThePanelTakesClicksResizesAndFollowsMidiWithoutIdleCalls) {
  const ProductCase& product = GetParam();
  const PanelFacts facts = HeadlessFacts(product);
  if (!facts.hasEditor) GTEST_SKIP() << product.name << " has no panel yet";

  X11TestHost host(PluginPath(product.name), X11TestHost::Loop::kGLib);
  ASSERT_TRUE(host.Loaded()) << host.Error();
  ASSERT_TRUE(host.HasEditor());
  int w = 0, h = 0;
  ASSERT_TRUE(host.EditorRect(w, h));
  EXPECT_EQ(w, facts.width);
  EXPECT_EQ(h, facts.height);
  ASSERT_TRUE(host.OpenEditor());

  // A child window of the editor's size appears in the host's window.
  std::vector<Window> children;
  host.RunLoop(3000, [&] {
    children = host.Children();
    int cw = 0, ch = 0;
    bool viewable = false;
    return children.size() == 1 && host.WindowSize(children[0], cw, ch, &viewable) && viewable;
  });
  ASSERT_EQ(children.size(), 1u);
  const Window editor = children[0];
  int cw = 0, ch = 0;
  bool viewable = false;
  ASSERT_TRUE(host.WindowSize(editor, cw, ch, &viewable));
  EXPECT_TRUE(viewable);
  EXPECT_EQ(cw, w);
  EXPECT_EQ(ch, h);

  // It shows the panel: the pixels on screen are the headless rendering's.
  std::vector<uint8_t> rgb;
  int gw = 0, gh = 0;
  const double share = AwaitHeadlessPicture(host, editor, facts, rgb, gw, gh);
  EXPECT_LT(share, 0.001) << product.name << ": the window does not show the headless panel";

  // A control change from the instrument moves its control on screen, with
  // no idle call from the host: the editor's events and timer run in the
  // host's GLib loop.
  ASSERT_GE(facts.ccParam, 0) << product.name << ": no knob follows a control change";
  const std::vector<uint8_t> before = Region(rgb, gw, facts.ccControl);
  host.ReceiveMidi(0xB0, static_cast<uint8_t>(facts.ccNumber), facts.ccValue < 0.5 ? 127 : 0);
  const bool moved = host.RunLoop(3000, [&] {
    return host.Grab(editor, rgb, gw, gh) && gw == facts.width && Region(rgb, gw, facts.ccControl) != before;
  });
  EXPECT_TRUE(moved) << product.name << ": the control of parameter " << facts.ccParam << " did not move";
  EXPECT_EQ(host.IdleCalls(), 0);

  // A real click on the keyboard toggle: the panel grows, asks the host for
  // the new size, and its window takes it.
  ASSERT_GT(facts.keyboardToggle.W(), 0.f);
  host.Click(editor, int(facts.keyboardToggle.MW()), int(facts.keyboardToggle.MH()));
  const bool resized = host.RunLoop(3000, [&] {
    return !host.SizeRequests().empty() && host.WindowSize(editor, cw, ch) && cw == host.SizeRequests().back().first &&
           ch == host.SizeRequests().back().second;
  });
  ASSERT_TRUE(resized) << product.name << ": no resize after clicking the keyboard toggle";
  EXPECT_EQ(cw, w);
  EXPECT_NE(ch, h);
  int hw = 0, hh = 0;
  ASSERT_TRUE(host.WindowSize(host.HostWindow(), hw, hh));
  EXPECT_EQ(hw, cw);
  EXPECT_EQ(hh, ch);
  EXPECT_EQ(host.IdleCalls(), 0);

  // FWK_X11_PICTURES=<folder> keeps what the window shows now, for the docs.
  if (const char* pictures = std::getenv("FWK_X11_PICTURES")) {
    host.RunLoop(200);
    if (host.Grab(editor, rgb, gw, gh)) {
      std::vector<uint8_t> rgba;
      for (std::size_t i = 0; i < rgb.size(); i += 3) rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
      fwk::WritePng(std::string(pictures) + "/" + product.name + "-x11.png", rgba.data(), gw, gh);
    }
  }

  host.CloseEditor();
  host.RunLoop(50);
  EXPECT_TRUE(host.Children().empty()) << "the editor's window outlives the editor";
}

INSTANTIATE_TEST_SUITE_P(Products, X11Editor, ::testing::ValuesIn(Products()),
                         [](const ::testing::TestParamInfo<ProductCase>& info) {
                           return std::string(info.param.name);
                         });

// The first product that has a panel, with its facts.
const ProductCase* FirstWithPanel(PanelFacts& facts) {
  for (const ProductCase& p : Products()) {
    facts = HeadlessFacts(p);
    if (facts.hasEditor) return &p;
  }
  return nullptr;
}

class X11EditorLife : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!DisplayEnvironment::gWhyNot.empty()) GTEST_SKIP() << DisplayEnvironment::gWhyNot;
    product = FirstWithPanel(facts);
    if (!product) GTEST_SKIP() << "no product has a panel";
  }
  const ProductCase* product = nullptr;
  PanelFacts facts;
};

// Hosts that run no GLib loop send idle calls; those alone draw the panel and
// bring the instrument's changes to it.
TEST_F(X11EditorLife, HostWithIdleCallsOnly) {
  X11TestHost host(PluginPath(product->name), X11TestHost::Loop::kIdleCalls);
  ASSERT_TRUE(host.Loaded()) << host.Error();
  ASSERT_TRUE(host.OpenEditor());
  ASSERT_EQ(host.Children().size(), 1u);
  const Window editor = host.Children()[0];
  std::vector<uint8_t> rgb;
  int gw = 0, gh = 0;
  const double share = AwaitHeadlessPicture(host, editor, facts, rgb, gw, gh);
  EXPECT_LT(share, 0.001);
  const std::vector<uint8_t> before = Region(rgb, gw, facts.ccControl);
  host.ReceiveMidi(0xB0, static_cast<uint8_t>(facts.ccNumber), facts.ccValue < 0.5 ? 127 : 0);
  EXPECT_TRUE(
      host.RunLoop(3000, [&] { return host.Grab(editor, rgb, gw, gh) && Region(rgb, gw, facts.ccControl) != before; }));
  EXPECT_GT(host.IdleCalls(), 0);
}

// The instrument's MIDI that arrived while the editor was closed is not
// played onto the next panel after it has read the plug-in's state (the
// Windows timer drops it while the editor is closed).
TEST_F(X11EditorLife, MidiWhileClosedIsNotReplayedOntoTheNextPanel) {
  X11TestHost host(PluginPath(product->name), X11TestHost::Loop::kGLib);
  ASSERT_TRUE(host.Loaded()) << host.Error();
  ASSERT_TRUE(host.OpenEditor());
  host.RunLoop(50);
  host.CloseEditor();
  host.ReceiveMidi(0xB0, static_cast<uint8_t>(facts.ccNumber), facts.ccValue < 0.5 ? 127 : 0);
  ASSERT_TRUE(host.OpenEditor());
  const Window editor = host.Children().at(0);
  std::vector<uint8_t> rgb;
  int gw = 0, gh = 0;
  // Long enough for several timer ticks after the first frame.
  host.RunLoop(300);
  ASSERT_TRUE(host.Grab(editor, rgb, gw, gh));
  ASSERT_EQ(gw, facts.width);
  EXPECT_LT(DifferingShare(rgb, facts.rgba, gw, gh, &facts.ccControl), 0.01)
      << "the control shows the change received while the editor was closed";
}

// No display, or a window id that names no window: effEditOpen says no, and
// the plug-in goes on working (and opens its editor once it can).
TEST_F(X11EditorLife, OpenFailsCleanlyWithoutDisplayOrWindow) {
  X11TestHost host(PluginPath(product->name), X11TestHost::Loop::kIdleCalls);
  ASSERT_TRUE(host.Loaded()) << host.Error();
  const std::string display = std::getenv("DISPLAY");
  unsetenv("DISPLAY");
  EXPECT_FALSE(host.OpenEditorInto(0x1234));
  setenv("DISPLAY", display.c_str(), 1);
  setenv("DISPLAY", ":999", 1);  // a display nobody serves
  EXPECT_FALSE(host.OpenEditorInto(0x1234));
  setenv("DISPLAY", display.c_str(), 1);
  // The host's connection has made no window with this id.
  EXPECT_FALSE(host.OpenEditorInto(0x3FFFFFF));
  // The plug-in still takes the instrument's MIDI and the host's calls.
  host.ReceiveMidi(0xB0, static_cast<uint8_t>(facts.ccNumber), facts.ccValue < 0.5 ? 127 : 0);
  host.Effect()->setParameter(host.Effect(), facts.ccParam, 0.25f);
  EXPECT_FLOAT_EQ(host.Effect()->getParameter(host.Effect(), facts.ccParam), 0.25f);
  EXPECT_TRUE(host.OpenEditor());
  EXPECT_EQ(host.Children().size(), 1u);
}

// Bytes the process holds from malloc (small blocks and mapped large ones).
long HeapBytes() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long>(m.uordblks + m.hblkhd);
}

// The wheel over a knob turns it, and the host hears of it as automation
// of the knob's parameter.
TEST_F(X11EditorLife, WheelTurnsAKnob) {
  X11TestHost host(PluginPath(product->name), X11TestHost::Loop::kGLib);
  ASSERT_TRUE(host.Loaded()) << host.Error();
  ASSERT_TRUE(host.OpenEditor());
  const Window editor = host.Children().at(0);
  std::vector<uint8_t> rgb;
  int gw = 0, gh = 0;
  ASSERT_TRUE(host.RunLoop(3000, [&] {
    return host.Grab(editor, rgb, gw, gh) && gw == facts.width &&
           DifferingShare(rgb, facts.rgba, gw, gh, &facts.ccControl) < 0.01;
  }));
  const std::vector<uint8_t> before = Region(rgb, gw, facts.ccControl);
  const float value = host.Effect()->getParameter(host.Effect(), facts.ccParam);
  host.Wheel(editor, int(facts.ccControl.MW()), int(facts.ccControl.MH()), facts.ccValue < 0.5 ? 5 : -5);
  EXPECT_TRUE(host.RunLoop(3000, [&] {
    return host.Grab(editor, rgb, gw, gh) && Region(rgb, gw, facts.ccControl) != before;
  })) << "the knob did not turn";
  EXPECT_NE(host.Effect()->getParameter(host.Effect(), facts.ccParam), value);
}

// A drag on a knob turns it, and goes on turning it while the pointer is
// outside the window (the press captures the mouse).
TEST_F(X11EditorLife, DragTurnsAKnobBeyondTheWindow) {
  X11TestHost host(PluginPath(product->name), X11TestHost::Loop::kGLib);
  ASSERT_TRUE(host.Loaded()) << host.Error();
  ASSERT_TRUE(host.OpenEditor());
  const Window editor = host.Children().at(0);
  host.RunLoop(100);
  const float value = host.Effect()->getParameter(host.Effect(), facts.ccParam);
  const int x = int(facts.ccControl.MW()), y = int(facts.ccControl.MH());
  // Up turns a knob up: a little within the window, then past its edge.
  const bool up = facts.ccValue < 0.5;
  const int to = up ? -40 : facts.height + 40;
  host.Press(editor, x, y);
  host.MoveTo(editor, x, y + (up ? -8 : 8), 2);
  const float inside = host.Effect()->getParameter(host.Effect(), facts.ccParam);
  host.MoveTo(editor, x, to, 10);
  const float outside = host.Effect()->getParameter(host.Effect(), facts.ccParam);
  host.Release();
  EXPECT_NE(inside, value);
  EXPECT_EQ(inside > value, up) << "the knob turned the wrong way";
  EXPECT_NE(outside, inside) << "the drag stopped at the window's edge";
  EXPECT_EQ(outside > inside, up);
}

// Some hosts destroy their window, and the editor's with it, before they
// close the editor; the plug-in neither dies of the X errors this could
// raise nor stops working, and opens again.
TEST_F(X11EditorLife, HostWindowDestroyedBeforeTheEditorCloses) {
  X11TestHost host(PluginPath(product->name), X11TestHost::Loop::kGLib);
  ASSERT_TRUE(host.Loaded()) << host.Error();
  ASSERT_TRUE(host.OpenEditor());
  host.RunLoop(50);
  host.DestroyHostWindow();
  // Frames, MIDI and key forwarding go on against the destroyed window.
  host.ReceiveMidi(0xB0, static_cast<uint8_t>(facts.ccNumber), facts.ccValue < 0.5 ? 127 : 0);
  host.RunLoop(100);
  host.CloseEditor();
  host.ProcessBlock();
  ASSERT_TRUE(host.OpenEditor());
  host.RunLoop(50);
  EXPECT_EQ(host.Children().size(), 1u);
}

long ResidentKiB() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int OpenDescriptors() {
  int n = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++n;
    closedir(d);
  }
  return n;
}

TEST_F(X11EditorLife, TwoHundredOpenCloseCyclesKeepMemoryAndDescriptors) {
  X11TestHost host(PluginPath(product->name), X11TestHost::Loop::kGLib);
  ASSERT_TRUE(host.Loaded()) << host.Error();
  auto cycle = [&] {
    ASSERT_TRUE(host.OpenEditor());
    // Long enough for a frame or two and the timer.
    host.RunLoop(15);
    host.CloseEditor();
  };
  // The first cycles load the libraries and fill the caches.
  for (int i = 0; i < 20; ++i) cycle();
  host.RunLoop(20);
  const long memory = ResidentKiB();
  const long heap = HeapBytes();
  const int fds = OpenDescriptors();
  for (int i = 20; i < 200; ++i) cycle();
  host.RunLoop(20);
  EXPECT_EQ(OpenDescriptors(), fds);
  // What the process allocates stays flat: an editor, a framebuffer or a
  // texture lost per cycle would be hundreds of kilobytes over 180 cycles.
  EXPECT_LT(HeapBytes() - heap, 256 * 1024) << "allocated memory grew from " << heap << " bytes";
  // The resident size also counts what the software renderer maps for its
  // compiled shaders (a few kilobytes a context, outside the allocator).
  EXPECT_LT(ResidentKiB() - memory, 8192) << "resident memory grew from " << memory << " KiB";
  EXPECT_TRUE(host.Children().empty());
}

}  // namespace
}  // namespace x11test
