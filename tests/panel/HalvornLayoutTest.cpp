// Halvorn's panel as a musician uses it, where it differs from Veradon's:
// the window sizes, the drawbars, the organ switches and selectors with their
// incoming-value maps, "Drive" and "Velocity" sharing one place on two
// pages, the delay-unit rule with its "time.png" and "length.png" legends,
// the two feedback knobs of one parameter, the white captions and the
// 10-row preset list.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "panel/MidiControls.h"
#include "panel/MidiMaps.h"
#include "products/halvorn/HalvornTags.h"
#include "tests/panel/ProductPanelFixture.h"

namespace paneltest {
using namespace halvorn;
namespace {

using HalvornLayoutTest = HalvornPanelTest;

constexpr int kDrawbar1 = 58;

// Drawbar n (1 to 24) sits on CC 82-90, 21-26 or 12-20.
int DrawbarCC(int n) { return n <= 9 ? 81 + n : (n <= 15 ? n + 11 : n - 4); }

// Returns drawbar n (1 to 24), which is the control of parameter 58 + n - 1. For example, n = 3
// gives parameter 60, which the drawing-order test calls the first white drawbar. The function
// uses EXPECT_NE rather than ASSERT_NE because gtest's ASSERT macros only work in functions that
// return void.
IBDrawbarControlMidi& Drawbar(const ProductPanelTest& t, int n) {
  auto* d = dynamic_cast<IBDrawbarControlMidi*>(t.ControlOf(kDrawbar1 + n - 1));
  EXPECT_NE(d, nullptr) << "drawbar " << n;
  return *d;
}

// Gives the resource name of the control's bitmap, or an empty string when the control has no
// IBitmapBase. A name check on a control without a bitmap then fails as an ordinary mismatch.
std::string BitmapOf(const IControl* c) {
  const auto* b = dynamic_cast<const IBitmapBase*>(c);
  return b ? b->GetBitmap().GetResourceName() : "";
}

// Gives the strip frame the control draws for its current value, or 0 for a control without a
// bitmap. The tests count frames from 1: an octave knob at -1 expects frame 1.
int FrameOf(const IControl* c) {
  const auto* b = dynamic_cast<const IBitmapBase*>(c);
  return b ? b->FrameForValue(c->GetValue()) : 0;
}

// --- Layout ---------------------------------------------------------------------------

TEST_F(HalvornLayoutTest, AttachesInDrawingOrder) {
  // The rows are listed in the order their controls must have been attached. The drawbars go by
  // colour, not by parameter number: the brown ones run from 58 to 74, the white ones from 60 to
  // 81 and the grey ones from 62 to 80. "Rotor (Off/At)" on 90 also comes before "Vibrato" on 89.
  const std::vector<OrderRow> order = {
      {"background panel", G().GetControl(0)},
      {"logo", WithBitmap("fwk.png")},
      {"base background", WithBitmap("panel.png")},
      {"monitor background", Tagged(kCtrlTagMonitorBack)},
      {"header", WithBitmap("header.png")},
      {"main page", WithBitmap("mainpanel.png")},
      {"add page", WithBitmap("addpanel.png")},
      {"Pedal", ControlOf(41)},
      {"Oct 3", Tagged(kCtrlTagOct3)},
      {"first brown drawbar", ControlOf(58)},
      {"last brown drawbar", ControlOf(74)},
      {"first white drawbar", ControlOf(60)},
      {"last white drawbar", ControlOf(81)},
      {"first grey drawbar", ControlOf(62)},
      {"last grey drawbar", ControlOf(80)},
      {"Vibrato Lower", ControlOf(82)},
      {"Drive", ControlOf(86)},
      {"Velocity", ControlOf(87)},
      {"Rotor Speed", ControlOf(88)},
      {"Rotor (Off/At)", ControlOf(90)},
      {"Vibrato", ControlOf(89)},
      {"Rotor Horn Slow", ControlOf(91)},
      {"Envelope Release", ControlOf(109)},
      {"Chorus Rate", ControlOf(1)},
      {"MIDI CLK BPM", ControlOf(kParamMidiClkBpm)},
      {"length legend R", Tagged(kCtrlTagDelayLengthLegendR)},
      {"MIDI-active indicator", Tagged(kCtrlTagMidiActive)},
      {"main button", Tagged(kCtrlTagPageMain)},
      {"add button", Tagged(kCtrlTagPageAdd)},
      {"mixer background", WithBitmap("mixerback.png")},
      {"keyboard", Tagged(kCtrlTagKeyboard)},
      {"monitor toggle", Tagged(kCtrlTagMonitorToggle)},
      {"clear", Tagged(kCtrlTagClearMonitor)},
      {"preset list", Tagged(kCtrlTagPresetList)},
      {"load", Tagged(kCtrlTagLoadPreset)},
  };
  ExpectAttachedInOrder(order);
  // Control 0 is the background, and it spans 1039 x 548, which is the largest of the four window
  // sizes the toggle test reaches.
  EXPECT_EQ(G().GetControl(0)->GetRECT(), IRECT(0, 0, 1039, 548));
}

TEST_F(HalvornLayoutTest, GivesEachTaggedControlItsPlaceGroupAndParameter) {
  // Each row gives a tag, its group, its left and top, and its parameter. The mixer lefts are
  // written as 67 plus an offset inside the strip, because the strip itself starts at x = 67.
  const std::vector<TagRow> rows = {
      {kCtrlTagKeyboard, "keyboard", 0, 414, kNoParameter},
      {kCtrlTagKeyboardToggle, "", 384, 8, kNoParameter},
      {kCtrlTagMonitorToggle, "", 538, 8, kNoParameter},
      {kCtrlTagMonitorBack, "midiMonitor", 799, 0, kNoParameter},
      {kCtrlTagClearMonitor, "midiMonitor", 863, 383, kNoParameter},
      {kCtrlTagDelayMsL, "add", 368, 91, 5},
      {kCtrlTagDelayMsR, "add", 368, 192, 6},
      {kCtrlTagDelayBeatsL, "add", 363, 99, 7},
      {kCtrlTagDelayBeatsR, "add", 363, 200, 8},
      {kCtrlTagSavePreset, "midiMonitor", 806, 6, kNoParameter},
      {kCtrlTagLoadPreset, "midiMonitor", 924, 6, kNoParameter},
      {kCtrlTagProgram, "", 948, 37, kParamProgram},
      {kCtrlTagMidiMonitor, "midiMonitor", 813, 295, kNoParameter},
      {kCtrlTagPresetList, "presetList", 813, 97, kNoParameter},
      {kCtrlTagMonitorScroll, "", 1009, 294, kNoParameter},
      {kCtrlTagPresetScroll, "", 1009, 95, kNoParameter},
      {kCtrlTagMixerToggle, "", 461, 8, kNoParameter},
      {kCtrlTagMixerLink, "Mixer", 67 + 413, 419, kParamMixerLink},
      {kCtrlTagGainInR, "Mixer", 67 + 477, 452, 33},
      {kCtrlTagBassInR, "Mixer", 67 + 478, 507, 34},
      {kCtrlTagTrebleInR, "Mixer", 67 + 548, 507, 35},
      {kCtrlTagLevelInR, "Mixer", 67 + 600, 438, 37},
      {kCtrlTagPanInL, "Mixer", 67 + 322, 452, 31},
      {kCtrlTagPanInR, "Mixer", 67 + 547, 452, 36},
      {kCtrlTagGainInL, "Mixer", 67 + 252, 452, 28},
      {kCtrlTagBassInL, "Mixer", 67 + 252, 507, 29},
      {kCtrlTagTrebleInL, "Mixer", 67 + 322, 507, 30},
      {kCtrlTagLevelInL, "Mixer", 67 + 374, 438, 32},
      {kCtrlTagMidiActive, "header", 308, 8, kNoParameter},
      {kCtrlTagPresetBank, "presetList", 809, 39, kParamPresetBank},
      {kCtrlTagOct1, "main", 122, 100, 55},
      {kCtrlTagOct2, "main", 294, 100, 56},
      {kCtrlTagOct3, "main", 543, 100, 57},
      {kCtrlTagPageMain, "", 156, 8, kNoParameter},
      {kCtrlTagPageAdd, "", 222, 8, kNoParameter},
      {kCtrlTagDelayTimeLegendL, "add", 368, 77, kNoParameter},
      {kCtrlTagDelayTimeLegendR, "add", 368, 176, kNoParameter},
      {kCtrlTagDelayLengthLegendL, "add", 364, 77, kNoParameter},
      {kCtrlTagDelayLengthLegendR, "add", 364, 176, kNoParameter},
  };
  ExpectTaggedControls(rows);
  // The two delay legends are bitmap controls: "time.png" goes with the millisecond knob and
  // "length.png" with the beats caption.
  EXPECT_EQ(BitmapOf(Tagged(kCtrlTagDelayTimeLegendL)), "time.png");
  EXPECT_EQ(BitmapOf(Tagged(kCtrlTagDelayLengthLegendR)), "length.png");
  // No attached control carries these tag numbers, so Tagged returns nullptr for each of them.
  for (int tag : {5, 34, 35, 36}) EXPECT_EQ(Tagged(tag), nullptr);
}

TEST_F(HalvornLayoutTest, TheStripsSitOnHalvornsSmallerWindow) {
  // L = trunc(399.5 - 664 / 2) = 67; the strips start at 414.
  EXPECT_EQ(WithBitmap("mixerback.png")->GetRECT(), IRECT(67, 414, 731, 548));
  // Parameter 23's control is 24 pixels in from the strip's left edge: 67 + 24 = 91.
  EXPECT_EQ(ControlOf(23)->GetRECT().L, 91.f);
  EXPECT_EQ(ControlOf(23)->GetRECT().T, 452.f);
  EXPECT_EQ(ControlOf(27)->GetRECT(), IRECT(214, 438, 229, 540));
  // The keyboard starts at the window's left edge, not at the strip's x of 67. It ends at 679.15.
  EXPECT_EQ(Tagged(kCtrlTagKeyboard)->GetRECT(), IRECT(0, 414, 679.15f, 548));
  // The "Keyb Oct" control sits 20 pixels left of 739.075, at 719.075. The all-notes-off button
  // sits 17 pixels further left, at 702.075.
  const IRECT octave = ControlOf(kParamKeybOct)->GetRECT();
  EXPECT_NEAR(octave.L, 739.075f - 20, 1e-3);
  EXPECT_FLOAT_EQ(octave.T, 464);
  EXPECT_NEAR(WithBitmap("allnotesoff.png")->GetRECT().L, 702.075f, 1e-3);
  EXPECT_FLOAT_EQ(WithBitmap("allnotesoff.png")->GetRECT().T, 504);
}

// --- Window sizes and views -----------------------------------------------------------

TEST_F(HalvornLayoutTest, TheTogglesGiveTheFourWindowSizesAndTheNextOpeningKeepsThem) {
  // Each step names the toggle to click, then the window size and the strip visibility expected
  // after that click.
  struct Step {
    const char* click;
    int width, height;
    bool mixerHidden, keyboardHidden;
  };
  // The steps build on each other, starting from the opening size of 799 x 414. The monitor adds
  // 240 to the width (799 to 1039), and a strip below adds 134 to the height (414 to 548).
  const Step steps[] = {
      {"monitor", 1039, 414, false, false},  // both strips below the window
      {"mixer", 1039, 548, false, true},
      {"keyboard", 1039, 548, true, false},  // the keyboard replaces the mixer, the window stays high
      {"monitor", 799, 548, true, false},
      {"keyboard", 799, 414, true, false},  // switching the strip off only shrinks the window
  };
  EXPECT_EQ(G().Width(), 799);
  EXPECT_EQ(G().Height(), 414);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.click);
    const std::string what = s.click;
    // Any click name other than "monitor" or "mixer" clicks the keyboard toggle.
    Click(what == "monitor" ? MonitorToggle() : what == "mixer" ? MixerToggle() : KeyboardToggle());
    EXPECT_EQ(G().Width(), s.width);
    EXPECT_EQ(G().Height(), s.height);
    EXPECT_EQ(WithBitmap("mixerback.png")->IsHidden(), s.mixerHidden);
    EXPECT_EQ(Tagged(kCtrlTagKeyboard)->IsHidden(), s.keyboardHidden);
    // The mixer toggle reads 1 only right after the mixer click. Clicking the keyboard turns it
    // off again.
    EXPECT_EQ(Tagged(kCtrlTagMixerToggle)->GetValue() == 1.0, what == "mixer");
    // Reopening after every step checks that each of the five states survives a new opening of the
    // editor.
    Reopen();
    EXPECT_EQ(G().Width(), s.width) << "the next opening restores the window";
    EXPECT_EQ(G().Height(), s.height);
  }
}

