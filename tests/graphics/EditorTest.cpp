// The editor's life through the VST2 editor calls, window size, and the
// headless driver reached through the plug-in record.
#include <string>

#include "framework/platform/HeadlessView.h"
#include "tests/graphics/GraphicsTestSupport.h"

namespace gfxtest {
namespace {

// Filled by LifecyclePlugin's layout and by its UI open and close hooks, in the order they run. It
// is shared across tests, so the test that reads it clears it first.
std::vector<std::string> gEvents;

// Records the graphics size when the layout runs, and whether GetUI is set when the open and close
// hooks fire. This shows that the editor already exists for OnUIOpen and still exists for
// OnUIClose.
class LifecyclePlugin : public TestPlugin {
 public:
  explicit LifecyclePlugin(const InstanceInfo& info) : TestPlugin(info) {
    mLayoutFunc = [](IGraphics* g) {
      gEvents.push_back("layout " + std::to_string(g->Width()) + "x" + std::to_string(g->Height()));
      g->AttachControl(new IBSwitchControl(10, 10, g->LoadBitmap("switch2.png", 2), kLink), 1);
    };
  }
  void OnUIOpen() override { gEvents.push_back(GetUI() ? "open with editor" : "open without editor"); }
  void OnUIClose() override { gEvents.push_back(GetUI() ? "close with editor" : "close without editor"); }
};

// Makes a graphics context without a platform view: a windowless editor.
class NoWindowPlugin : public TestPlugin {
 public:
  explicit NoWindowPlugin(const InstanceInfo& info) : TestPlugin(info) {
    // Builds the graphics straight from the plug-in with no SetPlatform call. As the windowless
    // test shows, such an editor still takes input, but drawing and reading pixels fail and
    // message boxes give kNoResult.
    mMakeGraphicsFunc = [this] { return new IGraphics(*this, kWidth, kHeight); };
  }
};

// A platform whose window cannot be made.
class BrokenView : public fwk::HeadlessView {
 public:
  // Failing here makes effEditOpen answer 0 and leaves the plug-in without an editor.
  bool Open(void*, int, int) override { return false; }
};

class BrokenWindowPlugin : public TestPlugin {
 public:
  explicit BrokenWindowPlugin(const InstanceInfo& info) : TestPlugin(info) {
    mMakeGraphicsFunc = [this] {
      auto* g = new IGraphics(*this, kWidth, kHeight);
      g->SetPlatform(std::make_unique<BrokenView>());
      return g;
    };
  }
};

// A headless view that claims to be seen, so frames are copied out and swapped.
class VisibleView : public fwk::HeadlessView {
 public:
  bool HasVisibleSurface() const override { return true; }
  void SwapBuffers() override { ++swaps; }
  int swaps = 0;
};

class VisiblePlugin : public TestPlugin {
 public:
  explicit VisiblePlugin(const InstanceInfo& info) : TestPlugin(info) {
    mMakeGraphicsFunc = [this] {
      auto* g = new IGraphics(*this, kWidth, kHeight);
      g->SetPlatform(std::make_unique<VisibleView>());
      return g;
    };
  }
};

// The host call writes the editor rectangle's address through the pointer argument and answers 1.
// If it writes nothing, the result stays null.
vst2::Rect* GetRect(TestHost& host) {
  vst2::Rect* r = nullptr;
  EXPECT_EQ(host.Dispatch(vst2::effEditGetRect, 0, 0, &r), 1);
  return r;
}

TEST(EditorLifeTest, OpenRunsTheLayoutThenOnUIOpenAndCloseDestroysTheControls) {
  gEvents.clear();
  auto host = TestHost::Make<LifecyclePlugin>();
  host->Open();
  vst2::Rect* r = GetRect(*host);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->right - r->left, kWidth);
  EXPECT_EQ(r->bottom - r->top, kHeight);
  EXPECT_EQ(host->Base().GetUI(), nullptr);

  ASSERT_EQ(host->Dispatch(vst2::effEditOpen), 1);
  IGraphics* g = host->Base().GetUI();
  ASSERT_NE(g, nullptr);
  // 300x200 is kWidth by kHeight, and the layout runs before OnUIOpen.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"layout 300x200", "open with editor"}));
  EXPECT_EQ(g->NControls(), 1);
  EXPECT_EQ(host->Dispatch(vst2::effEditOpen), 1);  // already open: the same editor
  EXPECT_EQ(host->Base().GetUI(), g);

