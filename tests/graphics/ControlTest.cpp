// The stock controls' mouse behaviour and the road from a control to its
// parameter, the host and the plug-in.
#include "tests/graphics/GraphicsTestSupport.h"

namespace gfxtest {
namespace {

// Each test opens its own editor through Open, whose callback builds the panel. OpenKnob keeps the
// knob and the action count in members so that each test body can read them. A test that opens the
// editor several times in a loop must reset them itself.
class ControlTest : public EditorFixture {
 protected:
  // A knob of knob.png (20 x 20) at (10, 10) on Gain, gearing 4, counting its actions.
  void OpenKnob(double gearing = kDefaultGearing) {
    Open([this, gearing](IGraphics* g) {
      knob = g->AttachControl(
          new IBKnobControl(10, 10, g->LoadBitmap("knob.png", 5), kGain, EDirection::Vertical, gearing));
      // Each user change of the knob runs this action once. The tests therefore expect one action
      // per drag step or wheel notch that moved the value.
      knob->SetActionFunction([this](IControl*) { ++actions; });
    });
  }
  IControl* knob = nullptr;
  int actions = 0;
};

// The expected values come from: change = pixels moved / 20 (the knob's height) / gearing. With
// Shift or Ctrl the change is ten times smaller. For example, 20 px up at gearing 4 gives 0.5 +
// 1/4 = 0.75, and with Shift it gives 0.5 + 1/40 = 0.525. At gearing 1, 5 px up gives 0.5 + 5/20 =
// 0.75. Drags far past the ends clip at 1.0 and 0.0.
TEST_F(ControlTest, KnobDragIsGearedAndFineWithShiftOrCtrl) {
  struct Case {
    const char* name;
    float dy;  // pointer movement, down positive
    IMouseMod mod;
    double gearing;
    double expected;  // from 0.5
  };
  const Case cases[] = {
      {"up 20 px, gearing 4", -20.f, IMouseMod(true), 4.0, 0.5 + 20.0 / 20.0 / 4.0},
      {"down 10 px, gearing 4", 10.f, IMouseMod(true), 4.0, 0.5 - 10.0 / 20.0 / 4.0},
      {"up 20 px with Shift", -20.f, IMouseMod(true, false, true), 4.0, 0.5 + 20.0 / 20.0 / 40.0},
      {"up 20 px with Ctrl", -20.f, IMouseMod(true, false, false, true), 4.0, 0.5 + 20.0 / 20.0 / 40.0},
      {"up 5 px, gearing 1", -5.f, IMouseMod(true), 1.0, 0.75},
      {"far up, clipped", -400.f, IMouseMod(true), 1.0, 1.0},
      {"far down, clipped", 400.f, IMouseMod(true), 1.0, 0.0},
  };
  // Every case starts from a new editor whose knob sits at the parameter's 0.5. Because of that,
  // the expected value is always measured from 0.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenKnob(c.gearing);
    ASSERT_DOUBLE_EQ(knob->GetValue(), 0.5);
    // The drag starts at (20, 20), the centre of the knob at (10, 10). It moves in 4 steps, which
    // is where the count of 4 actions, 4 parameter changes and 4 automation entries comes from.
    editor->Drag(20, 20, 20, 20 + c.dy, 4, c.mod);
    EXPECT_NEAR(knob->GetValue(), c.expected, 1e-9);
    EXPECT_NEAR(ParamValue(kGain), c.expected, 0.001);  // a 0.001 step
    // Every move set the parameter, told the host and ran OnParamChange and the action.
    EXPECT_EQ(actions, 4);
    EXPECT_EQ(Plug().paramChanges, std::vector<int>(4, kGain));
    // Only the last automation entry carries the final value. The first three carry the positions
    // passed on the way.
    const auto automation = host->TakeAutomation();
    ASSERT_EQ(automation.size(), 4u);
    EXPECT_EQ(automation.back().index, kGain);
    EXPECT_NEAR(automation.back().value, c.expected, 0.001);
    // The editor is torn down by hand so that the next OpenKnob builds a fresh knob with the next
    // case's gearing. actions is a fixture member, so it is reset here as well.
    TearDown();
    actions = 0;
  }
}

TEST_F(ControlTest, KnobWheelStepsAndDoubleClickRestoresTheDefault) {
  OpenKnob();
  editor->Wheel(20, 20, 3);
  // Three notches up from 0.5 give 0.53, so one notch is 0.01.
  EXPECT_NEAR(knob->GetValue(), 0.53, 1e-9);
  editor->Wheel(20, 20, -2, IMouseMod(false, false, true));
  // With Shift, a notch is 0.001, so two notches down from 0.53 give 0.528.
  EXPECT_NEAR(knob->GetValue(), 0.528, 1e-9);
  editor->Wheel(20, 20, 0.6f);  // less than a notch: nothing
  EXPECT_NEAR(knob->GetValue(), 0.528, 1e-9);
  // Only the two wheel moves that changed the value ran the action. The fractional notch ran none.
  EXPECT_EQ(actions, 2);
  editor->Wheel(100, 100, 3);  // not over the knob
  EXPECT_EQ(actions, 2);

  // A double-click returns the knob and the parameter to the default, 0.5, and runs the action
  // once more.
  editor->DoubleClick(20, 20);
  EXPECT_DOUBLE_EQ(knob->GetValue(), 0.5);
  EXPECT_DOUBLE_EQ(ParamValue(kGain), 0.5);
  EXPECT_EQ(actions, 3);
}

// Each click steps the value by 1 / (frames − 1), and a step past 1.0 wraps to 0.0. With 3 frames
// the values go 0 → 0.5 → 1 → 0. A single-frame switch toggles between 0 and 1 just like a
// two-frame one. A switch starting at 1.0 wraps to 0.0 on its first click.
TEST_F(ControlTest, SwitchesStepPerClickAndWrap) {
  struct Case {
    const char* file;
    int frames;
    double start;
    std::vector<double> afterClicks;
  };
  const Case cases[] = {
      {"switch2.png", 2, 0.0, {1.0, 0.0, 1.0}},
      {"switch3.png", 3, 0.0, {0.5, 1.0, 0.0}},
      {"switch1.png", 1, 0.0, {1.0, 0.0, 1.0}},
      {"switch2.png", 2, 1.0, {0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    IControl* sw = nullptr;
    std::vector<double> seenByAction;
    Open([&](IGraphics* g) {
      // No parameter index is given, so only the control's own value is checked.
      sw = g->AttachControl(new IBSwitchControl(10, 10, g->LoadBitmap(c.file, c.frames)));
      sw->SetValue(c.start);
      sw->SetActionFunction([&](IControl* ctl) { seenByAction.push_back(ctl->GetValue()); });
    });
    for (double expected : c.afterClicks) {
      // The point (15, 12) lies inside the switch, which is placed at (10, 10).
      editor->Click(15, 12);
      EXPECT_NEAR(sw->GetValue(), expected, 1e-9);
    }
    // The action runs after the step and sees the new value.
    EXPECT_EQ(seenByAction.size(), c.afterClicks.size());
    for (std::size_t i = 0; i < seenByAction.size(); ++i) EXPECT_NEAR(seenByAction[i], c.afterClicks[i], 1e-9);
    TearDown();
  }
}

// A double-click counts as two clicks. The three-frame switch moves 0 → 0.5 → 1.0, and the button
// runs its action twice; a single click then adds one more.
TEST_F(ControlTest, DoubleClicksCountAsClicksOnSwitchesAndButtons) {
  IControl* sw = nullptr;
  int buttonActions = 0;
  Open([&](IGraphics* g) {
    sw = g->AttachControl(new IBSwitchControl(10, 10, g->LoadBitmap("switch3.png", 3), kLink));
    g->AttachControl(new IBButtonControl(100, 10, g->LoadBitmap("button.png", 2), [&](IControl*) { ++buttonActions; }));
  });
  editor->DoubleClick(15, 12);
  EXPECT_NEAR(sw->GetValue(), 1.0, 1e-9);  // two steps
  editor->DoubleClick(110, 15);
  EXPECT_EQ(buttonActions, 2);
  editor->Click(110, 15);
  EXPECT_EQ(buttonActions, 3);
}

// The action runs on the press, not on the release. The drawn frame follows the press: frame 1 at
// rest, frame 2 while held. After the release the value is back at 0 and frame 1 is shown again.
TEST_F(ControlTest, ButtonRunsItsActionAtThePressAndShowsItPressed) {
  IControl* button = nullptr;
  int actions = 0;
  Open([&](IGraphics* g) {
    button =
        g->AttachControl(new IBButtonControl(10, 10, g->LoadBitmap("button.png", 2), [&](IControl*) { ++actions; }));
  });
  EXPECT_TRUE(Near(PixelAt(20, 15, true), FrameColor(1)));
  editor->MouseDown(20, 15);
  EXPECT_EQ(actions, 1);
  EXPECT_TRUE(Near(PixelAt(20, 15), FrameColor(2)));
  editor->MouseUp(20, 15);
  EXPECT_EQ(actions, 1);
  EXPECT_DOUBLE_EQ(button->GetValue(), 0.0);
  EXPECT_TRUE(Near(PixelAt(20, 15), FrameColor(1)));
}

// Values follow value = (115 − handle centre y) / 100. The click at 95 gives 0.2. Dragging up 30
// px from the handle adds 0.3, giving 0.5. With Shift, 10 px adds 10 / 100 / 10 = 0.01, giving
// 0.51.
TEST_F(ControlTest, SliderJumpsToAPressFollowsADragAndIgnoresTheWheel) {
  // Track 110 long, handle 10: travel 100 pixels from y = 115 (value 0) to 15 (value 1).
  IControl* slider = nullptr;
  Open([&](IGraphics* g) {
    slider = g->AttachControl(new IBSliderControl(10, 10, 110, kGain, g->LoadBitmap("handle.png")));
  });
  EXPECT_DOUBLE_EQ(slider->GetValue(), 0.5);
  editor->Click(15, 95);  // handle centre at 95: value 0.2
  EXPECT_NEAR(slider->GetValue(), 0.2, 1e-6);
  EXPECT_NEAR(ParamValue(kGain), 0.2, 0.001);
  editor->Drag(15, 95, 15, 65, 3);  // on the handle: no jump, then 30 px up
  EXPECT_NEAR(slider->GetValue(), 0.5, 1e-6);
  editor->Drag(15, 65, 15, 55, 2, IMouseMod(true, false, true));  // 10 px, ten times finer
  EXPECT_NEAR(slider->GetValue(), 0.51, 1e-6);
  // The wheel leaves the slider unchanged.
  editor->Wheel(15, 60, 3);
  EXPECT_NEAR(slider->GetValue(), 0.51, 1e-6);
  editor->DoubleClick(15, 60);
  EXPECT_NEAR(slider->GetValue(), 0.5, 1e-9);
  // Where the handle is drawn follows the value.
  EXPECT_TRUE(Near(PixelAt(15, 65, true), FrameColor(1)));
  // At 0.5 the handle's centre is at y = 115 − 50 = 65, and the handle is 10 px tall. So y = 40
  // lies off the handle and shows the black track.
  EXPECT_TRUE(Near(PixelAt(15, 40), COLOR_BLACK));
}

// Two knobs are bound to the same parameter. Only a pushed parameter change moves the peer knob,
// and that peer runs no action.
TEST_F(ControlTest, ControlsOfOneParameterFollowEachOtherAndTheHost) {
  IControl* a = nullptr;
  IControl* b = nullptr;
  int bActions = 0;
  Open([&](IGraphics* g) {
    a = g->AttachControl(new IBKnobControl(10, 10, g->LoadBitmap("knob.png", 5), kGain));
    b = g->AttachControl(new IBKnobControl(50, 10, g->LoadBitmap("knob.png", 5), kGain));
    b->SetActionFunction([&](IControl*) { ++bActions; });
  });
  // A user edit sets the parameter once, so paramChanges holds kGain a single time.
  a->SetValueFromUserInput(0.8);
  EXPECT_DOUBLE_EQ(b->GetValue(), 0.8);
  EXPECT_EQ(bActions, 0);  // a peer is only redrawn
  EXPECT_EQ(Plug().paramChanges, std::vector<int>{kGain});
  // The same value again: nothing.
  a->SetValueFromUserInput(0.8);
  EXPECT_EQ(Plug().paramChanges.size(), 1u);
  // SetDirty(false) only redraws.
  a->SetValue(0.1);
  a->SetDirty(false);
  EXPECT_EQ(Plug().paramChanges.size(), 1u);
  EXPECT_DOUBLE_EQ(b->GetValue(), 0.8);
  // A value out of range is held to 0..1 by SetDirty.
  a->SetValue(1.7);
  a->SetDirty(true);
  EXPECT_DOUBLE_EQ(a->GetValue(), 1.0);
  EXPECT_DOUBLE_EQ(ParamValue(kGain), 1.0);

  // The host's change reaches both on the next tick, without actions or automation.
  host->TakeAutomation();
  Plug().paramChanges.clear();
  // The host sends a float, which is why the comparisons use a 1e-6 tolerance.
  host->SetParameter(kGain, 0.25f);
  editor->Tick();
  EXPECT_NEAR(a->GetValue(), 0.25, 1e-6);
  EXPECT_NEAR(b->GetValue(), 0.25, 1e-6);
  EXPECT_EQ(bActions, 0);
  EXPECT_TRUE(host->TakeAutomation().empty());
}

// "over" was attached after "under" and covers its lower-right quarter, so it is on top there. The
// clicks at (60, 60) go to "over" until it is hidden or disabled; after that they fall through to
// "under".
TEST_F(ControlTest, MouseGoesToTheTopmostShownEnabledControl) {
  CountingControl* over = nullptr;
  std::vector<std::string> log;
  struct Logging : CountingControl {
    Logging(const IRECT& r, std::vector<std::string>& l, const char* n)
        : CountingControl(r, COLOR_WHITE), log(l), name(n) {}
    void OnMouseDown(float, float, const IMouseMod&) override { log.push_back(std::string(name) + " down"); }
    void OnMouseUp(float, float, const IMouseMod&) override { log.push_back(std::string(name) + " up"); }
    void OnMouseDrag(float, float, float, float, const IMouseMod&) override {
      log.push_back(std::string(name) + " drag");
    }
    void OnMouseOver(float x, float y, const IMouseMod& m) override {
      // An entry is logged only while the flag is not yet set. Repeated moves inside the control
      // therefore log one "over".
      if (!GetMouseIsOver()) log.push_back(std::string(name) + " over");
      IControl::OnMouseOver(x, y, m);
    }
    void OnMouseOut() override {
      log.push_back(std::string(name) + " out");
      IControl::OnMouseOut();
    }
    std::vector<std::string>& log;
    const char* name;
  };
  Open([&](IGraphics* g) {
    g->AttachControl(new Logging(IRECT(0, 0, 100, 100), log, "under"));
    over = static_cast<CountingControl*>(g->AttachControl(new Logging(IRECT(50, 50, 100, 100), log, "over")));
  });
  editor->Click(60, 60);
  editor->Click(10, 10);
  over->Hide(true);
  editor->Click(60, 60);
  over->Hide(false);
  over->SetDisabled(true);
  editor->Click(60, 60);
  over->SetDisabled(false);
  // The release leaves the pointer resting on a control: over and out follow it.
  const std::vector<std::string> clicks = {"over down", "over up",    "over over",  "under down",
                                           "under up",  "over out",   "under over", "under down",
                                           "under up",  "under down", "under up"};
  EXPECT_EQ(log, clicks);

  // A drag keeps the pressed control wherever the pointer goes; hovering moves over and out.
  log.clear();
  // The first move stays on "under", where the pointer already rested, so it logs nothing. The
  // move to (60, 60) hands the pointer to "over". After the press, the drags to (10, 10) and to
  // (500, 500) and the release all still go to "over". Only then does the pointer settle on
  // "under", and leaving the window ends with "under out".
  editor->MouseMove(10, 10);
  editor->MouseMove(60, 60);
  editor->MouseDown(60, 60);
  editor->MouseMove(10, 10);
  editor->MouseMove(500, 500);
  editor->MouseUp(10, 10);
  editor->MouseLeave();
  const std::vector<std::string> expected = {"under out", "over over", "over down",  "over drag", "over drag",
                                             "over up",   "over out",  "under over", "under out"};
  EXPECT_EQ(log, expected);
}

// Each key counts on the catcher that receives it, and only Return is reported as handled.
// KeyDown's result is that report, and it is false when no control is under the pointer.
TEST_F(ControlTest, KeysGoToTheControlUnderThePointerOrTheOneBeingDragged) {
  struct KeyCatcher : IControl {
    KeyCatcher(const IRECT& r, int& n) : IControl(r), count(n) {}
    bool OnKeyDown(float, float, const IKeyPress& k) override {
      ++count;
      return k.VK == kVK_RETURN;
    }
    int& count;
  };
  int a = 0, b = 0;
  Open([&](IGraphics* g) {
    g->AttachControl(new KeyCatcher(IRECT(0, 0, 50, 50), a));
    g->AttachControl(new KeyCatcher(IRECT(100, 0, 150, 50), b));
  });
  editor->MouseMove(10, 10);
  // Return is handled, so true; "a" is not, so false. Both reach catcher a, which makes 2.
  EXPECT_TRUE(editor->KeyDown(IKeyPress("", kVK_RETURN)));
  EXPECT_FALSE(editor->KeyDown(IKeyPress("a", kVK_A)));
  EXPECT_EQ(a, 2);
  editor->MouseMove(120, 10);
  editor->KeyDown(IKeyPress("", kVK_UP));
  EXPECT_EQ(b, 1);
  // Pressed on the first, dragged over the second: the first keeps the keys.
  editor->MouseDown(10, 10);
  editor->MouseMove(120, 10);
  editor->KeyDown(IKeyPress("", kVK_DOWN));
  editor->MouseUp(120, 10);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 1);
  editor->MouseMove(200, 150);
  EXPECT_FALSE(editor->KeyDown(IKeyPress("", kVK_RETURN)));
}

TEST_F(ControlTest, MidiReachesEveryControlThatWantsItHiddenOnesToo) {
  struct MidiCounter : IControl {
    explicit MidiCounter(bool wants) : IControl(IRECT(0, 0, 10, 10)) { mWantsMidi = wants; }
    void OnMidi(const IMidiMsg& m) override { got.push_back(m); }
    std::vector<IMidiMsg> got;
  };
  MidiCounter* shown = nullptr;
  MidiCounter* hidden = nullptr;
  MidiCounter* deaf = nullptr;
  Open([&](IGraphics* g) {
    shown = static_cast<MidiCounter*>(g->AttachControl(new MidiCounter(true)));
    hidden = static_cast<MidiCounter*>(g->AttachControl(new MidiCounter(true)));
    deaf = static_cast<MidiCounter*>(g->AttachControl(new MidiCounter(false)));
    hidden->Hide(true);
  });
  // Messages queued by the host reach controls only on the next tick. Both the visible control and
  // the hidden one get them, while the control that wants no MIDI gets none.
  host->Receive(IMidiMsg(5, 0xB3, 7, 100));
  host->Receive(IMidiMsg(0, 0x90, 60, 1));
  EXPECT_TRUE(shown->got.empty());  // delivered on the timer tick
  editor->Tick();
  ASSERT_EQ(shown->got.size(), 2u);
  EXPECT_EQ(hidden->got.size(), 2u);
  EXPECT_TRUE(deaf->got.empty());
  EXPECT_EQ(shown->got[0].mStatus, 0xB3);
  EXPECT_EQ(shown->got[1].mData1, 60);
  // Switched off, a control no longer hears.
  shown->mWantsMidi = false;
  host->Receive(IMidiMsg(0, 0x80, 60, 0));
  editor->Tick();
  EXPECT_EQ(shown->got.size(), 2u);
  EXPECT_EQ(hidden->got.size(), 3u);
}

// A control that follows one controller or NRPN and records what reaches it.
struct Follower : IControl {
  Follower(EMidiInterest interest, int number, std::vector<std::pair<int, IMidiMsg>>* log, int id)
      : IControl(IRECT(0, 0, 10, 10), kGain), interest(interest), number(number), log(log), id(id) {
    mWantsMidi = true;
  }
  EMidiInterest GetMidiInterest(int& n) const override {
    ++asked;
    n = number;
    return interest;
  }
  void OnMidi(const IMidiMsg& m) override { log->push_back({id, m}); }
  EMidiInterest interest;
  int number;
  std::vector<std::pair<int, IMidiMsg>>* log;
  int id;
  mutable int asked = 0;
};

// Deliveries follow attachment order. Followers 0 and 3 take CC 74, whether hidden or not, on any
// channel. Follower 1 takes everything. Follower 2 takes NRPN 72 assembled from CC 98 then CC 38,
// even when the two arrive on different channels. Follower 4 takes nothing. Follower 5 takes CC 98
// itself.
TEST_F(ControlTest, FollowersGetOnlyTheirControllerThroughTheIndexInAttachmentOrder) {
  using E = IControl::EMidiInterest;
  std::vector<std::pair<int, IMidiMsg>> log;
  std::vector<Follower*> f;
  IControl* quiet = nullptr;  // takes every message but does nothing with it
  Open([&](IGraphics* g) {
    f.push_back(static_cast<Follower*>(g->AttachControl(new Follower(E::kControlChange, 74, &log, 0))));
    quiet = g->AttachControl(new IControl(IRECT(0, 0, 5, 5)));
    quiet->mWantsMidi = true;
    f.push_back(static_cast<Follower*>(g->AttachControl(new Follower(E::kAll, -1, &log, 1))));
    f.push_back(static_cast<Follower*>(g->AttachControl(new Follower(E::kNrpn, 72, &log, 2))));
    f.push_back(static_cast<Follower*>(g->AttachControl(new Follower(E::kControlChange, 74, &log, 3))));
    f.push_back(static_cast<Follower*>(g->AttachControl(new Follower(E::kNone, -1, &log, 4))));
    f.push_back(static_cast<Follower*>(g->AttachControl(new Follower(E::kControlChange, 98, &log, 5))));
    f[3]->Hide(true);  // hidden controls follow too
  });
  struct Case {
    const char* name;
    std::vector<IMidiMsg> received;
    std::vector<std::pair<int, IMidiMsg>> expected;  // (control, message) in delivery order
  };
  const IMidiMsg cc74(0, 0xB5, 74, 9), cc75(0, 0xB0, 75, 9), nrpnNumber(0, 0xB2, 98, 72), nrpnValue(0, 0xBC, 38, 30),
      poly(0, 0xA1, 72, 64), note(0, 0x90, 74, 1), otherNumber(0, 0xB0, 98, 71);
  // The assembled message carries the NRPN number from CC 98 (72) and the value from CC 38 (30).
  const IMidiMsg assembled(0, kFollowedNrpnStatus, 72, 30);
  const Case cases[] = {
      {"a controller goes to its followers and to whoever takes all", {cc74}, {{0, cc74}, {1, cc74}, {3, cc74}}},
      {"another controller only to whoever takes all", {cc75}, {{1, cc75}}},
      {"CC 38 before any CC 98 assembles nothing", {nrpnValue}, {{1, nrpnValue}}},
      {"CC 98 then CC 38 make the NRPN",
       {nrpnNumber, nrpnValue},
       {{1, nrpnNumber}, {5, nrpnNumber}, {1, nrpnValue}, {2, assembled}}},
      {"the number stays for the next value", {nrpnValue}, {{1, nrpnValue}, {2, assembled}}},
      {"another number leaves the NRPN follower out",
       {otherNumber, nrpnValue},
       {{1, otherNumber}, {5, otherNumber}, {1, nrpnValue}}},
      {"poly aftertouch on the number reaches the NRPN follower as it came", {poly}, {{1, poly}, {2, poly}}},
      {"notes are not control changes", {note}, {{1, note}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // DeliverMidi is called directly, so no tick is needed. Each message reaches every interested
    // control before the next message is delivered.
    for (const IMidiMsg& m : c.received) G().DeliverMidi(m);
    ASSERT_EQ(log.size(), c.expected.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
      EXPECT_EQ(log[i].first, c.expected[i].first) << i;
      EXPECT_EQ(log[i].second.mStatus, c.expected[i].second.mStatus) << i;
      EXPECT_EQ(log[i].second.mData1, c.expected[i].second.mData1) << i;
      EXPECT_EQ(log[i].second.mData2, c.expected[i].second.mData2) << i;
    }
  }
  // The index is made once: delivering asks no control again, and the
  // control whose OnMidi does nothing was left out after its first message.
  const int asked = f[0]->asked;
  for (int i = 0; i < 100; ++i) G().DeliverMidi(cc74);
  EXPECT_EQ(f[0]->asked, asked);
  EXPECT_TRUE(quiet->GetMidiUnused());

  // Rebinding a control re-indexes it.
  f[0]->number = 20;
  f[0]->SetParamIdx(kMode);
  log.clear();
  G().DeliverMidi(IMidiMsg(0, 0xB0, 20, 1));
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].first, 0);
  // A rebuilt panel is indexed anew, and has seen no CC 98.
  G().RemoveAllControls();
  log.clear();
  f.assign(1, static_cast<Follower*>(G().AttachControl(new Follower(E::kNrpn, 72, &log, 7))));
  G().DeliverMidi(nrpnValue);
  EXPECT_TRUE(log.empty());
  G().DeliverMidi(cc74);
  EXPECT_TRUE(log.empty());
  G().DeliverMidi(nrpnNumber);
  G().DeliverMidi(nrpnValue);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].first, 7);
}

