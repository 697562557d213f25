// Veradon's panel as the layout builds it: the editor through the host's
// calls, drawing order, tags and groups, the strips' geometry, which controls
// exist, and what every opening shows (page, indicator, the last view).
#include <algorithm>
#include <cmath>
#include <set>

#include "panel/MidiControls.h"
#include "products/veradon/VeradonDefinition.h"
#include "tests/panel/ProductPanelFixture.h"

namespace paneltest {
using namespace veradon;
namespace {

using VeradonLayoutTest = VeradonPanelTest;

// The reported rectangle and the graphics size both match the 962 by 500 base. The size limits are
// half and double that base (481 to 1924 wide, 250 to 1000 high). Closing the editor must drop the
// UI and every control pointer the panel keeps, and reopening must come back at the base width.
TEST_F(VeradonLayoutTest, TheEditorOpensThroughTheHostsCallsAtTheBaseSize) {
  EXPECT_TRUE(host->Effect()->flags & vst2::kFlagHasEditor);
  vst2::Rect* rect = nullptr;
  ASSERT_EQ(host->Dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, 962);
  EXPECT_EQ(rect->bottom - rect->top, 500);
  EXPECT_EQ(G().Width(), 962);
  EXPECT_EQ(G().Height(), 500);
  EXPECT_EQ(G().FPS(), 60);
  EXPECT_EQ(G().GetDrawScale(), 1.f);
  EXPECT_EQ(G().MinWidth(), 481);
  EXPECT_EQ(G().MaxWidth(), 1924);
  EXPECT_EQ(G().MinHeight(), 250);
  EXPECT_EQ(G().MaxHeight(), 1000);
  // The streamed message is built only when the check fails, so front() is read only when the
  // error list has entries.
  EXPECT_TRUE(editor->Errors().empty()) << editor->Errors().front() << ": every bitmap and font is embedded";

  CloseEditor();
  EXPECT_EQ(Plug().GetUI(), nullptr);
  for (auto* p : {static_cast<void*>(Panel().mPresetList), static_cast<void*>(Panel().mMidiMonitor),
                  static_cast<void*>(Panel().mKeyboard), static_cast<void*>(Panel().mProgramCaption)})
    EXPECT_EQ(p, nullptr) << "no pointer into a closed editor's controls";
  OpenEditor();
  EXPECT_EQ(G().Width(), 962);
}

// Each pointer the panel keeps must be the same object as the control found by its tag, and the
// program caption must be bound to the program parameter.
TEST_F(VeradonLayoutTest, KeepsPointersToItsFourControls) {
  EXPECT_EQ(static_cast<IControl*>(Panel().mMidiMonitor), Tagged(kCtrlTagMidiMonitor));
  EXPECT_EQ(static_cast<IControl*>(Panel().mPresetList), Tagged(kCtrlTagPresetList));
  EXPECT_EQ(static_cast<IControl*>(Panel().mKeyboard), Tagged(kCtrlTagKeyboard));
  EXPECT_EQ(static_cast<IControl*>(Panel().mProgramCaption), Tagged(kCtrlTagProgram));
  EXPECT_EQ(Panel().mProgramCaption->GetParamIdx(), kParamProgram);
}

// Landmarks are found by bitmap name, tag or parameter, and must appear in this relative order
// among the attached controls; other controls may sit between them.
TEST_F(VeradonLayoutTest, AttachesInDrawingOrder) {
  // Landmarks in the order the layout attaches them.
  const std::vector<OrderRow> order = {
      {"background panel", G().GetControl(0)},
      {"logo", WithBitmap("fwk.png")},
      {"base background", WithBitmap("back.png")},
      {"monitor background", Tagged(kCtrlTagMonitorBack)},
      {"header", WithBitmap("header.png")},
      {"main page", WithBitmap("panelmain.png")},
      {"add page", WithBitmap("paneladd.png")},
      {"first main switch", ControlOf(41)},
      {"first main fader", ControlOf(65)},
      {"bend range fader", ControlOf(101)},
      {"aftertouch VCO", ControlOf(108)},
      {"MIDI-active indicator", Tagged(kCtrlTagMidiActive)},
      {"MIDI CLK BPM caption", ControlOf(kParamMidiClkBpm)},
      {"pitch wheel", ControlOf(109)},
      {"main button", Tagged(kCtrlTagPageMain)},
      {"add button", Tagged(kCtrlTagPageAdd)},
      {"mixer background", WithBitmap("mixerback.png")},
      {"mixer link", Tagged(kCtrlTagMixerLink)},
      {"keyboard", Tagged(kCtrlTagKeyboard)},
      {"keyboard octave", ControlOf(kParamKeybOct)},
      {"all notes off", WithBitmap("allnotesoff.png")},
      {"monitor toggle", Tagged(kCtrlTagMonitorToggle)},
      {"mixer toggle", Tagged(kCtrlTagMixerToggle)},
      {"keyboard toggle", Tagged(kCtrlTagKeyboardToggle)},
      {"clear", Tagged(kCtrlTagClearMonitor)},
      {"monitor", Tagged(kCtrlTagMidiMonitor)},
      {"monitor scrollbar", Tagged(kCtrlTagMonitorScroll)},
      {"recall", WithBitmap("recall.png")},
      {"overwrite", WithBitmap("overwrite.png")},
      {"reset", WithBitmap("reset.png")},
      {"preset list", Tagged(kCtrlTagPresetList)},
      {"preset scrollbar", Tagged(kCtrlTagPresetScroll)},
      {"bank caption", Tagged(kCtrlTagPresetBank)},
      {"program caption", Tagged(kCtrlTagProgram)},
      {"plus", WithBitmap("plus.png")},
      {"minus", WithBitmap("minus.png")},
      {"save", Tagged(kCtrlTagSavePreset)},
      {"load", Tagged(kCtrlTagLoadPreset)},
  };
  ExpectAttachedInOrder(order);
  // 1202 is the base width plus the monitor column, and 634 is the base height plus the strip
  // height (500 + 134). So the first control covers every window size the views can open at.
  EXPECT_EQ(G().GetControl(0)->GetRECT(), IRECT(0, 0, 1202, 634)) << "the background fills the largest window";
}

// Each row lists a tag, its group (empty meaning none), its top-left corner and its parameter. The
// rows are in no particular order, so adding a tag means adding a row here.
TEST_F(VeradonLayoutTest, GivesEachTaggedControlItsPlaceGroupAndParameter) {
  const std::vector<TagRow> rows = {
      {kCtrlTagKeyboard, "keyboard", 0, 500, kNoParameter},
      {kCtrlTagKeyboardToggle, "", 570, 9, kNoParameter},
      {kCtrlTagMonitorToggle, "", 724, 9, kNoParameter},
      {kCtrlTagMonitorBack, "midiMonitor", 962, 0, kNoParameter},
      {kCtrlTagClearMonitor, "midiMonitor", 1026, 469, kNoParameter},
      {kCtrlTagDelayMsL, "add", 367, 303, 5},
      {kCtrlTagDelayMsR, "add", 439, 303, 6},
      {kCtrlTagDelayBeatsL, "add", 351, 322, 7},
      {kCtrlTagDelayBeatsR, "add", 426, 322, 8},
      {kCtrlTagSavePreset, "midiMonitor", 970, 6, kNoParameter},
      {kCtrlTagLoadPreset, "midiMonitor", 1087, 6, kNoParameter},
      {kCtrlTagProgram, "", 1111, 37, kParamProgram},
      {kCtrlTagMidiMonitor, "midiMonitor", 978, 379, kNoParameter},
      {kCtrlTagPresetList, "presetList", 978, 97, kNoParameter},
      {kCtrlTagMonitorScroll, "", 1172, 378, kNoParameter},
      {kCtrlTagPresetScroll, "", 1172, 95, kNoParameter},
      {kCtrlTagMixerToggle, "", 647, 9, kNoParameter},
      {kCtrlTagMixerLink, "Mixer", 562, 505, kParamMixerLink},
      {kCtrlTagGainInR, "Mixer", 626, 538, 33},
      {kCtrlTagBassInR, "Mixer", 627, 593, 34},
      {kCtrlTagTrebleInR, "Mixer", 697, 593, 35},
      {kCtrlTagLevelInR, "Mixer", 749, 524, 37},
      {kCtrlTagPanInL, "Mixer", 471, 538, 31},
      {kCtrlTagPanInR, "Mixer", 696, 538, 36},
      {kCtrlTagGainInL, "Mixer", 401, 538, 28},
      {kCtrlTagBassInL, "Mixer", 401, 593, 29},
      {kCtrlTagTrebleInL, "Mixer", 471, 593, 30},
      {kCtrlTagLevelInL, "Mixer", 523, 524, 32},
      {kCtrlTagMidiActive, "", 493, 9, kNoParameter},
      {kCtrlTagPresetBank, "presetList", 972, 39, kParamPresetBank},
      {kCtrlTagDelayBackL, "add", 365, 304, kNoParameter},
      {kCtrlTagDelayBackR, "add", 437, 304, kNoParameter},
      {kCtrlTagPageMain, "", 243, 9, kNoParameter},
      {kCtrlTagPageAdd, "", 310, 9, kNoParameter},
  };
  ExpectTaggedControls(rows);
  // The table uses parameter numbers 5 and 33, and neither number may also serve as a control tag.
  for (int tag : {5, 33}) EXPECT_EQ(Tagged(tag), nullptr);
}

TEST_F(VeradonLayoutTest, PlacesTheStripsFromTheEditorSizeAndTheirBitmaps) {
  // Mixer: x0 = trunc(962 / 2 - 664 / 2) = 149, top at the editor's height.
  EXPECT_EQ(WithBitmap("mixerback.png")->GetRECT(), IRECT(149, 500, 813, 634));
  // Parameter 23 is the first mixer control. Only its corner is pinned here, while 27, 32 and 37
  // are the level faders, each 15 wide and 102 high from y 524.
  EXPECT_EQ(ControlOf(23)->GetRECT().L, 173.f);
  EXPECT_EQ(ControlOf(23)->GetRECT().T, 538.f);
  EXPECT_EQ(ControlOf(27)->GetRECT(), IRECT(296, 524, 311, 626));
  EXPECT_EQ(ControlOf(32)->GetRECT(), IRECT(523, 524, 538, 626));
  EXPECT_EQ(ControlOf(37)->GetRECT(), IRECT(749, 524, 764, 626));
  // Parameters 23 to 38 all belong to the mixer group, which is why the group check at the
  // parameter loop below skips 22 to 40.
  for (int p = 23; p <= 38; ++p) EXPECT_EQ(ControlOf(p)->GetGroup(), "Mixer") << p;
  auto* level = dynamic_cast<IVSliderControlMidi*>(ControlOf(27));
  ASSERT_NE(level, nullptr);
  // With a zero value-text size, the fader draws no number. Changing the slider's style would
  // break this check.
  EXPECT_EQ(level->GetStyle().valueText.mSize, 0.f) << "no value drawn";
  EXPECT_FALSE(level->GetStyle().hideCursor) << "the pointer stays visible while dragging";

  // Keyboard: the left 85 % of the strip, notes 36 to 91.
  const IRECT keys = Tagged(kCtrlTagKeyboard)->GetRECT();
  // The keyboard's right edge is 0.85 × 962 = 817.7, and the strip spans the editor's height 500
  // down to 634.
  EXPECT_EQ(keys, IRECT(0, 500, 0.85f * 962.f, 634));
  EXPECT_EQ(Panel().mKeyboard->GetMinNote(), 36);
  EXPECT_EQ(Panel().mKeyboard->GetMaxNote(), 91);
  // m is the midpoint of the space between the keyboard's right edge and the window edge. The
  // octave control sits 20 to its left (869.85) and all-notes-off sits 37 to its left (852.85).
  const float m = (keys.R + 962.f) / 2;  // 889.85
  EXPECT_NEAR(m, 889.85f, 1e-3f);
  const IRECT octave = ControlOf(kParamKeybOct)->GetRECT();
  EXPECT_FLOAT_EQ(octave.L, m - 20);
  EXPECT_FLOAT_EQ(octave.T, 550);
  EXPECT_FLOAT_EQ(WithBitmap("allnotesoff.png")->GetRECT().L, m - 37);
  EXPECT_FLOAT_EQ(WithBitmap("allnotesoff.png")->GetRECT().T, 590);
  for (const IControl* c : {Tagged(kCtrlTagKeyboard), ControlOf(kParamKeybOct), WithBitmap("allnotesoff.png")})
    EXPECT_EQ(c->GetGroup(), "keyboard");
}

// ASSERT_FALSE stops the test at the first ordinary parameter with no control. Parameter 12 must
// have none, and parameter 9 must have exactly two.
TEST_F(VeradonLayoutTest, EveryParameterButDelayFbRHasAControl) {
  for (int p = 0; p < kVeradon.numParams; ++p) {
    SCOPED_TRACE(p);
    const auto controls = ControlsOf(p);
    if (p == 12) {
      EXPECT_TRUE(controls.empty()) << "\"Delay FB R\" has no control";
    } else if (p == 9) {
      EXPECT_EQ(controls.size(), 2u) << "\"Delay FB L\" has a fader in each delay group";
    } else {
      ASSERT_FALSE(controls.empty());
    }
    // Parameter 12 is excluded because its list is empty and front() would be invalid there. For
    // parameter 9, only the first of its two faders is checked.
    if ((p < 22 || p > 40) && p != 12) {
      const std::string group = controls.front()->GetGroup();
      EXPECT_TRUE(group == "main" || group == "add") << group;
    }
  }
}

// Both runs expect the same state. Neither a closed MIDI gate nor parameter 18 set before
// reopening changes the page shown, the lit indicator or the scrollbars at value 1.
TEST_F(VeradonLayoutTest, OpensOnTheMainPageWithTheIndicatorLitAndScrollbarsAtTheTop) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "gate open" : "gate closed before the opening");
    G().ForControlInGroup("main", [](IControl& c) { EXPECT_FALSE(c.IsHidden()); });
    G().ForControlInGroup("add", [](IControl& c) { EXPECT_TRUE(c.IsHidden()); });
    // Shown is false for a tag that has no control as well as for a hidden one.
    for (int tag : {6, 7, 8, 9, 31, 32}) EXPECT_FALSE(Shown(tag)) << tag;
    EXPECT_EQ(Tagged(kCtrlTagPageMain)->GetValue(), 1.0);
    EXPECT_EQ(Tagged(kCtrlTagPageAdd)->GetValue(), 0.0);
    EXPECT_EQ(Tagged(kCtrlTagMidiActive)->GetValue(), 1.0);
    EXPECT_EQ(Tagged(kCtrlTagMonitorScroll)->GetValue(), 1.0);
    EXPECT_EQ(Tagged(kCtrlTagPresetScroll)->GetValue(), 1.0);
    for (int p = 0; p < kVeradon.numParams; ++p)
      for (IControl* c : ControlsOf(p))
        if (dynamic_cast<ICaptionControl*>(c) == nullptr || dynamic_cast<ICaptionControlMidi*>(c)) {
          EXPECT_TRUE(c->mWantsMidi) << "parameter " << p << " follows MIDI";
        }
    Automate(18, 1);  // "Beats" on the left: still hidden at the next opening
    Core().SetMidiActive(false);
    Reopen();
  }
}

