// Quobric's panel as a user meets it: its sizes and the four windows, the
// knobs that replace Veradon's faders, the six-position and bend-range knobs
// following the instrument, the delay-unit rule with the "knobbg.png" covers
// going with the note values, the 8-row preset list, and preset files saved
// and loaded through its buttons.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "panel/MidiControls.h"
#include "panel/MidiMaps.h"
#include "panel/PresetFile.h"
#include "products/quobric/QuobricLayout.h"
#include "products/quobric/QuobricTags.h"
#include "tests/panel/ProductPanelFixture.h"

namespace paneltest {
using namespace quobric;
namespace {

// Quobric's panel fixture, adding lookups for its CC table, its six delay-time controls and
// whole-window pictures.
class QuobricPanelTest : public ProductPanelTest {
 protected:
  QuobricPanelTest() : ProductPanelTest(kQuobric) {}

  // The centre of the control the layout put with its corner at (x, y).
  Pt Corner(float x, float y) const { return At(PanelPoint{x, y}); }
  // Reads the CC number from Quobric's definition table, indexed by parameter.
  int CCOf(int param) const { return kQuobric.midiCCNumber[param]; }
  // Which of the six delay-time controls are shown.
  std::set<int> ShownDelayTags() const {
    std::set<int> shown;
    // Fixed tags: the delay-unit cases below show 6 and 7 as the millisecond controls of L and R,
    // 8 and 9 as the note-value ones, and 31 and 32 as their covers.
    for (int tag : {6, 7, 8, 9, 31, 32})
      if (Shown(tag)) shown.insert(tag);
    return shown;
  }
  std::vector<uint8_t> Picture() {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // EXPECT rather than ASSERT: a failed render records a failure and still returns the buffer,
    // so a comparison of two pictures still runs.
    EXPECT_TRUE(editor->Render(rgba, w, h, true));
    return rgba;
  }
};

// The value map a MIDI-following control carries, or null.
MidiValueMapFn MapOf(IControl* c) {
  // Extracts the plain function pointer the map wraps; an empty map gives null, and a callable of
  // any other type is recorded as a failure.
  auto target = [](const IMidiValueMap& map) -> MidiValueMapFn {
    if (!map) return nullptr;
    const MidiValueMapFn* fn = map.target<MidiValueMapFn>();
    if (!fn) ADD_FAILURE() << "a map that is none of the named ones";
    return fn ? *fn : nullptr;
  };
  // Five MIDI-following control types are tried in turn; a control of any other type has no map
  // and gives null.
  if (auto* k = dynamic_cast<IBKnobControlMidi*>(c)) return target(k->mMidiValueMap);
  if (auto* s = dynamic_cast<IBSwitchControlMidi*>(c)) return target(s->mMidiValueMap);
  if (auto* t = dynamic_cast<ICaptionControlMidi*>(c)) return target(t->mMidiValueMap);
  if (auto* f = dynamic_cast<IBSliderControlMidi*>(c)) return target(f->mMidiValueMap);
  if (auto* v = dynamic_cast<IVSliderControlMidi*>(c)) return target(v->mMidiValueMap);
  return nullptr;
}

TEST_F(QuobricPanelTest, TheEditorHasQuobricsSizeRateAndResizeRange) {
  EXPECT_TRUE(host->Effect()->flags & vst2::kFlagHasEditor);
  vst2::Rect* rect = nullptr;
  ASSERT_EQ(host->Dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 969);
  EXPECT_EQ(rect->bottom - rect->top, 382);
  EXPECT_EQ(G().Width(), 969);
  EXPECT_EQ(G().Height(), 382);
  EXPECT_EQ(G().FPS(), 60);
  EXPECT_EQ(G().GetDrawScale(), 1.f);
  // The resize range runs from half the size, rounded down (969 / 2 = 484.5 → 484, 382 / 2 = 191),
  // to twice it (1938 × 764).
  EXPECT_EQ(G().MinWidth(), 484);
  EXPECT_EQ(G().MinHeight(), 191);
  EXPECT_EQ(G().MaxWidth(), 1938);
  EXPECT_EQ(G().MaxHeight(), 764);
  // 1209 × 516 is the window with both the right-hand panel and a bottom strip shown, as the
  // view-toggle test finds.
  EXPECT_EQ(G().GetControl(0)->GetRECT(), IRECT(0, 0, 1209, 516)) << "the background fills the largest window";
}

TEST_F(QuobricPanelTest, AttachesInDrawingOrder) {
  // Landmarks in attachment order, so each is drawn over the ones before it; the load button must
  // be the last control of all.
  const std::vector<OrderRow> order = {
      {"background panel", G().GetControl(0)},
      {"logo", WithBitmap("fwk.png")},
      {"base background", WithBitmap("back.png")},
      {"bottom band", WithBitmap("header.png")},
      {"monitor background", Tagged(kCtrlTagMonitorBack)},
      {"main page", WithBitmap("panelmain.png")},
      {"add page", WithBitmap("paneladd.png")},
      {"Master Tune", ControlOf(41)},
      {"OSC 1 Range", ControlOf(69)},
      {"Decay switch", ControlOf(87)},
      {"Bend Range knob", ControlOf(63)},
      {"millisecond knob L", Tagged(kCtrlTagDelayMsL)},
      {"pitch wheel", ControlOf(91)},
      {"cover L", Tagged(kCtrlTagDelayBackL)},
      {"cover R", Tagged(kCtrlTagDelayBackR)},
      {"note-value caption L", Tagged(kCtrlTagDelayBeatsL)},
      {"note-value caption R", Tagged(kCtrlTagDelayBeatsR)},
      {"MIDI-active indicator", Tagged(kCtrlTagMidiActive)},
      {"main button", Tagged(kCtrlTagPageMain)},
      {"add button", Tagged(kCtrlTagPageAdd)},
      {"mixer background", WithBitmap("mixerback.png")},
      {"mixer link", Tagged(kCtrlTagMixerLink)},
      {"keyboard", Tagged(kCtrlTagKeyboard)},
      {"all notes off", WithBitmap("allnotesoff.png")},
      {"monitor toggle", Tagged(kCtrlTagMonitorToggle)},
      {"mixer toggle", Tagged(kCtrlTagMixerToggle)},
      {"keyboard toggle", Tagged(kCtrlTagKeyboardToggle)},
      {"clear", Tagged(kCtrlTagClearMonitor)},
      {"monitor", Tagged(kCtrlTagMidiMonitor)},
      {"preset list", Tagged(kCtrlTagPresetList)},
      {"program caption", Tagged(kCtrlTagProgram)},
      {"save", Tagged(kCtrlTagSavePreset)},
      {"load", Tagged(kCtrlTagLoadPreset)},
  };
  ExpectAttachedInOrder(order);
}

TEST_F(QuobricPanelTest, GivesEachTaggedControlItsPlaceGroupAndParameter) {
  const std::vector<TagRow> rows = {
      {kCtrlTagKeyboard, "keyboard", 0, 382, kNoParameter},
      {kCtrlTagKeyboardToggle, "", 243, 4, kNoParameter},
      {kCtrlTagMonitorToggle, "", 400, 4, kNoParameter},
      {kCtrlTagMonitorBack, "midiMonitor", 969, 0, kNoParameter},
      {kCtrlTagClearMonitor, "midiMonitor", 1033, 351, kNoParameter},
      {kCtrlTagDelayMsL, "add", 530, 101, 5},
      {kCtrlTagDelayMsR, "add", 530, 232, 6},
      {kCtrlTagDelayBeatsL, "add", 528, 114, 7},
      {kCtrlTagDelayBeatsR, "add", 528, 245, 8},
      {kCtrlTagSavePreset, "midiMonitor", 976, 6, kNoParameter},
      {kCtrlTagLoadPreset, "midiMonitor", 1094, 6, kNoParameter},
      {kCtrlTagProgram, "", 1118, 37, kParamProgram},
      {kCtrlTagMidiMonitor, "midiMonitor", 983, 261, kNoParameter},
      {kCtrlTagPresetList, "presetList", 983, 97, kNoParameter},
      {kCtrlTagMonitorScroll, "", 1179, 260, kNoParameter},
      {kCtrlTagPresetScroll, "", 1179, 95, kNoParameter},
      {kCtrlTagMixerToggle, "", 322, 4, kNoParameter},
      {kCtrlTagMixerLink, "Mixer", 565, 387, kParamMixerLink},
      {kCtrlTagGainInR, "Mixer", 629, 420, 33},
      {kCtrlTagBassInR, "Mixer", 630, 475, 34},
      {kCtrlTagTrebleInR, "Mixer", 700, 475, 35},
      {kCtrlTagLevelInR, "Mixer", 752, 406, 37},
      {kCtrlTagPanInL, "Mixer", 474, 420, 31},
      {kCtrlTagPanInR, "Mixer", 699, 420, 36},
      {kCtrlTagGainInL, "Mixer", 404, 420, 28},
      {kCtrlTagBassInL, "Mixer", 404, 475, 29},
      {kCtrlTagTrebleInL, "Mixer", 474, 475, 30},
      {kCtrlTagLevelInL, "Mixer", 526, 406, 32},
      {kCtrlTagMidiActive, "header", 166, 4, kNoParameter},
      {kCtrlTagPresetBank, "presetList", 979, 39, kParamPresetBank},
      {kCtrlTagDelayBackL, "add", 503, 70, kNoParameter},
      {kCtrlTagDelayBackR, "add", 503, 200, kNoParameter},
      {kCtrlTagPageMain, "", 10, 4, kNoParameter},
      {kCtrlTagPageAdd, "", 76, 4, kNoParameter},
  };
  ExpectTaggedControls(rows);
  for (int tag : {5, 33}) EXPECT_EQ(Tagged(tag), nullptr);
  EXPECT_NE(dynamic_cast<IBitmapControl*>(Tagged(kCtrlTagDelayBackL)), nullptr);
  // The first control drawing the cover bitmap is the left cover, so no earlier control uses that
  // bitmap.
  EXPECT_EQ(WithBitmap("knobbg.png"), Tagged(kCtrlTagDelayBackL)) << "the covers are \"knobbg.png\"";
}

TEST_F(QuobricPanelTest, PlacesTheStripsFromItsEditorSize) {
  // The mixer strip fills the 134-pixel band below the 382-high main area, from y 382 to 516.
  EXPECT_EQ(WithBitmap("mixerback.png")->GetRECT(), IRECT(152, 382, 816, 516));
  EXPECT_EQ(ControlOf(23)->GetRECT().L, 176.f);
  EXPECT_EQ(ControlOf(23)->GetRECT().T, 420.f);
  EXPECT_EQ(ControlOf(27)->GetRECT(), IRECT(299, 406, 314, 508));
  EXPECT_EQ(ControlOf(32)->GetRECT(), IRECT(526, 406, 541, 508));
  EXPECT_EQ(ControlOf(37)->GetRECT(), IRECT(752, 406, 767, 508));
  // The keyboard spans 85% of the 969-pixel width, ending at x 823.65.
  EXPECT_EQ(Tagged(kCtrlTagKeyboard)->GetRECT(), IRECT(0, 382, 0.85f * 969.f, 516));
  const IRECT octave = ControlOf(kParamKeybOct)->GetRECT();
  EXPECT_NEAR(octave.L, 876.325f, 1e-3f);
  EXPECT_FLOAT_EQ(octave.T, 432);
  EXPECT_NEAR(WithBitmap("allnotesoff.png")->GetRECT().L, 859.325f, 1e-3f);
  EXPECT_FLOAT_EQ(WithBitmap("allnotesoff.png")->GetRECT().T, 472);
}

TEST_F(QuobricPanelTest, EveryContinuousControlIsAKnobAndNoneAFader) {
  for (int i = 0; i < G().NControls(); ++i)
    EXPECT_EQ(dynamic_cast<IBSliderControlMidi*>(G().GetControl(i)), nullptr) << "control " << i << " is a fader";
  for (int tag : {kCtrlTagDelayMsL, kCtrlTagDelayMsR})
    EXPECT_NE(dynamic_cast<IBKnobControlMidi*>(Tagged(tag)), nullptr) << "millisecond delay " << tag;
  // Walks every parameter: 12 has no control, 0, 1, 9 and 63 have two each, and every other
  // parameter has exactly one.
  for (int p = 0; p < kQuobric.numParams; ++p) {
    SCOPED_TRACE(p);
    const auto controls = ControlsOf(p);
    if (p == 12) {
      EXPECT_TRUE(controls.empty()) << "\"Delay FB R\" has no control";
      continue;
    }
    ASSERT_EQ(controls.size(), p == 9 || p == 63 || p == 0 || p == 1 ? 2u : 1u);
    // Parameters from kParamPresetBank to kParamProgram belong to the strips and the right-hand
    // panel, so they skip the page-group and knob checks.
    if (p >= kParamPresetBank && p <= kParamProgram) continue;  // strips and right-hand panel
    const std::string group = controls.front()->GetGroup();
    // Parameters 41–62 and 69–87 sit on the main page; all the rest on the add page.
    const bool onMain = (p >= 41 && p <= 62) || (p >= 69 && p <= 87);
    EXPECT_EQ(group, onMain ? "main" : "add");
    const bool caption = dynamic_cast<ICaptionControl*>(controls.front()) != nullptr;
    // A continuous parameter must be a knob unless its first control is a caption.
    if (kQuobric.params[p].kind == ParamKind::Double && !caption) {
      EXPECT_NE(dynamic_cast<IBKnobControlMidi*>(controls.front()), nullptr) << "a knob";
    }
  }
}

TEST_F(QuobricPanelTest, OnlyTheSixPositionKnobsAndBendRangeCarryAMap) {
  for (int i = 0; i < G().NControls(); ++i) {
    IControl* c = G().GetControl(i);
    const int p = c->GetParamIdx();
    SCOPED_TRACE(testing::Message() << "control " << i << ", parameter " << p);
    // Only the range 69–74 maps through SixPositionMidiMap and only 63 through BendRangeMidiMap;
    // every other control, tagged or not, must have no map.
    const MidiValueMapFn expected = p >= 69 && p <= 74 ? SixPositionMidiMap : p == 63 ? BendRangeMidiMap : nullptr;
    EXPECT_EQ(MapOf(c), expected);
  }
}

TEST_F(QuobricPanelTest, TheSixPositionKnobsFollowTheInstrument) {
  // Pairs of incoming CC value and expected position: steps of 22 land on positions 0 to 5, 127
  // stays at 5, and the final 0 checks that the knob comes back down.
  const std::pair<int, int> cases[] = {{0, 0}, {22, 1}, {44, 2}, {66, 3}, {88, 4}, {110, 5}, {127, 5}, {0, 0}};
  for (int p = 69; p <= 74; ++p) {
    for (const auto& [data, position] : cases) {
      SCOPED_TRACE(testing::Message() << "parameter " << p << ", data " << data);
      FromInstrument({In(0xB0, static_cast<uint8_t>(CCOf(p)), static_cast<uint8_t>(data))});
      // The control's normalised value is position / 5, e.g. data 66 → position 3 → 0.6.
      EXPECT_NEAR(ControlOf(p)->GetValue(), position / 5.0, 1e-9);
      EXPECT_EQ(Plain(p), position);
    }
  }
}

TEST_F(QuobricPanelTest, TurningASixPositionKnobSendsItsPositionTimes22) {
  for (int p = 69; p <= 74; ++p) {
    SCOPED_TRACE(p);
    const Pt knob = Centre(ControlOf(p)->GetRECT());
    // Empties the outgoing queue so each Sent() below holds only one turn's message.
    Sent();
    for (int position = 1; position <= 5; ++position) {
      Wheel(knob, 20);  // one fifth of the knob's travel
      EXPECT_EQ(Plain(p), position);
      // Each turn sends its new position times 22, e.g. the third turn sends 66.
      EXPECT_EQ(Sent(), std::vector<Midi>{CC(CCOf(p), 22 * position)});
    }
    // A sixth turn, already at position 5, must change nothing and so send nothing.
    Wheel(knob, 20);
    EXPECT_TRUE(Sent().empty()) << "past the last position nothing changes";
  }
}

TEST_F(QuobricPanelTest, FlangerChorusIsATwoPositionKnobGearedOneToOne) {
  // Shows the add page first, where parameter 16's knob lives.
  Click(PageAdd());
  IControl* knob = ControlOf(16);
  const Pt c = Centre(knob->GetRECT());
  Sent();
  // A third of the knob's height turns it past the middle: gearing 1, not 4.
  editor->Drag(c.x, c.y, c.x, c.y - 30.f);
  EXPECT_EQ(Plain(16), 1.0);
  EXPECT_FALSE(Sent().empty());
  // Dragged from the centre again, 46 pixels downward turns the knob back to 0.
  editor->Drag(c.x, c.y, c.x, c.y + 46.f);
  EXPECT_EQ(Plain(16), 0.0);
}

TEST_F(QuobricPanelTest, BendRangeKnobAndCaptionFollowTheInstrument) {
  Click(PageAdd());
  const auto controls = ControlsOf(63);
  ASSERT_EQ(controls.size(), 2u);
  ASSERT_NE(dynamic_cast<ICaptionControlMidi*>(controls[1]), nullptr);
  FromInstrument({In(0xB0, 24, 12)});
  // Value 12 of the 0–24 semitone range gives 0.5 on both the knob and its caption.
  EXPECT_DOUBLE_EQ(controls[0]->GetValue(), 0.5);
  EXPECT_DOUBLE_EQ(controls[1]->GetValue(), 0.5);
  EXPECT_EQ(Plain(63), 12);
  EXPECT_STREQ(static_cast<ITextControl*>(controls[1])->GetStr(), "12");
  FromInstrument({In(0xB0, 24, 100)});
  EXPECT_EQ(Plain(63), 24) << "beyond 24 semitones the control holds at its top";
}

TEST_F(QuobricPanelTest, BothFeedbackKnobsMoveTogetherAndSendOnce) {
  Click(PageAdd());
  const auto knobs = ControlsOf(9);
  ASSERT_EQ(knobs.size(), 2u);
  // Same x, different y: one knob per delay column, both bound to parameter 9.
  EXPECT_EQ(knobs[0]->GetRECT().L, knobs[1]->GetRECT().L);
  EXPECT_LT(knobs[0]->GetRECT().T, knobs[1]->GetRECT().T) << "one in each delay column";
  Sent();
  Wheel(Centre(knobs[1]->GetRECT()), 10);  // the right-hand one
  // Ten notches move both knobs to 0.1, because they share the parameter.
  EXPECT_DOUBLE_EQ(knobs[0]->GetValue(), 0.1);
  EXPECT_DOUBLE_EQ(knobs[1]->GetValue(), 0.1);
  // One CC goes out, not one per knob; 0.1 of 127 goes out as 12.
  EXPECT_EQ(Sent(), std::vector<Midi>{CC(CCOf(9), 12)});
  // Turning the left knob now moves both knobs from 0.1 to 0.2.
  Wheel(Centre(knobs[0]->GetRECT()), 10);
  EXPECT_DOUBLE_EQ(knobs[1]->GetValue(), 0.2);
  EXPECT_TRUE(ControlsOf(12).empty());
}

// A delay unit for each side and the delay-time tags that must then be shown on the add page.
struct DelayUnitCase {
  int left, right;  // 0 ms, 1 Beats
  std::set<int> shown;
};

TEST_F(QuobricPanelTest, TheAddPageShowsEachSidesDelayControlsByItsUnit) {
  // The covers (31, 32) go with the note values (8, 9): Veradon's opposite.
  const DelayUnitCase cases[] = {
      {0, 0, {6, 7}},
      {0, 1, {6, 9, 32}},
      {1, 0, {8, 31, 7}},
      {1, 1, {8, 31, 9, 32}},
  };
  // Per side, ms shows the millisecond control (6 L, 7 R), and Beats shows the note value with its
  // cover (8 with 31, 9 with 32).
  for (const DelayUnitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "L " << c.left << ", R " << c.right);
    // Set while the main page is shown, so the first check must find every delay control hidden.
    Automate(kParamDelayUnitL, c.left);
    Automate(kParamDelayUnitR, c.right);
    EXPECT_TRUE(ShownDelayTags().empty()) << "the main page is shown";
    Click(PageAdd());
    EXPECT_EQ(ShownDelayTags(), c.shown);
    EXPECT_EQ(Tagged(kCtrlTagPageAdd)->GetValue(), 1.0);
    EXPECT_EQ(Tagged(kCtrlTagPageMain)->GetValue(), 0.0);
    Click(PageMain());
    EXPECT_TRUE(ShownDelayTags().empty());
    G().ForControlInGroup("add", [](IControl& ctl) { EXPECT_TRUE(ctl.IsHidden()); });
    G().ForControlInGroup("main", [](IControl& ctl) { EXPECT_FALSE(ctl.IsHidden()); });
  }
}

TEST_F(QuobricPanelTest, ADelayUnitChangeOnTheMainPageShowsNothingUntilAddIsClicked) {
  Tick();
  // The timer ticks before each picture, so both pictures are taken after a timer pass.
  const std::vector<uint8_t> before = Picture();
  Automate(kParamDelayUnitL, 1);
  Tick();
  EXPECT_TRUE(ShownDelayTags().empty());
  // The two renders are equal byte for byte, because the change went to the hidden add page.
  EXPECT_TRUE(Picture() == before) << "nothing visible changed";
  Click(PageAdd());
  // Left is now in Beats (8 and cover 31); right is still in ms (7).
  EXPECT_EQ(ShownDelayTags(), (std::set<int>{8, 31, 7}));

  // On the "add" page the switch itself swaps its side at once.
  Sent();
  Click(Corner(840, 243));  // "Delay Unit R"
  EXPECT_EQ(Plain(kParamDelayUnitR), 1.0);
  EXPECT_EQ(ShownDelayTags(), (std::set<int>{8, 31, 9, 32}));
  Click(Corner(840, 110));  // "Delay Unit L" back to ms
  EXPECT_EQ(ShownDelayTags(), (std::set<int>{6, 9, 32}));
}

// One click on a header toggle, reached through a member-function pointer, and the window size and
// strip visibility that click must leave.
struct ViewStep {
  Pt (ProductPanelTest::*toggle)() const;
  int width, height;
  bool mixerShown, keyboardShown;
};

TEST_F(QuobricPanelTest, ViewTogglesGiveTheFourWindowSizes) {
  // The monitor toggle adds 240 pixels of width (969 → 1209), and either strip adds 134 of height
  // (382 → 516); both strips use that band, and showing the keyboard hides the mixer.
  const ViewStep steps[] = {
      {&ProductPanelTest::MonitorToggle, 1209, 382, false, false},
      {&ProductPanelTest::MixerToggle, 1209, 516, true, false},
      {&ProductPanelTest::KeyboardToggle, 1209, 516, false, true},  // straight from one strip to the other
      {&ProductPanelTest::KeyboardToggle, 1209, 382, false, false},
      {&ProductPanelTest::MonitorToggle, 969, 382, false, false},
      {&ProductPanelTest::MixerToggle, 969, 516, true, false},
      {&ProductPanelTest::MixerToggle, 969, 382, false, false},
  };
  for (const ViewStep& s : steps) {
    Click((this->*s.toggle)());
    SCOPED_TRACE(testing::Message() << G().Width() << " x " << G().Height());
    EXPECT_EQ(G().Width(), s.width);
    EXPECT_EQ(G().Height(), s.height);
    vst2::Rect* rect = nullptr;
    // effEditGetRect must report each new size, so the host follows every resize.
    host->Dispatch(vst2::effEditGetRect, 0, 0, &rect);
    EXPECT_EQ(rect->right - rect->left, s.width) << "the host knows the size";
    EXPECT_EQ(rect->bottom - rect->top, s.height);
    // Strip visibility is checked only when the 516-high window includes the strip band.
    if (s.height == 516) {
      EXPECT_EQ(!WithBitmap("mixerback.png")->IsHidden(), s.mixerShown);
      EXPECT_EQ(!Tagged(kCtrlTagKeyboard)->IsHidden(), s.keyboardShown);
    }
  }
}

TEST_F(QuobricPanelTest, OpensAtTheRememberedView) {
  // Monitor and keyboard shown, mixer hidden: the width with the right-hand panel and the height
  // with a strip.
  ReopenAtView(1, 0, 1);
  EXPECT_EQ(G().Width(), 1209);
  EXPECT_EQ(G().Height(), 516);
  EXPECT_FALSE(Tagged(kCtrlTagKeyboard)->IsHidden());
  EXPECT_TRUE(WithBitmap("mixerback.png")->IsHidden());
  EXPECT_EQ(Tagged(kCtrlTagMonitorToggle)->GetValue(), 1.0);
  EXPECT_EQ(Tagged(kCtrlTagKeyboardToggle)->GetValue(), 1.0);
  EXPECT_EQ(Tagged(kCtrlTagMixerToggle)->GetValue(), 0.0);

  // Turning both off is remembered by the panel, so the plain Reopen comes back at the base size.
  Click(KeyboardToggle());
  Click(MonitorToggle());
  Reopen();
  EXPECT_EQ(G().Width(), 969);
  EXPECT_EQ(G().Height(), 382);
}

TEST_F(QuobricPanelTest, ThePresetListShowsEightRows) {
  // The preset list lies on the right-hand panel, beyond x 969, so the window must widen first or
  // every list input lands outside it.
  Click(MonitorToggle());
  EXPECT_EQ(List().mVisibleRows, 8);
  const PanelRect& b = Values().right.presetList;
  // The 95-pixel list is split into a header and 8 rows, each 95/9 ≈ 10.56 high.
  EXPECT_NEAR(List().mRowRECTs[0].H(), 95.f / 9.f, 1e-3);
  EXPECT_NEAR(List().mHeaderRECT.B, b.t + 95.f / 9.f, 1e-3);
  EXPECT_NEAR(List().mRowRECTs[7].B, b.b, 1e-3);

  for (int i = 0; i < 60; ++i) Wheel(ListRow(0), -1);  // far past the end, a row per notch
  // 50 names minus 8 visible rows makes 42 the last possible first row; the scrollbar reads 0 at
  // the bottom and 1 at the top.
  EXPECT_EQ(List().mFirstVisible, 42);
  EXPECT_EQ(Tagged(kCtrlTagPresetScroll)->GetValue(), 0.0);
  for (int i = 0; i < 60; ++i) Wheel(ListRow(0), 1);
  EXPECT_EQ(List().mFirstVisible, 0);
  EXPECT_EQ(Tagged(kCtrlTagPresetScroll)->GetValue(), 1.0);

  // The scrollbar's handle dragged to the bottom of its track shows rows 42 to 49.
  const IRECT handle = Tagged(kCtrlTagPresetScroll)->GetRECT();
  // Drags 195 pixels down from near the handle's top, past the end of the track.
  editor->Drag(handle.MW(), handle.T + 5.f, handle.MW(), handle.T + 200.f);
  EXPECT_EQ(Tagged(kCtrlTagPresetScroll)->GetValue(), 0.0);
  EXPECT_EQ(List().mFirstVisible, 42);
  HighlightRow(49);
  // Row 49 is already in view, so highlighting it does not scroll.
  EXPECT_EQ(List().mFirstVisible, 42);
  EXPECT_STREQ(List().mNames[49].Get(), "49: Hollow world");

  // Up and Down keep the cursor inside the 8-row window.
  editor->MouseMove(ListRow(3).x, ListRow(3).y);  // keys go to the control under the pointer
  // Forty presses take the cursor from 49 to 9, and the window follows it up so that 9 becomes the
  // top row.
  for (int i = 0; i < 40; ++i) editor->KeyDown(IKeyPress("", kVK_UP));
  EXPECT_EQ(List().mCursor, 9);
  EXPECT_EQ(List().mFirstVisible, 9);
  HighlightRow(0);
  editor->MouseMove(ListRow(3).x, ListRow(3).y);
  for (int i = 0; i < 8; ++i) editor->KeyDown(IKeyPress("", kVK_DOWN));
  // Cursor 8 is one below the window's last row (7), so the first row shown becomes 8 − 8 + 1 = 1.
  EXPECT_EQ(List().mCursor, 8);
  EXPECT_EQ(List().mFirstVisible, 1) << "the ninth row scrolls the window by one";
}

TEST_F(QuobricPanelTest, TheInstrumentsLinkBankAndProgramActOnTheOpenEditor) {
  Click(MonitorToggle());
  // Quobric's link signal is CC 0 = 0; any other value, Veradon's 2 among them, darkens it.
  FromInstrument({In(0xB0, 0, 2)});
  EXPECT_FALSE(Core().MidiActive());
  EXPECT_EQ(Tagged(kCtrlTagMidiActive)->GetValue(), 0.0);
  // With the link down, the knob stops wanting MIDI.
  EXPECT_FALSE(ControlOf(69)->mWantsMidi);
  FromInstrument({In(0xB0, CCOf(69), 44)});
  EXPECT_EQ(Plain(69), 0) << "the knobs ignore the instrument";
  // 0xB5 is a control change on MIDI channel 6, and the CC 0 = 0 link signal is taken from that
  // channel too.
  FromInstrument({In(0xB5, 0, 0)});
  EXPECT_TRUE(Core().MidiActive());
  EXPECT_EQ(Tagged(kCtrlTagMidiActive)->GetValue(), 1.0);
  FromInstrument({In(0xB0, CCOf(69), 44)});
  EXPECT_EQ(Plain(69), 2) << "and follow it again";

  // CC 32 is the bank-select LSB; bank 1 puts the bank control at 1.0.
  FromInstrument({In(0xB0, 32, 1)});
  EXPECT_EQ(Tagged(kCtrlTagPresetBank)->GetValue(), 1.0);
  // Program change 49, the last program, puts the program caption at its top and moves the list's
  // window to its end.
  FromInstrument({In(0xC0, 49, 0)});
  EXPECT_DOUBLE_EQ(Tagged(kCtrlTagProgram)->GetValue(), 1.0);
  EXPECT_EQ(List().mCurrent, 49);
  EXPECT_EQ(List().mFirstVisible, 42) << "the last 8 rows";
  EXPECT_DOUBLE_EQ(Tagged(kCtrlTagPresetScroll)->GetValue(), 0.0);
  Sent();
  // Program 3 scrolls the window so that row 3 is first; the scrollbar reads 1 − 3/42 ≈ 0.929.
  FromInstrument({In(0xC0, 3, 0)});
  EXPECT_EQ(List().mFirstVisible, 3);
  EXPECT_DOUBLE_EQ(Tagged(kCtrlTagPresetScroll)->GetValue(), 1.0 - 3 / 42.0);
  EXPECT_TRUE(Sent().empty()) << "feedback sends nothing back";
}

// --- Preset files through the save and load buttons ----------------------------------

class QuobricPresetFileTest : public QuobricPanelTest {
 protected:
  void SetUp() override {
    QuobricPanelTest::SetUp();
    // mkdtemp fills in the X's in place and returns the buffer, so the path is copied into dir
    // before tmpl goes out of scope.
    char tmpl[] = "/tmp/fwk-quobric-preset-XXXXXX";
    dir = mkdtemp(tmpl);
    // The save and load buttons lie beyond x 969 on the right-hand panel, so the panel is shown
    // before any test clicks them.
    Click(MonitorToggle());
  }
  void TearDown() override {
    // The editor and host are released before the directory is removed.
    QuobricPanelTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  std::string dir;
};

TEST_F(QuobricPresetFileTest, TheSharedWaveformMemberGivesBackOnlyTheSwitch) {
  Automate(74, 2);  // the six-position "OSC 3 Waveform"
  Automate(75, 1);  // the switch of the same name
  Automate(79, 1);  // the parameter without a name
  Automate(41, 1.25);
  // The controls take the automated values and any pending MIDI is dropped before saving.
  Settle();
  const std::string path = dir + "/q.fwkpreset";
  SaveTo(path);
  std::ifstream in(path);
  const nlohmann::json doc = nlohmann::json::parse(in);
  const nlohmann::json& members = doc.at("parameters");
  EXPECT_EQ(members.size(), 91u) << "92 parameters, two of one name";
  // Members are keyed by parameter name; of the two parameters named OSC 3 Waveform, the file
  // holds the switch's value 1.
  EXPECT_DOUBLE_EQ(members.at("OSC 3 Waveform").get<double>(), 1.0) << "parameter 75's value";
  EXPECT_DOUBLE_EQ(members.at("").get<double>(), 1.0) << "parameter 79 under the empty key";

  Automate(75, 0);
  Automate(79, 0);
  Automate(41, 0);
  Settle();
  LoadFrom(path);
  EXPECT_EQ(Plain(74), 2) << "not position 5: the member is the switch's";
  EXPECT_EQ(Plain(75), 1);
  EXPECT_EQ(Norm(79), 1.0);
  EXPECT_DOUBLE_EQ(Plain(41), 1.25);

  Automate(74, 4);
  Settle();
  LoadFrom(path);
  EXPECT_EQ(Plain(74), 4) << "the selector keeps its own value";
  EXPECT_EQ(Plain(75), 1);
}

TEST_F(QuobricPresetFileTest, AVeradonFileLoadsUpToItsFirstMissingName) {
  // A second product host, used only to write a file with Veradon's parameter names and values.
  auto veradon = MakeProductHost(kVeradon);
  IPlugVST2& other = veradon->Base();
  // Normalised values follow ((p + 3) mod 5) / 4, e.g. p = 0 → 0.75, p = 1 → 1, p = 2 → 0.
  for (int p = 0; p < other.NParams(); ++p) other.GetParam(p)->SetNormalized(((p + 3) % 5) / 4.0);
  other.GetParam(kParamMixerLink)->SetNormalized(0.0);
  const std::string path = dir + "/veradon.fwkpreset";
  ASSERT_TRUE(WritePresetFile(other, other.NParams(), path));
  Settle();
  std::vector<double> before;
  // Quobric's normalised values before the load, kept for the parameters the file must leave
  // alone.
  for (int p = 0; p < Plug().NParams(); ++p) before.push_back(Norm(p));
  LoadFrom(path);
  for (int p = 0; p < Plug().NParams(); ++p) {
    if (p == 12) continue;  // "Delay FB R" has no control to take it
    // Quobric's parameter 41 "Master Tune" is not in the file: reading stops there.
    const double expected = p <= kParamProgram ? other.GetParam(p)->GetNormalized() : before[p];
    EXPECT_DOUBLE_EQ(Norm(p), expected) << kQuobric.params[p].name;
  }
}

}  // namespace
}  // namespace paneltest