// A control whose OnMidi attaches others: the rest of the delivery goes to the
// controls as they now are.
TEST_F(ControlTest, MidiDeliveryFollowsControlsAttachedOnTheWay) {
  using E = IControl::EMidiInterest;
  std::vector<std::pair<int, IMidiMsg>> log;
  struct Attacher : Follower {
    using Follower::Follower;
    // Inside this local struct, log is the inherited member pointer. The enclosing function's
    // vector is reached only through that pointer.
    void OnMidi(const IMidiMsg& m) override {
      Follower::OnMidi(m);
      // The new follower is attached at the end, after follower 1. The same message therefore
      // reaches it last, as entry 9. done keeps later messages from attaching more.
      if (!done) GetUI()->AttachControl(new Follower(E::kControlChange, 7, log, 9));
      done = true;
    }
    bool done = false;
  };
  Open([&](IGraphics* g) {
    g->AttachControl(new Attacher(E::kControlChange, 7, &log, 0));
    g->AttachControl(new Follower(E::kControlChange, 7, &log, 1));
  });
  G().DeliverMidi(IMidiMsg(0, 0xB0, 7, 1));
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].first, 0);
  EXPECT_EQ(log[1].first, 1);
  EXPECT_EQ(log[2].first, 9);

  // A control whose OnMidi rebuilds the whole panel: delivery goes on after
  // its position in the new one, and never touches the controls that went.
  struct Rebuilder : Follower {
    using Follower::Follower;
    void OnMidi(const IMidiMsg& m) override {
      Follower::OnMidi(m);
      IGraphics* g = GetUI();
      // The pointer is copied before the removal, because the control counts as gone once its
      // panel is cleared.
      std::vector<std::pair<int, IMidiMsg>>* out = log;
      g->RemoveAllControls();  // this control is gone from here on
      for (int id : {20, 21, 22}) g->AttachControl(new Follower(E::kAll, -1, out, id));
    }
  };
  G().RemoveAllControls();
  G().AttachControl(new Follower(E::kAll, -1, &log, 10));
  G().AttachControl(new Rebuilder(E::kControlChange, 7, &log, 11));
  G().AttachControl(new Follower(E::kAll, -1, &log, 12));
  log.clear();
  // Follower 10 and Rebuilder 11 receive the message, and 11 rebuilds the panel as 20, 21, 22.
  // Delivery resumes after position 1, so only 22 receives the message. Follower 12, which was
  // removed, never gets it.
  G().DeliverMidi(IMidiMsg(0, 0xB0, 7, 1));
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].first, 10);
  EXPECT_EQ(log[1].first, 11);
  EXPECT_EQ(log[2].first, 22);
}