// --- Pages ----------------------------------------------------------------------------

TEST_F(HalvornLayoutTest, ThePageSwitchShowsEachSidesTimeKnobOrLengthCaption) {
  struct Case {
    int unitL, unitR;
  };
  // All four pairs of Delay Unit L and R, where 0 means ms and 1 means Beats.
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
    SCOPED_TRACE(testing::Message() << "Delay Unit L " << c.unitL << ", R " << c.unitR);
    // The units are set while the main page is shown, and only then is the add page opened. So the
    // test checks that the page switch itself applies the unit rule, not only a change of unit.
    Click(PageMain());
    Automate(kParamDelayUnitL, c.unitL);
    Automate(kParamDelayUnitR, c.unitR);
    Click(PageAdd());
    // ms: the millisecond knob under "time.png"; Beats: the note-value caption under "length.png".
    EXPECT_EQ(Shown(kCtrlTagDelayMsL), c.unitL == 0);
    EXPECT_EQ(Shown(kCtrlTagDelayTimeLegendL), c.unitL == 0);
    EXPECT_EQ(Shown(kCtrlTagDelayBeatsL), c.unitL == 1);
    EXPECT_EQ(Shown(kCtrlTagDelayLengthLegendL), c.unitL == 1);
    EXPECT_EQ(Shown(kCtrlTagDelayMsR), c.unitR == 0);
    EXPECT_EQ(Shown(kCtrlTagDelayTimeLegendR), c.unitR == 0);
    EXPECT_EQ(Shown(kCtrlTagDelayBeatsR), c.unitR == 1);
    EXPECT_EQ(Shown(kCtrlTagDelayLengthLegendR), c.unitR == 1);
  }
}

