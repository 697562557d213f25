// The controls that follow the instrument's MIDI, the wheel-stepping sliders
// and the page-button switch, on Veradon's MIDI map.
#include <algorithm>
#include <optional>
#include <string>

#include "tests/panel/PanelEditorFixture.h"
#include "tests/support/MidiHelpers.h"

namespace paneltest {
namespace {

using MidiFollowingTest = PanelEditorTest;

std::vector<IMidiMsg> Nrpn(int number, int value) {
  return NrpnOf(number, value, [](int cc, int v) { return Own(0xB0, uint8_t(cc), uint8_t(v)); });
}

// Each case runs on a fresh fixture, sends a few instrument messages and checks that the control
// either lands on the expected normalized value through the same road a user edit takes, or leaves
// both control and parameter untouched.
TEST_F(MidiFollowingTest, ControlsFollowTheirControlChangeOrNrpnOnly) {
  struct Case {
    const char* name;
    // A pointer to a fixture member rather than a control pointer, because the fixture rebuilds
    // its controls on every SetUp and the case table is built only once.
    IControl* MidiFollowingTest::*control;
    int param;
    std::vector<IMidiMsg> received;
    std::optional<double> expected;  // the control's value; none: nothing changes
  };
  // Expected values are data / 127 for plain controllers and NRPNs; the note-value captions give 9
  // / 18 = 0.5, and the bend-range map turns CC 97 = 12 into 0.5 and 100 into a value above 1 that
  // is clipped to 1.0. Status bytes follow the MIDI standard: 0xB4 is a control change on channel
  // 5, 0xA4 poly aftertouch on channel 5, and 0xBF a control change on channel 16.
  const Case cases[] = {
      {"NRPN 82 = 9 on channel 5 to the note-value caption: /18",
       &MidiFollowingTest::bpmCaption,
       kDelayBpmL,
       {In(0xB4, 99, 0), In(0xB4, 98, 82), In(0xB4, 6, 0), In(0xB4, 38, 9)},
       9.0 / 18.0},
      {"NRPN 82 to Chorus Phase (NRPN 72)",
       &MidiFollowingTest::phaseKnob,
       kChorusPhase,
       {In(0xB0, 98, 82), In(0xB0, 38, 9)},
       std::nullopt},
      {"NRPN 72 = 9 to Chorus Phase",
       &MidiFollowingTest::phaseKnob,
       kChorusPhase,
       {In(0xB0, 98, 72), In(0xB0, 38, 9)},
       9.0 / 127.0},
      {"CC 38 with no CC 98 before it", &MidiFollowingTest::phaseKnob, kChorusPhase, {In(0xB0, 38, 9)}, std::nullopt},
      {"the number stays between values",
       &MidiFollowingTest::phaseKnob,
       kChorusPhase,
       {In(0xB0, 98, 72), In(0xB0, 38, 10), In(0xB0, 38, 20)},
       20.0 / 127.0},
      {"CC 98 on one channel, CC 38 on another",
       &MidiFollowingTest::phaseKnob,
       kChorusPhase,
       {In(0xB3, 98, 72), In(0xBC, 38, 30)},
       30.0 / 127.0},
      {"plain CC with an NRPN parameter's number",
       &MidiFollowingTest::phaseKnob,
       kChorusPhase,
       {In(0xB0, 72, 50)},
       std::nullopt},
      {"NRPN with a CC parameter's number",
       &MidiFollowingTest::vcfKnob,
       kVcfFreq,
       {In(0xB0, 98, 74), In(0xB0, 38, 50)},
       std::nullopt},
      {"poly aftertouch on an NRPN parameter's number, channel 5",
       &MidiFollowingTest::phaseKnob,
       kChorusPhase,
       {In(0xA4, 72, 64)},
       64.0 / 127.0},
      {"poly aftertouch on a CC parameter's number",
       &MidiFollowingTest::vcfKnob,
       kVcfFreq,
       {In(0xA0, 74, 64)},
       std::nullopt},
      {"CC on channel 16", &MidiFollowingTest::vcfKnob, kVcfFreq, {In(0xBF, 74, 100)}, 100.0 / 127.0},
      {"Delay FB R follows no controller",
       &MidiFollowingTest::fbRKnob,
       kDelayFbR,
       {In(0xB0, 119, 90), In(0xB0, 12, 90), In(0xB0, 127, 90)},
       std::nullopt},
      {"Delay FB L follows CC 119", &MidiFollowingTest::fbLKnob, kDelayFbL, {In(0xB0, 119, 90)}, 90.0 / 127.0},
      {"IBSliderControlMidi with the bend-range map: CC 97 = 12",
       &MidiFollowingTest::bendFader,
       kBendRange,
       {In(0xB0, 97, 12)},
       0.5},
      {"bend-range map beyond 1 is clipped", &MidiFollowingTest::bendFader, kBendRange, {In(0xB0, 97, 100)}, 1.0},
      {"a kind-CC note-value caption takes /127, then its map",
       &MidiFollowingTest::lfoNoteCaption,
       kLfoNote,
       {In(0xB0, 96, 9)},
       9.0 / 18.0},
      {"IVSliderControlMidi on CC 7", &MidiFollowingTest::levelSlider, kMixerLevel, {In(0xB0, 7, 64)}, 64.0 / 127.0},
      {"IVSliderControlMidi on NRPN 2",
       &MidiFollowingTest::bassSlider,
       kMixerBass,
       {In(0xB0, 98, 2), In(0xB0, 38, 100)},
       100.0 / 127.0},
      {"IBSwitchControlMidi on CC 25", &MidiFollowingTest::syncSwitch, kVco2Sync, {In(0xB0, 25, 127)}, 1.0},
  };
  // Every case ends with TearDown and SetUp, so an NRPN number left pending by one case (the
  // "number stays between values" case shows it persists) cannot reach the next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The member pointer is resolved against this fixture after the last SetUp, so it names the
    // freshly built control.
    IControl* ctl = this->*c.control;
    // A control that does not want MIDI would pass every "nothing changes" case without testing
    // anything, so this is asserted first.
    ASSERT_TRUE(ctl->mWantsMidi);
    const double before = ctl->GetValue();
    const double paramBefore = Param(c.param);
    FromInstrument(c.received);
    // The automation record is read once and used in both branches below.
    const std::vector<int> automated = Automated();
    if (c.expected) {
      EXPECT_NEAR(ctl->GetValue(), *c.expected, 1e-9);
      // The parameter went the user's road: host told, rounded to its step.
      ASSERT_FALSE(automated.empty());
      // The last host notification must be for this case's parameter, not only some earlier one.
      EXPECT_EQ(automated.back(), c.param);
      const IParam* p = Plug().GetParam(c.param);
      // The parameter's expectation is the control value sent through FromNormalized, Constrain
      // and back through ToNormalized, so a stepped parameter is compared with the expected value
      // after it has been rounded to its step.
      EXPECT_NEAR(Param(c.param), p->ToNormalized(p->Constrain(p->FromNormalized(*c.expected))), 1e-6);
    } else {
      // In the "nothing changes" branch the control, the parameter and the host notifications are
      // all checked, so a change that reached only one of them still fails.
      EXPECT_DOUBLE_EQ(ctl->GetValue(), before);
      EXPECT_DOUBLE_EQ(Param(c.param), paramBefore);
      EXPECT_EQ(std::count(automated.begin(), automated.end(), c.param), 0);
    }
    // TearDown then SetUp gives each case a new editor and plug-in state.
    TearDown();
    SetUp();
  }
}

// 0xB9 puts the NRPN on channel 10, so the caption follows on any channel, not only channel 1.
TEST_F(MidiFollowingTest, NoteValueCaptionSetsItsParameterAndSendsIt) {
  FromInstrument({In(0xB9, 98, 82), In(0xB9, 38, 9)});
  EXPECT_DOUBLE_EQ(Plain(kDelayBpmL), 9.0);
  // The caption's text is taken from the parameter's display after value 9 was set.
  EXPECT_STREQ(static_cast<ITextControl*>(bpmCaption)->GetStr(), "1/8T");
  // OnParamChange ran for parameter 7: the instrument gets the value back as an NRPN.
  EXPECT_EQ(SentToHost(), Nrpn(82, 9));
}

// Both deliveries of the identical CC 74 = 50 run the action and notify the host.
TEST_F(MidiFollowingTest, TheSameControlChangeTwiceSetsTheParameterBothTimes) {
  FromInstrument({In(0xB0, 74, 50)});
  FromInstrument({In(0xB0, 74, 50)});
  // vcfActions counts calls of the knob's action function, one per followed message.
  EXPECT_EQ(vcfActions, 2);
  EXPECT_EQ(Automated(), std::vector<int>({kVcfFreq, kVcfFreq}));
  // OnParamChange ran twice; its duplicate filter lets the echo out once.
  EXPECT_EQ(SentToHost(), std::vector<IMidiMsg>({Own(0xB0, 74, 50)}));
}

TEST_F(MidiFollowingTest, NrpnAssemblesAcrossTimerTicksAndPerControl) {
  // The number arrives on one tick, the value on the next; only the control
  // whose parameter has that number follows.
  FromInstrument({In(0xB0, 98, 72)});
  // Arriving in a separate FromInstrument call, the CC 38 still completes the NRPN begun by CC 98
  // = 72.
  FromInstrument({In(0xB0, 38, 40)});
  EXPECT_NEAR(phaseKnob->GetValue(), 40.0 / 127.0, 1e-9);
  // The bass slider listens on NRPN 2, so the value for NRPN 72 leaves it at its parameter's
  // default.
  EXPECT_DOUBLE_EQ(bassSlider->GetValue(), Plug().GetParam(kMixerBass)->GetDefault(true));
}

// Bank-select MSB (CC 0) switches following on and off: any MSB other than the one the plug-in
// expects turns it off.
TEST_F(MidiFollowingTest, ControlsStopFollowingWhileTheLinkIsOff) {
  FromInstrument({In(0xB0, 0, 5)});  // another bank-select MSB: link off
  FromInstrument({In(0xB0, 74, 100)});
  // The knob starts at 0 and stays there while the link is off.
  EXPECT_DOUBLE_EQ(vcfKnob->GetValue(), 0.0);
  FromInstrument({In(0xB0, 0, 2)});  // Veradon's MSB: link on
  FromInstrument({In(0xB0, 74, 100)});
  // With the link back on, the same CC 74 = 100 moves the knob to 100 / 127.
  EXPECT_NEAR(vcfKnob->GetValue(), 100.0 / 127.0, 1e-9);
}

TEST_F(MidiFollowingTest, CaptionDrawsOnTheProductsCaptionColour) {
  // Veradon's (255, 240, 240, 240), in a corner the text does not reach.
  EXPECT_EQ(PixelAt(121, 51), IColor(255, 240, 240, 240));
}

TEST_F(MidiFollowingTest, SlidersStepTwoHundredthsPerWheelNotch) {
  struct Case {
    const char* name;
    IControl* MidiFollowingTest::*control;
    double start;
    float notches;
    IMouseMod mod;
    double expected;
  };
  const Case cases[] = {
      {"IBSliderControlMidi, one notch up", &MidiFollowingTest::bendFader, 0.5, 1.f, IMouseMod(), 0.52},
      {"IVSliderControlMidi, two notches down", &MidiFollowingTest::levelSlider, 0.5, -2.f, IMouseMod(), 0.46},
      {"Shift does not make it finer", &MidiFollowingTest::levelSlider, 0.5, 1.f, IMouseMod(false, false, true), 0.52},
      {"clipped at 0", &MidiFollowingTest::levelSlider, 0.01, -1.f, IMouseMod(), 0.0},
      {"IBSliderControlScroll at 0.98, three notches up: 1", &MidiFollowingTest::monitorScroll, 0.98, 3.f, IMouseMod(),
       1.0},
      {"IBSliderControlScroll, one notch down", &MidiFollowingTest::listScroll, 0.5, -1.f, IMouseMod(), 0.48},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IControl* ctl = this->*c.control;
    // SetValue moves only the control, so the automation checked below comes from the wheel alone.
    ctl->SetValue(c.start);
    const IRECT r = ctl->GetRECT();
    // The wheel is turned at the horizontal middle, 2 pixels above the bottom edge, a point inside
    // the control.
    editor->Wheel(r.MW(), r.B - 2, c.notches, c.mod);
    EXPECT_NEAR(ctl->GetValue(), c.expected, 1e-9);
    if (ctl->GetParamIdx() != kNoParameter) {
      // Exactly one notification, for the slider's own parameter, proves one wheel event reports
      // once even for several notches.
      EXPECT_EQ(Automated(), std::vector<int>({ctl->GetParamIdx()}));
    } else {
      // A scrollbar has no parameter: its action runs once per wheel event.
      EXPECT_EQ(listScrollActions + monitorScrollActions, 1);
    }
    TearDown();
    SetUp();
  }
}

// After the double click the parameter itself, not only the control, is back at its default.
TEST_F(MidiFollowingTest, MidiSlidersKeepTheStockDoubleClickReset) {
  levelSlider->SetValue(0.2);
  editor->DoubleClick(47, 100);
  EXPECT_DOUBLE_EQ(Param(kMixerLevel), Plug().GetParam(kMixerLevel)->GetDefault(true));
}

TEST_F(MidiFollowingTest, ASwitchClickedAfterTheInstrumentStepsFromItsParametersPosition) {
  // Data / 127 leaves the switch between its two positions; a click goes to
  // the other position of the one the parameter holds.
  const IRECT r = syncSwitch->GetRECT();
  struct Case {
    int data;
    double after;
  };
  // The cases run without a reset between them because each CC 25 sets the parameter again. Data 1
  // (about 0.008) and 40 (about 0.315) leave the parameter's position at 0, so the click goes to
  // 1; data 64 (about 0.504) and 126 leave it at 1, so the click goes to 0.
  for (const Case& c : {Case{1, 1.0}, Case{40, 1.0}, Case{64, 0.0}, Case{126, 0.0}}) {
    SCOPED_TRACE(c.data);
    FromInstrument({In(0xB0, 25, static_cast<uint8_t>(c.data))});
    editor->Click(r.MW(), r.MH());
    // Exact comparison is used because a switch only takes the values 0 and 1.
    EXPECT_EQ(syncSwitch->GetValue(), c.after);
    EXPECT_EQ(Param(kVco2Sync), c.after);
  }
}

// Each click must step the switch, then call mClickFunc with the new value, then the action
// function with the same value; with one frame or two, the value goes 0, 1, 0, 1.
TEST_F(MidiFollowingTest, FuncSwitchStepsThenCallsItsFunctionThenItsAction) {
  struct Case {
    const char* name;
    IControl* MidiFollowingTest::*control;
    double start;
    std::vector<double> afterClicks;
  };
  const Case cases[] = {
      {"one frame", &MidiFollowingTest::oneFrameFunc, 0.0, {1.0, 0.0, 1.0}},
      {"two frames from 1", &MidiFollowingTest::twoFrameFunc, 1.0, {0.0}},
      {"two frames from 0", &MidiFollowingTest::twoFrameFunc, 0.0, {1.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IControl* sw = this->*c.control;
    sw->SetValue(c.start);
    std::vector<std::string> order;
    // The click function records the value it sees, so the recorded order also shows it runs after
    // the step.
    static_cast<IBSwitchControlFunc*>(sw)->mClickFunc = [&](IControl* ctl) {
      order.push_back("func " + std::to_string(ctl->GetValue()));
    };
    sw->SetActionFunction([&](IControl* ctl) { order.push_back("action " + std::to_string(ctl->GetValue())); });
    std::vector<std::string> expectedOrder;
    // The expected order gets a "func" then an "action" entry per click, both with the value after
    // that click.
    for (double v : c.afterClicks) {
      editor->Click(sw->GetRECT().MW(), sw->GetRECT().MH());
      EXPECT_DOUBLE_EQ(sw->GetValue(), v);
      expectedOrder.push_back("func " + std::to_string(v));
      expectedOrder.push_back("action " + std::to_string(v));
    }
    // std::to_string gives the same text for equal doubles, so these string lists compare exactly.
    EXPECT_EQ(order, expectedOrder);
    TearDown();
    SetUp();
  }
}

TEST_F(MidiFollowingTest, FuncSwitchTakesADoubleClickAsOneMoreClick) {
  // clickFuncValues is recorded by the fixture's own click function, which sees 1 then 0.
  editor->DoubleClick(50, 175);  // two frames from 0: two clicks
  EXPECT_EQ(clickFuncValues, std::vector<double>({1.0, 0.0}));
  // A switch without a parameter informs nobody.
  EXPECT_TRUE(Automated().empty());
}

TEST_F(MidiFollowingTest, FuncSwitchWithoutFunctionStillSteps) {
  static_cast<IBSwitchControlFunc*>(oneFrameFunc)->mClickFunc = nullptr;
  // With mClickFunc cleared the click must not fail and the switch still steps from 0 to 1.
  editor->Click(20, 175);
  EXPECT_DOUBLE_EQ(oneFrameFunc->GetValue(), 1.0);
}

}  // namespace
}  // namespace paneltest