TEST_F(ControlTest, ControlMessagesReachTheControlsWithTheTag) {
  IRTTextControl<float>* rt = nullptr;
  IRTTextControl<IMidiMsg>* raw = nullptr;
  Open([&](IGraphics* g) {
    rt = static_cast<IRTTextControl<float>*>(
        g->AttachControl(new IRTTextControl<float>(IRECT(0, 0, 50, 20), "%.2f dB"), 13));
    raw = static_cast<IRTTextControl<IMidiMsg>*>(
        g->AttachControl(new IRTTextControl<IMidiMsg>(IRECT(0, 20, 50, 40), "", " "), 14));
  });
  const float level = -3.5f;
  Plug().SendControlMsgFromDelegate(13, 0, sizeof(level), &level);
  // −3.5 formatted with "%.2f dB" gives "-3.50 dB".
  EXPECT_STREQ(rt->GetStr(), "-3.50 dB");
  Plug().SendControlMsgFromDelegate(13, 1, sizeof(level), &level);  // another message tag
  Plug().SendControlMsgFromDelegate(13, 0, 2, &level);              // wrong size
  // Both the other message tag and the mismatched size were ignored, so the text is unchanged.
  EXPECT_STREQ(rt->GetStr(), "-3.50 dB");
  const IMidiMsg m(0, 0x90, 0x3C, 0x64);
  Plug().SendControlMsgFromDelegate(14, 0, sizeof(m), &m);
  // The text shows each of the message's sizeof(m) bytes in hex, with 0x90, 0x3C and 0x64 among
  // them.
  EXPECT_STREQ(raw->GetStr(), "00 00 00 00 90 3C 64 00");
}

