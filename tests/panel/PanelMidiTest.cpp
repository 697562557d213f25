// The instrument's MIDI on Veradon's panel: controls that follow control
// changes and NRPNs (with the bend-range and note-value maps), the link
// signal lighting and darkening the indicator, bank and program feedback,
// and the panel effects decided off the user-interface thread, which the
// next timer tick applies.
#include <thread>

#include "tests/panel/ProductPanelFixture.h"

namespace paneltest {
using namespace veradon;
namespace {

using PanelMidiTest = VeradonPanelTest;

// Reports whether any automation record names param; one matching record is enough, and an empty
// list gives false.
bool Told(const std::vector<TestHost::Automation>& automation, int param) {
  for (const auto& a : automation)
    if (a.index == param) return true;
  return false;
}

// Runs f on another thread, as the host's audio or MIDI thread would.
template <typename F>
void OffTheUiThread(F f) {
  // The thread is joined before returning, so everything f did on the core has finished when the
  // test goes on. Panel effects that f only queued still wait for the next Tick().
  std::thread t(f);
  t.join();
}

// One incoming-message case: what the named parameter must hold afterwards, and what goes back
// out.
struct FollowCase {
  const char* what;
  std::vector<IMidiMsg> in;
  int param;
  double plain;            // the parameter afterwards
  std::vector<Midi> echo;  // what the change sends back
};

// Each case feeds one or more incoming messages and then checks four things in turn: the
// parameter's plain value, every control bound to it, the host's automation record, and the exact
// messages echoed back out. The cases run on one fixture, so the state one case leaves is where
// the next one starts.
TEST_F(PanelMidiTest, ControlsFollowTheirControlChangesAndNrpns) {
  const FollowCase cases[] = {
      {"CC 74 moves \"VCF Freq\"", {In(0xB0, 74, 64)}, 67, 64 / 127.0, {CC(74, 64)}},
      {"on channel 16 too", {In(0xBF, 74, 100)}, 67, 100 / 127.0, {CC(74, 100)}},
      {"NRPN 72 moves \"Chorus Phase\"", {In(0xB0, 98, 72), In(0xB0, 38, 9)}, 0, 13, Nrpn(72, 9)},
      {"poly aftertouch on note 72 counts as NRPN 72", {In(0xA4, 72, 64)}, 0, 91, Nrpn(72, 64)},
      {"NRPN 74 is \"Chorus FB\", not \"VCF Freq\"", {In(0xB0, 98, 74), In(0xB0, 38, 64)}, 3, 64 / 127.0, Nrpn(74, 64)},
      {"CC 72 is \"LFO Freq\", not NRPN 72", {In(0xB0, 72, 64)}, 88, 64 / 127.0, {CC(72, 64)}},
      {"the note-value caption takes NRPN 82 as an index", {In(0xB2, 98, 82), In(0xB2, 38, 9)}, 7, 9, Nrpn(82, 9)},
      {"\"Bend Range\" through its map: 12 semitones", {In(0xB0, 97, 12)}, 101, 12, {CC(97, 12)}},
      {"\"Bend Range\" above 24 is held at 24", {In(0xB0, 97, 100)}, 101, 24, {CC(97, 24)}},
      {"\"LFO Note\" through its map: note value 9", {In(0xB0, 96, 9)}, 113, 9, {CC(96, 9)}},
  };
  // SCOPED_TRACE labels any failure in this iteration with the case's text, because all the cases
  // share one test body.
  for (const FollowCase& c : cases) {
    SCOPED_TRACE(c.what);
    FromInstrument(c.in);
    // The expected values are fractions such as 64 / 127.0, so the check allows a small tolerance
    // rather than exact equality.
    EXPECT_NEAR(Plain(c.param), c.plain, 1e-9);
    // A stepped parameter rounds; its control keeps the value it was given.
    for (IControl* ctl : ControlsOf(c.param))
      EXPECT_NEAR(ctl->GetValue(), Norm(c.param), 0.01) << "the control shows it";
    EXPECT_TRUE(Told(host->TakeAutomation(), c.param)) << "the host hears of it";
    // The echo carries the value after mapping, not the raw one. For example, "Bend Range" sent as
    // 100 is held at 24 and goes back out as CC 97 = 24.
    EXPECT_EQ(Sent(), c.echo);
  }
}

TEST_F(PanelMidiTest, MessagesThatMatchNoControlChangeNothing) {
  // CC 74 first gives "VCF Freq" a known value. The Sent() and TakeAutomation() calls that follow
  // throw away what it produced, so only the later messages are judged.
  FromInstrument({In(0xB0, 74, 30)});
  Sent();
  host->TakeAutomation();
  std::vector<double> before;
  for (int p = 0; p < Plug().NParams(); ++p) before.push_back(Norm(p));
  // CC 38 carries NRPN data, but with no CC 98 before it there is no NRPN number for the data to
  // go to.
  FromInstrument({In(0xB0, 38, 20)});  // CC 38 before any CC 98: no NRPN number yet
  // CC 6 and CC 99 do not complete an NRPN on their own, so neither may reach a control.
  FromInstrument({In(0xB0, 6, 20), In(0xB0, 99, 0)});
  FromInstrument({In(0xE0, 0, 64), In(0xD0, 50, 0)});  // pitch wheel, channel pressure
  // The comparison is exact equality, because nothing may have been written to any parameter.
  for (int p = 0; p < Plug().NParams(); ++p) EXPECT_EQ(Norm(p), before[static_cast<std::size_t>(p)]) << p;
  EXPECT_TRUE(host->TakeAutomation().empty());
  EXPECT_TRUE(Sent().empty());
}

// Two identical control changes each set the parameter, so the host hears of both. The outgoing
// side filters duplicates and sends the value only once.
TEST_F(PanelMidiTest, TheSameValueTwiceSetsTheParameterTwiceAndSendsItOnce) {
  FromInstrument({In(0xB0, 74, 64), In(0xB0, 74, 64)});
  int told = 0;
  for (const auto& a : host->TakeAutomation()) told += a.index == 67;
  EXPECT_EQ(told, 2);
  EXPECT_EQ(Sent(), std::vector<Midi>{CC(74, 64)}) << "the duplicate filter drops the repeat";
}

TEST_F(PanelMidiTest, WhileLinkedAnIncomingValueForOneSideSetsAndSendsTheOther) {
  // The mixer page is opened and its link button clicked. The Sent() call then drops the link
  // click's own output.
  Click(MixerToggle());
  ClickTag(kCtrlTagMixerLink);
  Sent();
  // NRPN 40 belongs to "Gain In R" (parameter 33). While the mixer is linked, parameter 28 takes
  // the same value, and its own NRPN 20 goes out after the echo of NRPN 40.
  FromInstrument({In(0xB0, 98, 40), In(0xB0, 38, 100)});  // "Gain In R"
  EXPECT_DOUBLE_EQ(Norm(33), 100 / 127.0);
  EXPECT_DOUBLE_EQ(Norm(28), 100 / 127.0);
  EXPECT_EQ(Sent(), Join(Nrpn(40, 100), Nrpn(20, 100)));
}

// Sum of the green channel over the indicator: the lit frame is the green lamp.
long IndicatorGreen(VeradonPanelTest& t) {
  // Renders the whole editor into a row-major RGBA buffer w pixels wide, 4 bytes per pixel. Byte
  // +1 of each pixel is green; for example, pixel (x = 10, y = 2) with w = 100 is byte (2·100 +
  // 10)·4 + 1 = 841.
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  t.editor->Render(rgba, w, h, true);
  // Only the indicator's rectangle is summed, so a larger sum means the brighter, lit frame is
  // drawn.
  const IRECT r = t.Tagged(kCtrlTagMidiActive)->GetRECT();
  long sum = 0;
  for (int y = static_cast<int>(r.T); y < static_cast<int>(r.B); ++y)
    for (int x = static_cast<int>(r.L); x < static_cast<int>(r.R); ++x)
      sum += rgba[static_cast<std::size_t>((y * w + x) * 4 + 1)];
  return sum;
}

TEST_F(PanelMidiTest, TheLinkSignalLightsAndDarkensTheIndicatorAndOpensAndClosesTheGate) {
  // The indicator sits on the right-hand panel, so that panel must be open before the lit frame is
  // sampled.
  Click(MonitorToggle());  // the right-hand panel
  const long lit = IndicatorGreen(*this);
  // CC 0 with value 5 is the link-off signal. It closes the core's gate and makes every control
  // stop wanting MIDI.
  FromInstrument({In(0xB0, 0, 5)});
  EXPECT_FALSE(Core().MidiActive());
  EXPECT_EQ(Tagged(kCtrlTagMidiActive)->GetValue(), 0.0);
  EXPECT_LT(IndicatorGreen(*this), lit) << "the dark frame is drawn";
  for (int i = 0; i < G().NControls(); ++i) EXPECT_FALSE(G().GetControl(i)->mWantsMidi);

  FromInstrument({In(0xB0, 74, 64)});
  EXPECT_EQ(Norm(67), 0.0) << "controls ignore the instrument";
  // Stepping the program to 1 sends a program selection, and that selection reopens the gate.
  Click(Plus());
  EXPECT_EQ(Plain(kParamProgram), 1.0);
  Sent();  // the program selection opened the gate again
  EXPECT_TRUE(Core().MidiActive());
  EXPECT_EQ(Tagged(kCtrlTagMidiActive)->GetValue(), 1.0);

  // Closes the gate again, so the keyboard click that follows runs with the link off.
  FromInstrument({In(0xB0, 0, 5)});
  Click(KeyboardToggle());
  Click(Centre(Tagged(kCtrlTagKeyboard)->GetRECT()));
  EXPECT_TRUE(Sent().empty()) << "with the link off the keyboard's notes are dropped";

  // Value 2 on CC 0 reopens the link. It works on channel 16 as well, because the status byte 0xBF
  // is accepted like 0xB0.
  FromInstrument({In(0xBF, 0, 2)});  // Veradon's bank-select MSB, any channel
  EXPECT_TRUE(Core().MidiActive());
  EXPECT_EQ(Tagged(kCtrlTagMidiActive)->GetValue(), 1.0);
  EXPECT_EQ(IndicatorGreen(*this), lit);
  FromInstrument({In(0xB0, 74, 64)});
  EXPECT_DOUBLE_EQ(Norm(67), 64 / 127.0) << "controls follow again";
  EXPECT_EQ(Sent(), std::vector<Midi>{CC(74, 64)}) << "the link signals themselves never go out";
  Tick();
  // The monitor fills on Tick and shows 4 rows: the bank-select, bank and program-change messages
  // from the program step, plus the CC 74 echo. The link signals add no rows.
  EXPECT_EQ(Monitor().mRowCount, 4) << "the program selection's three messages and the echo; no link signal";
}

TEST_F(PanelMidiTest, ALinkSignalOnTheHostsThreadReachesThePanelOnTheNextTick) {
  // Off the user-interface thread, the core's gate changes at once, but the indicator and the
  // controls keep their old state until the next Tick() applies the queued effect.
  OffTheUiThread([this] { host->Receive(In(0xB0, 0, 5)); });
  EXPECT_FALSE(Core().MidiActive()) << "the gate closes at once";
  EXPECT_EQ(Tagged(kCtrlTagMidiActive)->GetValue(), 1.0) << "the panel is not touched off its thread";
  Tick();
  EXPECT_EQ(Tagged(kCtrlTagMidiActive)->GetValue(), 0.0);
  // Parameter 67 ("VCF Freq") serves here as one sample of a control whose MIDI following is
  // switched by the tick.
  EXPECT_FALSE(ControlOf(67)->mWantsMidi);

  OffTheUiThread([this] { host->Receive(In(0xB0, 0, 2)); });
  EXPECT_TRUE(Core().MidiActive());
  EXPECT_EQ(Tagged(kCtrlTagMidiActive)->GetValue(), 0.0);
  Tick();
  EXPECT_EQ(Tagged(kCtrlTagMidiActive)->GetValue(), 1.0);
  EXPECT_TRUE(ControlOf(67)->mWantsMidi);
}

// An incoming program change moves the parameter, the caption and the list. It sends nothing and
// reports no automation, so the instrument's own selection is not echoed back to it.
TEST_F(PanelMidiTest, ProgramFeedbackMovesTheCaptionAndTheListAndSendsNothing) {
  struct Case {
    const char* what;
    IMidiMsg in;
    int program;
    bool offThread;
  };
  const Case cases[] = {
      {"program change 23 on channel 4", In(0xC3, 23, 0), 23, false},
      {"program 60 shows as 49", In(0xC0, 60, 0), 49, false},
      {"from the host's thread, at the next tick", In(0xC0, 5, 0), 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.offThread) {
      // Remembered so the test can show the list has not moved before the tick.
      const int before = List().mCurrent;
      OffTheUiThread([this, &c] { host->Receive(c.in); });
      EXPECT_EQ(Plain(kParamProgram), c.program) << "the parameter is set at once";
      EXPECT_EQ(List().mCurrent, before);
      Tick();
    } else {
      FromInstrument({c.in});
    }
    EXPECT_EQ(Plain(kParamProgram), c.program);
    // The caption's normalized value is program / 49; for example, 23 / 49 ≈ 0.469.
    EXPECT_DOUBLE_EQ(Tagged(kCtrlTagProgram)->GetValue(), c.program / 49.0);
    EXPECT_EQ(List().mCurrent, c.program);
    EXPECT_EQ(List().mCursor, c.program);
    // Together with the next check, the current program must fall inside the visible window first
    // ≤ program < first + rows.
    EXPECT_LE(List().mFirstVisible, c.program);
    EXPECT_GT(List().mFirstVisible + List().mVisibleRows, c.program);
    // The scrollbar is inverted over 50 − 16 = 34 scroll positions. A first visible row of 0 gives
    // 1.0, and a first visible row of 34 gives 0.0.
    EXPECT_DOUBLE_EQ(Tagged(kCtrlTagPresetScroll)->GetValue(), 1.0 - List().mFirstVisible / 34.0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(Told(host->TakeAutomation(), kParamProgram)) << "the host is not told";
  }
}

TEST_F(PanelMidiTest, BankFeedbackSetsTheCaptionButLeavesTheList) {
  // CC 32 value 1 selects the user bank. The caption follows, but list row 0 still shows the
  // factory name, because incoming bank feedback does not refill the list.
  FromInstrument({In(0xB0, 32, 1)});
  EXPECT_EQ(Plain(kParamPresetBank), 1.0);
  EXPECT_EQ(Tagged(kCtrlTagPresetBank)->GetValue(), 1.0);
  EXPECT_STREQ(List().mNames[0].Get(), kVeradon.factoryPresetNames[0]);
  FromInstrument({In(0xB0, 32, 2)});
  // Value 2 is not a bank, so the bank stays at 1.
  EXPECT_EQ(Plain(kParamPresetBank), 1.0) << "only 0 and 1 are banks";
  EXPECT_TRUE(Sent().empty());
}

TEST_F(PanelMidiTest, TheKeyboardOctaveMovesTheKeyboardsRange) {
  Click(KeyboardToggle());
  const Pt octave = Centre(ControlOf(kParamKeybOct)->GetRECT());
  // Menu item i puts the keyboard's lowest note at 12·i and its highest at that note + 55. Item 6
  // gives 72..127, item 0 gives 0..55, and item 4 gives 48..103.
  ChooseFromMenu(octave, 6);  // "+3"
  EXPECT_EQ(Panel().mKeyboard->GetMinNote(), 72);
  EXPECT_EQ(Panel().mKeyboard->GetMaxNote(), 127);
  ChooseFromMenu(octave, 0);  // "-3"
  EXPECT_EQ(Panel().mKeyboard->GetMinNote(), 0);
  EXPECT_EQ(Panel().mKeyboard->GetMaxNote(), 55);
  EXPECT_TRUE(Sent().empty()) << "the octave sends nothing";

  // Automation off the user-interface thread changes the parameter at once, but the keyboard's
  // range only moves at the next Tick().
  OffTheUiThread([this] { Automate(kParamKeybOct, 4); });  // "+1" from host automation
  EXPECT_EQ(Panel().mKeyboard->GetMinNote(), 0);
  Tick();
  EXPECT_EQ(Panel().mKeyboard->GetMinNote(), 48);
  EXPECT_EQ(Panel().mKeyboard->GetMaxNote(), 103);
}

TEST_F(PanelMidiTest, ADelayUnitAutomatedOffTheUiThreadSwapsTheControlsOnTheNextTick) {
  // Opens the page that holds the delay controls.
  Click(PageAdd());
  OffTheUiThread([this] { Automate(kParamDelayUnitR, 1); });
  // Until the tick, the milliseconds control is still shown although the unit is already beats.
  EXPECT_TRUE(Shown(kCtrlTagDelayMsR));
  Tick();
  EXPECT_FALSE(Shown(kCtrlTagDelayMsR));
  EXPECT_FALSE(Shown(kCtrlTagDelayBackR));
  EXPECT_TRUE(Shown(kCtrlTagDelayBeatsR));
  // After the tick, the unit switch itself also shows the automated value.
  EXPECT_DOUBLE_EQ(ControlOf(kParamDelayUnitR)->GetValue(), 1.0) << "the switch shows the automated unit";
}

}  // namespace
}  // namespace paneltest