TEST_F(HalvornLayoutTest, TheDelayUnitSwitchOnTheAddPageSwapsKnobAndCaption) {
  Click(PageAdd());
  // The clicks land on the centre of the left switch. Each click flips it between 0 (ms) and 1
  // (Beats).
  const Pt unitL = Centre(ControlOf(kParamDelayUnitL)->GetRECT());
  Click(unitL);  // Beats
  EXPECT_EQ(Plain(kParamDelayUnitL), 1);
  EXPECT_FALSE(Shown(kCtrlTagDelayMsL));
  EXPECT_FALSE(Shown(kCtrlTagDelayTimeLegendL));
  EXPECT_TRUE(Shown(kCtrlTagDelayBeatsL));
  EXPECT_TRUE(Shown(kCtrlTagDelayLengthLegendL));
  EXPECT_TRUE(Shown(kCtrlTagDelayMsR)) << "the other side keeps its unit";
  Click(unitL);  // ms
  EXPECT_TRUE(Shown(kCtrlTagDelayMsL));
  EXPECT_TRUE(Shown(kCtrlTagDelayTimeLegendL));
  EXPECT_FALSE(Shown(kCtrlTagDelayBeatsL));
  EXPECT_FALSE(Shown(kCtrlTagDelayLengthLegendL));

  // With the right side set to Beats while the main page is shown, none of these tags may appear,
  // whichever delay unit each side holds.
  Click(PageMain());
  Automate(kParamDelayUnitR, 1);
  for (int tag : {6, 7, 8, 9, 39, 40, 41, 42})
    EXPECT_FALSE(Shown(tag)) << tag << ": the main page shows no delay control";
}