// monitor, mixer and keyboard are the 0/1 view flags the editor reopens with, followed by the
// expected window size and which strip is hidden.
struct ViewCase {
  int monitor, mixer, keyboard;
  int width, height;
  bool mixerHidden, keyboardHidden;
};

TEST_F(VeradonLayoutTest, OpensAtTheLastView) {
  // The monitor adds 240 to the width, and either strip adds 134 to the height. Whichever strip is
  // shown hides the other one. With no strip shown, neither is hidden, and both simply lie outside
  // the 500-high window.
  const ViewCase cases[] = {
      {0, 0, 0, 962, 500, false, false},   // neither strip group hidden; both lie below the window
      {1, 1, 0, 1202, 634, false, true},   // monitor and mixer
      {0, 0, 1, 962, 634, true, false},    // keyboard only
      {1, 0, 0, 1202, 500, false, false},  // monitor only
      {1, 0, 1, 1202, 634, true, false},   // monitor and keyboard
      {0, 1, 0, 962, 634, false, true},    // mixer only
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "monitor " << c.monitor << " mixer " << c.mixer << " keyboard " << c.keyboard);
    ReopenAtView(c.monitor, c.mixer, c.keyboard);
    EXPECT_EQ(G().Width(), c.width);
    EXPECT_EQ(G().Height(), c.height);
    vst2::Rect* rect = nullptr;
    // The host's rectangle must follow the reopened size, not stay at the base size.
    host->Dispatch(vst2::effEditGetRect, 0, 0, &rect);
    EXPECT_EQ(rect->right - rect->left, c.width) << "the host knows the size";
    EXPECT_EQ(rect->bottom - rect->top, c.height);
    EXPECT_EQ(WithBitmap("mixerback.png")->IsHidden(), c.mixerHidden);
    EXPECT_EQ(Tagged(kCtrlTagKeyboard)->IsHidden(), c.keyboardHidden);
    EXPECT_EQ(Tagged(kCtrlTagMonitorToggle)->GetValue(), c.monitor);
    EXPECT_EQ(Tagged(kCtrlTagMixerToggle)->GetValue(), c.mixer);
    EXPECT_EQ(Tagged(kCtrlTagKeyboardToggle)->GetValue(), c.keyboard);
    EXPECT_EQ(Panel().mShowMonitor, c.monitor);
    EXPECT_EQ(Panel().mShowMixer, c.mixer);
    EXPECT_EQ(Panel().mShowKeyboard, c.keyboard);
  }
}

