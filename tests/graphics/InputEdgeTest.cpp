// Input that must reach no control: events outside the window (where a
// layout may keep controls beyond the edge, such as a strip below a shrunk
// window) and events on hidden controls; and ticks that find nothing changed
// draw no frame.
#include <functional>
#include <string>

#include "tests/graphics/GraphicsTestSupport.h"

namespace gfxtest {
namespace {

// Records every mouse, wheel and key event it gets; bound to a parameter so
// that a stray event would also show as a parameter change.
class EventLog : public CountingControl {
 public:
  EventLog(const IRECT& r, std::vector<std::string>& log, int paramIdx)
      : CountingControl(r, COLOR_WHITE, paramIdx), mLog(log) {}
  void OnMouseDown(float, float, const IMouseMod&) override { mLog.push_back("down"); }
  void OnMouseUp(float, float, const IMouseMod&) override { mLog.push_back("up"); }
  void OnMouseDrag(float, float, float, float, const IMouseMod&) override { mLog.push_back("drag"); }
  void OnMouseDblClick(float x, float y, const IMouseMod& mod) override {
    mLog.push_back("double");
    IControl::OnMouseDblClick(x, y, mod);
  }
  void OnMouseWheel(float, float, const IMouseMod&, float) override { mLog.push_back("wheel"); }
  void OnMouseOver(float x, float y, const IMouseMod& mod) override {
    mLog.push_back("over");
    IControl::OnMouseOver(x, y, mod);
  }
  void OnMouseOut() override {
    mLog.push_back("out");
    IControl::OnMouseOut();
  }
  bool OnKeyDown(float, float, const IKeyPress&) override {
    mLog.push_back("key");
    return true;
  }

 private:
  std::vector<std::string>& mLog;
};

class InputEdgeTest : public EditorFixture {
 protected:
  // Every kind of event at one point, as a user (and the host) would send
  // them, ending with a drag from there to (toX, toY).
  void EverythingAt(float x, float y, float toX, float toY) {
    editor->MouseMove(x, y);
    editor->Click(x, y);
    editor->DoubleClick(x, y);
    editor->Wheel(x, y, 2);
    editor->KeyDown(IKeyPress("", kVK_UP));
    editor->Drag(x, y, toX, toY, 3);
  }
  // Nothing reached a control, the parameter, the host or the screen.
  void ExpectNothingHappened(const std::vector<std::string>& log, int framesBefore) {
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_DOUBLE_EQ(ParamValue(kGain), 0.5);
    EXPECT_TRUE(Plug().paramChanges.empty());
    EXPECT_TRUE(host->TakeAutomation().empty());
    EXPECT_EQ(G().GetCapturedControl(), nullptr);
    EXPECT_EQ(G().GetMouseOverControl(), nullptr);
    editor->Tick();
    EXPECT_EQ(editor->FramesDrawn(), framesBefore);
  }
};

TEST_F(InputEdgeTest, EventsOutsideTheWindowReachNoControl) {
  std::vector<std::string> log;
  // Reaches 100 pixels past every edge of the 300 x 200 window.
  Open([&](IGraphics* g) {
    g->AttachPanelBackground(COLOR_BLACK);
    g->AttachControl(new EventLog(IRECT(-100, -100, kWidth + 100, kHeight + 100), log, kGain));
  });
  editor->Tick();
  const int frames = editor->FramesDrawn();
  const std::pair<float, float> outside[] = {
      {-1.f, 50.f},          {50.f, -1.f},           {-0.01f, -0.01f},   // left and above
      {kWidth, 50.f},        {50.f, kHeight},        {kWidth, kHeight},  // right and bottom edges
      {kWidth + 50.f, 50.f}, {50.f, kHeight + 50.f}, {-80.f, kHeight + 80.f},
  };
  for (const auto& p : outside) {
    SCOPED_TRACE(testing::Message() << "(" << p.first << ", " << p.second << ")");
    // The drag goes further out.
    const float toX = p.first < 0.f ? p.first - 30.f : p.first >= kWidth ? p.first + 30.f : p.first + 5.f;
    const float toY = p.second < 0.f ? p.second - 30.f : p.second >= kHeight ? p.second + 30.f : p.second + 5.f;
    EverythingAt(p.first, p.second, toX, toY);
    ExpectNothingHappened(log, frames);
  }
  // Just inside, every event arrives.
  EverythingAt(kWidth - 0.5f, kHeight - 0.5f, kWidth - 5.f, kHeight - 30.f);
  EXPECT_EQ(log, (std::vector<std::string>{"over", "down", "up", "over", "down", "up", "over", "double", "over",
                                           "wheel", "key", "down", "drag", "drag", "drag", "up", "over"}));
}

TEST_F(InputEdgeTest, ADragThatLeavesTheWindowStaysWithThePressedControl) {
  IControl* knob = nullptr;
  Open([&](IGraphics* g) { knob = g->AttachControl(new IBKnobControl(10, 10, g->LoadBitmap("knob.png", 5), kGain)); });
  // 20 px of knob height, gearing 4: 80 px per full range.
  editor->MouseDown(20, 20);
  editor->MouseMove(20, -4);    // above the window: 24 px up
  editor->MouseMove(400, -12);  // beyond its right edge: 8 px more
  EXPECT_NEAR(knob->GetValue(), 0.5 + 32.0 / 80.0, 1e-9);
  EXPECT_NEAR(ParamValue(kGain), 0.9, 1e-9);
  editor->MouseUp(400, -12);
  EXPECT_EQ(G().GetCapturedControl(), nullptr);
  EXPECT_EQ(G().GetMouseOverControl(), nullptr);  // released outside: over nothing
}

TEST_F(InputEdgeTest, EventsOnAHiddenControlReachNeitherItNorItsParameter) {
  std::vector<std::string> log;
  IControl* hidden = nullptr;
  Open([&](IGraphics* g) {
    g->AttachPanelBackground(COLOR_BLACK);  // takes no mouse input
    hidden = g->AttachControl(new EventLog(IRECT(50, 50, 150, 150), log, kGain));
    hidden->Hide(true);
  });
  editor->Tick();
  const int frames = editor->FramesDrawn();
  const std::pair<float, float> points[] = {{50.f, 50.f}, {100.f, 100.f}, {149.f, 149.f}};
  for (const auto& p : points) {
    SCOPED_TRACE(testing::Message() << "(" << p.first << ", " << p.second << ")");
    EverythingAt(p.first, p.second, p.first + 10.f, p.second - 20.f);
    ExpectNothingHappened(log, frames);
  }
  // Shown again, it takes them.
  hidden->Hide(false);
  editor->Click(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "over"}));
}