TEST_F(HalvornLayoutTest, DriveShowsOnlyOnMainAndVelocityOnlyOnAddAtTheSamePlace) {
  IControl* drive = ControlOf(86);
  IControl* velocity = ControlOf(87);
  // Both controls have one rectangle. Only their page, and so their visibility, decides which one
  // a click at that spot reaches.
  EXPECT_EQ(drive->GetRECT(), velocity->GetRECT());
  EXPECT_EQ(drive->GetRECT(), IRECT(720, 300, 769, 385));
  EXPECT_EQ(BitmapOf(drive), "drive.png");
  EXPECT_EQ(BitmapOf(velocity), "velocity.png");
  EXPECT_EQ(velocity->GetGroup(), "add");
  const Pt place = Centre(drive->GetRECT());
  EXPECT_FALSE(drive->IsHidden());
  EXPECT_TRUE(velocity->IsHidden());
  // Reading Sent() empties what has gone out so far, so the next comparison sees only this click's
  // MIDI.
  Sent();
  Click(place);
  EXPECT_EQ(Plain(86), 1) << "a click on main switches Drive";
  EXPECT_EQ(Plain(87), 0);
  // Drive switched on goes out as CC 53 with the full value 127.
  EXPECT_EQ(Sent(), std::vector<Midi>{CC(53, 127)});

  Click(PageAdd());
  EXPECT_TRUE(drive->IsHidden());
  EXPECT_FALSE(velocity->IsHidden());
  Click(place);
  EXPECT_EQ(Plain(87), 1) << "the same place on add switches Velocity";
  // Drive keeps its value while its control is hidden on the add page.
  EXPECT_EQ(Plain(86), 1);
  EXPECT_EQ(Sent(), std::vector<Midi>{CC(48, 127)});
}

TEST_F(HalvornLayoutTest, TheOctaveKnobsAreKnobsNotFaderCovers) {
  for (int tag : {kCtrlTagOct1, kCtrlTagOct2, kCtrlTagOct3}) {
    SCOPED_TRACE(tag);
    auto* knob = dynamic_cast<IBKnobControlMidi*>(Tagged(tag));
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(BitmapOf(knob), "oct.png");
    // "oct.png" has three frames, one for each octave from -1 to 1.
    EXPECT_EQ(knob->GetBitmap().N(), 3);
  }
  Click(PageAdd());
  // Both units are set to Beats, which hides the delay knobs on the add page. The test then checks
  // that returning to main still shows all three octave knobs.
  Automate(kParamDelayUnitL, 1);
  Automate(kParamDelayUnitR, 1);
  Click(PageMain());
  for (int tag : {kCtrlTagOct1, kCtrlTagOct2, kCtrlTagOct3})
    EXPECT_TRUE(Shown(tag)) << tag << ": the delay-unit rule leaves the octave knobs alone";
}

// --- Following the instrument -----------------------------------------------------------