// On the real panel, with its backdrop, frames and overlapping strips: a knob
// the instrument moves is redrawn in its own rectangle and nowhere else.
TEST_F(VeradonLayoutTest, AMovedKnobIsRedrawnInItsRectangleOnly) {
  // This first tick draws everything already pending, so the stats read after the second tick
  // cover only the knob's change.
  editor->Tick();
  IControl* knob = nullptr;
  // The search picks the first visible bitmap knob bound to a parameter, in attachment order.
  for (int i = 0; i < G().NControls() && !knob; ++i) {
    IControl* c = G().GetControl(i);
    if (dynamic_cast<IBKnobControl*>(c) && !c->IsHidden() && c->GetParamIdx() >= 0) knob = c;
  }
  ASSERT_NE(knob, nullptr);
  G().SetCountFilledPixels(true);
  // Jumping across 0.5 (below it to 0.9, otherwise to 0.1) makes sure the value really changes.
  knob->SetValue(knob->GetValue() < 0.5 ? 0.9 : 0.1);
  // SetDirty(false) marks the knob for redraw without firing its action, as a value pushed by the
  // instrument would.
  knob->SetDirty(false);
  editor->Tick();
  const IGraphics::FrameStats& s = G().GetLastFrameStats();
  const IRECT r = knob->GetRECT().GetPixelAligned();
  // The area counts whole pixels of the aligned rectangle, so a 48 by 48 knob gives 2304.
  const auto area = static_cast<long long>(r.W() * r.H());
  EXPECT_EQ(s.areas, 1);
  EXPECT_EQ(s.scissorPixels, area);
  ASSERT_GE(s.filledPixels, 0);
  // Every layer drawn there (and the area's black) fills the area at most once.
  EXPECT_LE(s.filledPixels, (s.controlDraws + 1) * area);
  // Fewer than ten draws means only the layers under the knob are redrawn, not the whole panel.
  EXPECT_LT(s.controlDraws, 10);
}

TEST_F(VeradonLayoutTest, TheOpeningShowsEveryParametersValue) {
  CloseEditor();
  Automate(67, 0.5);           // "VCF Freq"
  Automate(kParamProgram, 7);  // "Program"
  Automate(18, 1);             // "Delay Unit L": Beats
  // The messages caused by the automation are taken here, so the later Sent() sees only what the
  // opening itself sends.
  Sent();
  OpenEditor();
  EXPECT_DOUBLE_EQ(ControlOf(67)->GetValue(), Norm(67));
  // Program 7 is shown normalized over 0 to 49, so 7 / 49.
  EXPECT_DOUBLE_EQ(Tagged(kCtrlTagProgram)->GetValue(), 7 / 49.0);
  EXPECT_EQ(List().mCurrent, 0) << "the list keeps its remembered row; the program caption shows the program";
  EXPECT_TRUE(Sent().empty()) << "opening the editor sends nothing";
}

}  // namespace
}  // namespace paneltest