TEST_F(InputEdgeTest, AHiddenControlOverAnotherLetsEventsThrough) {
  std::vector<std::string> below, above;
  IControl* top = nullptr;
  Open([&](IGraphics* g) {
    g->AttachControl(new EventLog(IRECT(0, 0, 100, 100), below, kMode));
    top = g->AttachControl(new EventLog(IRECT(0, 0, 100, 100), above, kGain));
  });
  top->Hide(true);
  editor->Click(50, 50);
  editor->Wheel(50, 50, 1);
  editor->KeyDown(IKeyPress("", kVK_UP));
  EXPECT_TRUE(above.empty());
  EXPECT_EQ(below, (std::vector<std::string>{"down", "up", "over", "wheel", "key"}));
}

TEST_F(InputEdgeTest, ATickWithNothingChangedDrawsNothing) {
  // Things that reach the editor yet change nothing on screen.
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"an idle tick", [] {}},
      {"the host's idle call", [this] { host->Dispatch(vst2::effEditIdle); }},
      {"the host sets the value a parameter already has", [this] { host->SetParameter(kGain, 0.5f); }},
      {"a note off for a key that is not lit", [this] { host->Receive(IMidiMsg(0, 0x80, 60, 0)); }},
      {"a controller that no control follows", [this] { host->Receive(IMidiMsg(0, 0xB0, 7, 90)); }},
      {"less than a wheel notch", [this] { editor->Wheel(20, 20, 0.5f); }},
      {"a click outside the window", [this] { editor->Click(-10, -10); }},
      {"a click on the background", [this] { editor->Click(250, 20); }},
      {"a message for a tag that no control has",
       [this] {
         const float v = 1.f;
         Plug().SendControlMsgFromDelegate(99, 0, sizeof(v), &v);
       }},
  };
  Open([](IGraphics* g) {
    g->AttachPanelBackground(COLOR_GRAY);
    IControl* knob = g->AttachControl(new IBKnobControl(10, 10, g->LoadBitmap("knob.png", 5), kGain));
    knob->mWantsMidi = true;
    IControl* keys = g->AttachControl(new IVKeyboardControl(IRECT(0, 120, 300, 200), 48, 72));
    keys->mWantsMidi = true;
  });
  editor->Tick();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int frames = editor->FramesDrawn();
    c.act();
    editor->Tick(2);
    EXPECT_EQ(editor->FramesDrawn(), frames);
    EXPECT_FALSE(G().IsDirty());
  }
  // The same road with a change draws exactly one frame.
  const int frames = editor->FramesDrawn();
  host->SetParameter(kGain, 0.9f);
  editor->Tick(3);
  EXPECT_EQ(editor->FramesDrawn(), frames + 1);
}

}  // namespace
}  // namespace gfxtest