TEST_F(HalvornLayoutTest, OctaveKnobsFollowDataZeroToThree) {
  struct Case {
    int data;
    double value;
    int octave;
  };
  // Data 3 clips to 1.0, the same as data 2, because the octave map gives data / 2 and the control
  // does not go above 1. The plain octave runs from -1 to 1, and the frame is octave + 2, which
  // runs from 1 to 3.
  const Case cases[] = {{0, 0.0, -1}, {1, 0.5, 0}, {2, 1.0, 1}, {3, 1.0, 1}};
  for (int k = 0; k < 3; ++k)
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "Oct " << k + 1 << " data " << c.data);
      // CC 108 + k on the first channel (status 0xB0) drives octave knob k + 1. The knobs'
      // parameters are 55 + k.
      FromInstrument({In(0xB0, static_cast<uint8_t>(108 + k), static_cast<uint8_t>(c.data))});
      EXPECT_DOUBLE_EQ(Tagged(kCtrlTagOct1 + k)->GetValue(), c.value);
      EXPECT_EQ(Plain(55 + k), c.octave);
      EXPECT_EQ(FrameOf(Tagged(kCtrlTagOct1 + k)), c.octave + 2);
    }
}

TEST_F(HalvornLayoutTest, OnOffSwitchesFollowZeroOffAnyOtherOn) {
  struct Switch {
    int param, cc;
    const char* bitmap;
  };
  // Each switch lists its parameter, the controller that drives it, and its bitmap.
  const Switch switches[] = {{82, 74, "vibralo.png"},    {83, 71, "vibrahi.png"}, {84, 68, "rotor.png"},
                             {85, 40, "percussion.png"}, {86, 53, "drive.png"},   {87, 48, "velocity.png"}};
  for (const Switch& s : switches)
    for (const auto& [data, on] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{127, 1}, std::pair{0, 0}}) {
      SCOPED_TRACE(testing::Message() << s.bitmap << " data " << data);
      FromInstrument({In(0xB0, static_cast<uint8_t>(s.cc), static_cast<uint8_t>(data))});
      EXPECT_EQ(BitmapOf(ControlOf(s.param)), s.bitmap);
      EXPECT_EQ(ControlOf(s.param)->GetValue(), on);
      EXPECT_EQ(Plain(s.param), on);
    }
}

TEST_F(HalvornLayoutTest, TheVibratoSelectorFollowsItsSixBytesAndWrapsOnClicks) {
  IControl* vibrato = ControlOf(89);
  EXPECT_EQ(BitmapOf(vibrato), "knob2.png");
  // Each of the six positions has the data byte it is sent as, and the byte that selects it when
  // it comes in.
  const int bytes[] = {10, 30, 50, 70, 90, 120};
  // The positions are fed from last to first, so every message changes the position and the loop
  // ends at position 0. The frame is always position + 1.
  for (int position = 5; position >= 0; --position) {
    SCOPED_TRACE(bytes[position]);
    FromInstrument({In(0xB0, 73, static_cast<uint8_t>(bytes[position]))});
    EXPECT_EQ(Plain(89), position);
    EXPECT_EQ(FrameOf(vibrato), position + 1);
  }
  Sent();
  const Pt at = Centre(vibrato->GetRECT());
  std::vector<Midi> sent;
  // Each click moves one position on, and the sixth click wraps around: 6 % 6 = 0, so that click
  // sends byte 10 again.
  for (int click = 1; click <= 6; ++click) {
    Click(at);
    EXPECT_EQ(Plain(89), click % 6) << "click " << click;
    EXPECT_EQ(FrameOf(vibrato), click % 6 + 1);
    sent.push_back(CC(73, bytes[click % 6]));
  }
  EXPECT_EQ(Sent(), sent) << "the sixth click returns to the first position";
}

TEST_F(HalvornLayoutTest, DrawbarsSitInThreeRunsByColour) {
  // The colour of each drawbar is looked up by its index within its run. For example, drawbar 9 is
  // in the second run, whose first drawbar is 7, so its index is 2 and its colour is white.
  const char* kRun[9] = {"brown", "brown", "white", "white", "grey", "white", "grey", "grey", "white"};
  for (int n = 1; n <= 24; ++n) {
    SCOPED_TRACE(n);
    // The runs are drawbars 1 to 6 at x 36, 7 to 15 at x 204 and 16 to 24 at x 454. Within a run
    // the drawbars stand 26 pixels apart, each 20 wide and 116 high (146 to 262). Drawbar 9
    // therefore starts at 204 + 2 x 26 = 256.
    const int run = n <= 6 ? 0 : (n <= 15 ? 1 : 2);
    const int first = run == 0 ? 1 : (run == 1 ? 7 : 16);
    const float x0 = run == 0 ? 36.f : (run == 1 ? 204.f : 454.f);
    const IBDrawbarControlMidi& d = Drawbar(*this, n);
    EXPECT_EQ(d.GetRECT(), IRECT(x0 + 26.f * (n - first), 146, x0 + 26.f * (n - first) + 20, 262));
    EXPECT_EQ(BitmapOf(&d), std::string(kRun[n - first]) + "drawbarKnob.png");
    EXPECT_EQ(d.GetGroup(), "main");
    EXPECT_EQ(d.GetGearing(), 1.0);
    EXPECT_EQ(d.GetDirection(), EDirection::Vertical);
    EXPECT_EQ(d.GetBitmap().N(), 9);
  }
}