  // Idle draws what changed.
  const int frames = g->FramesDrawn();
  // The first idle draws the newly attached control. The second finds nothing changed, so the
  // frame count holds.
  host->Dispatch(vst2::effEditIdle);
  EXPECT_EQ(g->FramesDrawn(), frames + 1);
  host->Dispatch(vst2::effEditIdle);
  EXPECT_EQ(g->FramesDrawn(), frames + 1);

  host->Dispatch(vst2::effEditClose);
  EXPECT_EQ(host->Base().GetUI(), nullptr);
  EXPECT_EQ(gEvents.back(), "close with editor");

  // Reopening builds everything anew.
  ASSERT_EQ(host->Dispatch(vst2::effEditOpen), 1);
  EXPECT_EQ(host->Base().GetUI()->NControls(), 1);
  // Five events: layout and open, close, then layout and open again.
  EXPECT_EQ(gEvents.size(), 5u);
}

TEST(EditorLifeTest, AnEditorWhoseWindowFailsDoesNotOpen) {
  auto host = TestHost::Make<BrokenWindowPlugin>();
  EXPECT_EQ(host->Dispatch(vst2::effEditOpen), 0);
  EXPECT_EQ(host->Base().GetUI(), nullptr);
}

TEST(EditorLifeTest, AnEditorWithoutPlatformRunsWindowless) {
  // sLayout is static and read by every TestPlugin, so it is cleared at the end of the test.
  TestPlugin::sLayout = [](IGraphics* g) {
    g->AttachControl(new IBSwitchControl(10, 10, g->LoadBitmap("switch2.png", 2), kLink));
  };
  auto host = TestHost::Make<NoWindowPlugin>();
  ASSERT_EQ(host->Dispatch(vst2::effEditOpen), 1);
  IGraphics* g = host->Base().GetUI();
  ASSERT_NE(g, nullptr);
  // (15, 12) lies inside the switch's 20 x 10 frame at (10, 10), so the click toggles kLink even
  // though no window exists.
  g->OnMouseDown(15, 12, IMouseMod(true));
  EXPECT_TRUE(host->Base().GetParam(kLink)->Bool());
  // Without a platform, drawing and reading pixels report failure and a message box returns
  // kNoResult.
  EXPECT_FALSE(g->DrawFrame());
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  EXPECT_FALSE(g->ReadPixels(rgba, w, h));
  EXPECT_EQ(g->ShowMessageBox("?", "?", kMB_YESNO), kNoResult);
  TestPlugin::sLayout = nullptr;
}

TEST(EditorLifeTest, FramesOfAVisibleSurfaceAreCopiedOutAndSwapped) {
  TestPlugin::sLayout = [](IGraphics* g) { g->AttachPanelBackground(COLOR_WHITE); };
  auto host = TestHost::Make<VisiblePlugin>();
  ASSERT_EQ(host->Dispatch(vst2::effEditOpen), 1);
  IGraphics* g = host->Base().GetUI();
  auto* view = static_cast<VisibleView*>(g->GetPlatform());
  // The first draw presents once; the second has nothing new to draw.
  EXPECT_TRUE(g->DrawFrame());
  EXPECT_FALSE(g->DrawFrame());
  EXPECT_EQ(view->swaps, 1);
  g->RepaintWindow();  // the window was uncovered: the same frame again
  EXPECT_EQ(view->swaps, 2);
  EXPECT_EQ(g->FramesDrawn(), 1);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(g->ReadPixels(rgba, w, h));
  EXPECT_EQ(rgba[0], 255);
  TestPlugin::sLayout = nullptr;
}

class EditorTest : public EditorFixture {};

// Sizes are held between half and double of 300 x 200: 1000 x 1000 becomes 600 x 400 and 10 x 10
// becomes 150 x 100. The host's rectangle and a rendered image both follow the held size.
TEST_F(EditorTest, ResizeStaysWithinHalfToDoubleAndTheHostSeesTheSize) {
  Open(nullptr);
  struct Case {
    int w, h;
    int expectW, expectH;
  };
  const Case cases[] = {{400, 250, 400, 250}, {1000, 1000, 600, 400}, {10, 10, 150, 100}, {300, 200, 300, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    G().Resize(c.w, c.h, 1.f);
    EXPECT_EQ(G().Width(), c.expectW);
    EXPECT_EQ(G().Height(), c.expectH);
    vst2::Rect* r = GetRect(*host);
    EXPECT_EQ(r->right - r->left, c.expectW);
    EXPECT_EQ(r->bottom - r->top, c.expectH);
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(editor->Render(rgba, w, h));
    EXPECT_EQ(w, c.expectW);
    EXPECT_EQ(h, c.expectH);
  }
}

TEST_F(EditorTest, HostKeysReachTheControlUnderThePointer) {
  struct KeyLog : IControl {
    // Covers 0 to 100 on both axes, records each key's virtual code and claims every key.
    KeyLog(std::vector<int>& v) : IControl(IRECT(0, 0, 100, 100)), vks(v) {}
    bool OnKeyDown(float, float, const IKeyPress& k) override {
      vks.push_back(k.VK);
      return true;
    }
    std::vector<int>& vks;
  };
  std::vector<int> vks;
  Open([&](IGraphics* g) { g->AttachControl(new KeyLog(vks)); });
  // Keys go to the control under the pointer, so the pointer is placed inside KeyLog first.
  editor->MouseMove(50, 50);
  // VST2 passes special keys as codes in the value argument and characters in the index. Each is
  // turned into the framework's virtual key.
  EXPECT_EQ(host->Dispatch(vst2::effEditKeyDown, 0, 12), 1);   // up arrow
  EXPECT_EQ(host->Dispatch(vst2::effEditKeyDown, 0, 4), 1);    // return
  EXPECT_EQ(host->Dispatch(vst2::effEditKeyDown, 'a', 0), 1);  // a letter
  EXPECT_EQ(host->Dispatch(vst2::effEditKeyDown, 0, 14), 1);   // down arrow
  EXPECT_EQ(vks, (std::vector<int>{kVK_UP, kVK_RETURN, kVK_A, kVK_DOWN}));
  editor->MouseMove(200, 150);
  // With the pointer outside KeyLog, no control takes the key, so the call answers 0.
  EXPECT_EQ(host->Dispatch(vst2::effEditKeyDown, 0, 12), 0);
}

TEST_F(EditorTest, TheHeadlessDriverIsReachableThroughThePluginRecord) {
  IControl* sw = nullptr;
  Open([&](IGraphics* g) {
    sw = g->AttachControl(new IBSwitchControl(10, 10, g->LoadBitmap("switch2.png", 2), kLink));
  });
  // The driver is found from the host-facing effect record rather than from the plug-in object; a
  // null record gives null.
  fwk::IHeadlessEditor* viaRecord = fwk::GetHeadlessEditor(host->Effect());
  ASSERT_NE(viaRecord, nullptr);
  EXPECT_EQ(viaRecord, fwk::GetHeadlessEditor(host->Effect()));  // one per plug-in
  EXPECT_TRUE(viaRecord->IsOpen());
  viaRecord->Click(15, 12);
  EXPECT_DOUBLE_EQ(sw->GetValue(), 1.0);
  EXPECT_TRUE(Plug().GetParam(kLink)->Bool());
  EXPECT_EQ(viaRecord->Width(), kWidth);
  EXPECT_EQ(fwk::GetHeadlessEditor(nullptr), nullptr);
  // The frame timer runs at the editor's frame rate.
  auto* view = dynamic_cast<fwk::HeadlessView*>(G().GetPlatform());
  ASSERT_NE(view, nullptr);
  // 1000 / 60 is 16 in integer division, from the 60 frames per second that TestPlugin passes to
  // MakeGraphics.
  EXPECT_EQ(view->TimerPeriodMs(), 1000 / 60);
}

TEST_F(EditorTest, ClosingKeepsTheErrorsForTheDriver) {
  // Loading a missing bitmap during layout leaves one error naming the file. The error is still
  // readable after Close, and the driver can open the editor again.
  Open([](IGraphics* g) { g->LoadBitmap("missing.png"); });
  editor->Close();
  EXPECT_FALSE(editor->IsOpen());
  ASSERT_EQ(editor->Errors().size(), 1u);
  EXPECT_NE(editor->Errors()[0].find("missing.png"), std::string::npos);
  EXPECT_TRUE(editor->Open());
}

}  // namespace
}  // namespace gfxtest