TEST_F(ControlTest, TagsAndGroupsReachTheirControls) {
  Open([](IGraphics* g) {
    g->AttachControl(new IPanelControl(IRECT(0, 0, 10, 10), COLOR_RED), 7, "page");
    g->AttachControl(new IPanelControl(IRECT(0, 0, 10, 10), COLOR_RED), 8, "page");
    g->AttachControl(new IPanelControl(IRECT(0, 0, 10, 10), COLOR_RED), 7, "other");
    g->AttachControl(new IPanelControl(IRECT(0, 0, 10, 10), COLOR_RED));
  });
  EXPECT_EQ(G().NControls(), 4);
  EXPECT_EQ(G().GetControlWithTag(7), G().GetControl(0));  // the first with the tag
  EXPECT_EQ(G().GetControlWithTag(8), G().GetControl(1));
  EXPECT_EQ(G().GetControlWithTag(99), nullptr);
  // The fourth control was attached without a tag, yet looking up kNoTag still finds nothing.
  EXPECT_EQ(G().GetControlWithTag(kNoTag), nullptr);
  int n = 0;
  // The callback runs once for each control in "page", that is twice. The control tagged 7 but
  // grouped "other" is left alone.
  G().ForControlInGroup("page", [&](IControl& c) {
    c.Hide(true);
    ++n;
  });
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(G().GetControl(0)->IsHidden());
  EXPECT_TRUE(G().GetControl(1)->IsHidden());
  EXPECT_FALSE(G().GetControl(2)->IsHidden());
  EXPECT_EQ(G().GetControl(3)->GetGroup(), "");
}

}  // namespace
}  // namespace gfxtest