TEST_F(HalvornLayoutTest, ADrawbarIsPulledOutByDraggingDown) {
  struct Case {
    const char* what;
    float dy;
    IMouseMod mod;
    double value;
    int position;
    int frame;
  };
  // 58 pixels over the 116-pixel height with gearing 1 gives 0.5, which is position 4 of 8 and
  // frame 5. Shift or Ctrl moves it ten times less, to 0.05, which rounds to position 0. Dragging
  // up from 0 stays at 0. Position 0 draws frame 9.
  const Case cases[] = {
      {"58 pixels down", 58, IMouseMod(true), 0.5, 4, 5},
      {"58 pixels down with Shift", 58, IMouseMod(true, false, true), 0.05, 0, 9},
      {"58 pixels down with Ctrl", 58, IMouseMod(true, false, false, true), 0.05, 0, 9},
      {"40 pixels up", -40, IMouseMod(true), 0.0, 0, 9},
  };
  IBDrawbarControlMidi& d = Drawbar(*this, 1);
  const Pt mid = Centre(d.GetRECT());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The drawbar is reset to 0, and Tick lets the control take up the new value before each drag
    // starts.
    Automate(kDrawbar1, 0);
    Tick();
    ASSERT_EQ(d.GetValue(), 0.0);
    // The drag runs from dy / 2 above the centre to dy / 2 below it, in 10 steps.
    editor->Drag(mid.x, mid.y - c.dy / 2, mid.x, mid.y + c.dy / 2, 10, c.mod);
    EXPECT_NEAR(d.GetValue(), c.value, 1e-6);
    EXPECT_EQ(Plain(kDrawbar1), c.position);
    EXPECT_EQ(d.DrawbarFrame(d.GetValue()), c.frame);
  }
  Sent();
  Automate(kDrawbar1, 0);
  Sent();
  // This 58-pixel drag again reaches position 4. It goes out as 4 / 8 x 127 = 63.5, sent as 63.
  // Only the last message is compared, because the drag's intermediate steps may also send.
  editor->Drag(mid.x, mid.y - 29, mid.x, mid.y + 29);
  const std::vector<Midi> sent = Sent();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back(), CC(82, 63)) << "position 4 goes out on the drawbar's controller";
}

TEST_F(HalvornLayoutTest, ASidewaysDrawbarComesOutToTheLeftAndTakesItsMapLast) {
  // A drawbar the layout does not make: horizontal, gearing 2, with a map.
  const IBitmap strip = G().LoadBitmap("browndrawbarKnob.png", 9, true);
  // The drawbar is built at 0,0 for parameter 58, horizontal, with gearing 2 and OctaveMidiMap as
  // its last argument.
  auto* d = new IBDrawbarControlMidi(kHalvorn, 0, 0, strip, kDrawbar1, EDirection::Horizontal, 2.0, OctaveMidiMap);
  G().AttachControl(d, kNoTag, "");
  // The rectangle takes the size of one frame of the 9-frame strip: 20 x 116.
  ASSERT_EQ(d->GetRECT(), IRECT(0, 0, 20, 116));
  EXPECT_TRUE(d->mWantsMidi);
  editor->Drag(15, 50, 5, 50);  // 10 pixels left over 20 pixels' width, gearing 2
  // The drag moves 10 of 20 pixels, and gearing 2 halves that: 10 / 20 / 2 = 0.25.
  EXPECT_NEAR(d->GetValue(), 0.25, 1e-6);
  editor->Drag(5, 50, 15, 50);
  EXPECT_NEAR(d->GetValue(), 0.0, 1e-6) << "moving right pushes it back in";
  // Data 1 becomes 1 / 127, and the octave map turns it into data / 2 = 0.5.
  FromInstrument({In(0xB0, 82, 1)});
  EXPECT_DOUBLE_EQ(d->GetValue(), 0.5) << "data 1 through the octave map";
}

TEST_F(HalvornLayoutTest, DrawbarsFollowTheirControllersAndDrawTheirFramesReversed) {
  IBDrawbarControlMidi& d1 = Drawbar(*this, 1);
  FromInstrument({In(0xB0, 82, 127)});
  EXPECT_EQ(d1.GetValue(), 1.0);
  // Full value is the top of the 0 to 8 range.
  EXPECT_EQ(Plain(kDrawbar1), 8);
  EXPECT_EQ(d1.DrawbarFrame(d1.GetValue()), 1) << "fully pulled shows the strip's first frame";
  FromInstrument({In(0xB0, 82, 64)});
  EXPECT_NEAR(d1.GetValue(), 64.0 / 127.0, 1e-12);
  // 64 / 127 x 8 = 4.03, which rounds to position 4 and draws frame 5.
  EXPECT_EQ(Plain(kDrawbar1), 4);
  EXPECT_EQ(d1.DrawbarFrame(d1.GetValue()), 5);
  // The frames are reversed: position k draws frame 9 - k, so position 0 draws frame 9 and
  // position 8 draws frame 1.
  for (int k = 0; k <= 8; ++k) EXPECT_EQ(d1.DrawbarFrame(k / 8.0), 9 - k) << "position " << k;

  // Status 0xB3 is a controller on the fourth MIDI channel, and it still reaches every drawbar.
  // For example, DrawbarCC(12) gives CC 23 and DrawbarCC(20) gives CC 16.
  for (int n = 1; n <= 24; ++n) {
    SCOPED_TRACE(n);
    FromInstrument({In(0xB3, static_cast<uint8_t>(DrawbarCC(n)), 95)});
    EXPECT_NEAR(Drawbar(*this, n).GetValue(), 95.0 / 127.0, 1e-12);
    EXPECT_EQ(Plain(kDrawbar1 + n - 1), 6) << "95 / 127 x 8 = 5.98";
  }
}

TEST_F(HalvornLayoutTest, ADrawbarDrawsTheFrameOfItsPosition) {
  // Two drawbars of one colour at one position draw the same pixels; a
  // drawbar pulled out draws others.
  auto pixels = [this](const IRECT& r) {
    // The whole editor is rendered to RGBA. The pixels inside r are then copied row by row, four
    // bytes each, at index (y x w + x) x 4 + k.
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    editor->Render(rgba, w, h, true);
    std::vector<uint8_t> out;
    for (int y = static_cast<int>(r.T); y < static_cast<int>(r.B); ++y)
      for (int x = static_cast<int>(r.L); x < static_cast<int>(r.R); ++x)
        for (int k = 0; k < 4; ++k) out.push_back(rgba[static_cast<std::size_t>((y * w + x) * 4 + k)]);
    return out;
  };
  // CC 82 and 83 are DrawbarCC(1) and DrawbarCC(2). With both at 127, the two drawbars show the
  // same frame.
  FromInstrument({In(0xB0, 82, 127), In(0xB0, 83, 127)});  // drawbars 1 and 2, both brown
  const auto one = pixels(Drawbar(*this, 1).GetRECT());
  EXPECT_EQ(one, pixels(Drawbar(*this, 2).GetRECT()));
  // Drawbar 2 returns to position 0, so it draws frame 9 instead of frame 1.
  FromInstrument({In(0xB0, 83, 0)});
  EXPECT_NE(one, pixels(Drawbar(*this, 2).GetRECT()));
}

TEST_F(HalvornLayoutTest, BothFeedbackKnobsMoveTogether) {
  Click(PageAdd());
  // Parameter 9 has two knobs, at tops 91 and 192, the same heights as the left and right delay
  // knobs.
  const auto knobs = ControlsOf(9);
  ASSERT_EQ(knobs.size(), 2u);
  EXPECT_EQ(knobs[0]->GetRECT().T, 91.f);
  EXPECT_EQ(knobs[1]->GetRECT().T, 192.f);
  EXPECT_TRUE(ControlsOf(12).empty()) << "\"Delay FB R\" has no knob";
  Sent();
  Wheel(Centre(knobs[1]->GetRECT()), 10);  // the right-hand knob
  // A wheel of 10 on one knob sets the shared parameter, so both knobs show 0.1. That value goes
  // out as 0.1 x 127 = 12.7, sent as 12 on CC 119.
  EXPECT_DOUBLE_EQ(knobs[0]->GetValue(), 0.1);
  EXPECT_DOUBLE_EQ(knobs[1]->GetValue(), 0.1);
  EXPECT_EQ(Sent(), std::vector<Midi>{CC(119, 12)});
  // An incoming CC 119 likewise moves both knobs.
  FromInstrument({In(0xB0, 119, 90)});
  EXPECT_DOUBLE_EQ(knobs[0]->GetValue(), 90.0 / 127.0);
  EXPECT_DOUBLE_EQ(knobs[1]->GetValue(), 90.0 / 127.0);
}

// --- Looks and the right-hand panel ---------------------------------------------------

TEST_F(HalvornLayoutTest, CaptionsDrawOnWhiteInTheDefaultTextStyle) {
  for (int p : {53, 54, 91, 99, 7, 8, 21, 0, 1}) {
    SCOPED_TRACE(p);
    // The caption is the last control attached for its parameter, so it is the back of the list.
    auto* caption = dynamic_cast<ICaptionControl*>(ControlsOf(p).back());  // after its knob, if any
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetText().mSize, DEFAULT_TEXT.mSize);
    EXPECT_EQ(caption->GetText().mFGColor, DEFAULT_TEXT.mFGColor);
    EXPECT_EQ(caption->GetText().mAlign, DEFAULT_TEXT.mAlign);
  }
  // In corners the text does not reach: "Split Lower Manual" on main, "Chorus Rate" on add.
  EXPECT_EQ(PixelAt(182, 61), COLOR_WHITE);
  EXPECT_EQ(ControlOf(53)->GetRECT(), IRECT(181, 60, 225, 78));
  Click(PageAdd());
  // These points are only checked after the add page is shown.
  EXPECT_EQ(PixelAt(70, 131), COLOR_WHITE);
  EXPECT_EQ(PixelAt(76, 334), COLOR_WHITE) << "\"Rotor Horn Slow\"";
}

TEST_F(HalvornLayoutTest, TheSplitCaptionsShowNoteNames) {
  // CC 105 and 106 set the two split points. Their displays show the data bytes as note names: 60
  // as C3 and 127 as G8.
  FromInstrument({In(0xB0, 105, 60), In(0xB0, 106, 127)});
  WDL_String text;
  Plug().GetParam(53)->GetDisplay(text);
  EXPECT_STREQ(text.Get(), "C3");
  Plug().GetParam(54)->GetDisplay(text);
  EXPECT_STREQ(text.Get(), "G8");
  EXPECT_DOUBLE_EQ(ControlOf(54)->GetValue(), 1.0);
}

TEST_F(HalvornLayoutTest, ThePresetListShowsTenRows) {
  // The monitor toggle opens the right-hand panel that holds the preset list.
  Click(MonitorToggle());
  EXPECT_EQ(List().mVisibleRows, 10);
  EXPECT_EQ(Tagged(kCtrlTagPresetList)->GetRECT(), IRECT(813, 97, 995, 226));
  Click(ListRow(9));
  // Row index 9 is the tenth and last visible row.
  EXPECT_EQ(List().mCursor, 9) << "the tenth row is in view";
  HighlightRow(49);
  // Highlighting row 49 scrolls the list so that row 49 ends the view: 49 - 10 + 1 = 40.
  EXPECT_EQ(List().mFirstVisible, 40) << "the last ten names fill the list";
  Sent();
  Click(Recall());
  EXPECT_EQ(Plain(kParamProgram), 49);
  // Recalling sends bank select 0, then program change 49.
  EXPECT_EQ(Sent(), Join(BankSelect(0), {PC(49)}));
  // The scrollbar value runs backwards: 0.0 means the list is scrolled to its end.
  EXPECT_EQ(Tagged(kCtrlTagPresetScroll)->GetValue(), 0.0) << "the scrollbar at the bottom";
}

TEST_F(HalvornLayoutTest, APresetFileSavedAndLoadedThroughTheButtonsKeepsBothRotorSwitches) {
  // mkdtemp fills in the XXXXXX of tmpl in place and returns the name of a new directory.
  char tmpl[] = "/tmp/fwk-halvorn-preset-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  const std::string file = dir + "/organ.fwkpreset";
  Click(MonitorToggle());
  Automate(84, 1);  // "Rotor" On
  Automate(90, 0);  // "Rotor" Off (At)
  Automate(60, 5);  // "Drawbar 3"
  Automate(89, 4);  // "Vibrato"
  SaveTo(file);
  std::ifstream in(file);
  const nlohmann::json saved = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(saved.is_object());
  // 109 members: both "Rotor" parameters are saved under one member.
  EXPECT_EQ(saved.at("parameters").size(), 109u) << "the two \"Rotor\" parameters share one member";

  // Every saved value is changed before loading, so the load is the only way they could come back.
  Automate(84, 0);
  Automate(90, 1);
  Automate(60, 0);
  Automate(89, 0);
  Tick();
  LoadFrom(file);
  EXPECT_EQ(Plain(90), 0) << "the shared member holds parameter 90's value";
  // Parameter 84 was saved as 1 but set to 0 before the load. It stays 0, because the load applies
  // the shared member only to 90.
  EXPECT_EQ(Plain(84), 0) << "and leaves parameter 84 as it was";
  EXPECT_EQ(Plain(60), 5);
  EXPECT_EQ(Plain(89), 4);
  // Position 4 of the six positions 0 to 5 shows as 4 / 5 = 0.8.
  EXPECT_EQ(ControlOf(89)->GetValue(), 0.8) << "the selector shows the loaded position";
  // The temporary directory and the preset file are removed.
  std::filesystem::remove_all(dir);
}

TEST(HalvornMidiMaps, OctaveAndOnOffMapsTakeTheDataByte) {
  struct Case {
    int data;
    double octave, onOff;
  };
  // The octave map returns data / 2 without clipping: 3 gives 1.5 and 127 gives 63.5. The on/off
  // map returns 1 for any data other than 0.
  const Case cases[] = {{0, 0.0, 0.0}, {1, 0.5, 1.0}, {2, 1.0, 1.0}, {3, 1.5, 1.0}, {64, 32.0, 1.0}, {127, 63.5, 1.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    // Each map takes the data byte as a normalised value, data / 127.
    EXPECT_DOUBLE_EQ(OctaveMidiMap(c.data / 127.0), c.octave) << "the control clips above 1";
    EXPECT_EQ(OnOffMidiMap(c.data / 127.0), c.onOff);
  }
}

}  // namespace
}  // namespace paneltest
