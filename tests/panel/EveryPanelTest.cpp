// What every product's panel does as a musician meets it, beside the
// invariants of PanelInvariantTest.cpp: every control inside the largest
// window, a control for every parameter, the strips placed from the editor
// size, the delay-unit rule of the page switch, and the instrument's link
// signal, bank and program acting on the open editor.
#include <cmath>
#include <string>

#include "panel/PanelActions.h"
#include "tests/panel/ProductPanelFixture.h"

namespace paneltest {
namespace {

using EveryPanel = EveryPanelTest;

// Control 0 is the background and must exactly fill the window ViewWidth and ViewHeight give with
// true; every other control must lie within it.
TEST_P(EveryPanel, EveryControlLiesInsideTheLargestWindow) {
  const IRECT largest(0, 0, static_cast<float>(ViewWidth(Def(), true)), static_cast<float>(ViewHeight(Def(), true)));
  EXPECT_EQ(G().GetControl(0)->GetRECT(), largest) << "the background fills the largest window";
  for (int i = 0; i < G().NControls(); ++i) {
    const IRECT& r = G().GetControl(i)->GetRECT();
    EXPECT_TRUE(r.L >= 0 && r.T >= 0 && r.R <= largest.R && r.B <= largest.B)
        << "control " << i << " (tag " << G().GetControl(i)->GetTag() << ", parameter "
        << G().GetControl(i)->GetParamIdx() << ") at " << r.L << ", " << r.T << ", " << r.R << ", " << r.B;
  }
}

TEST_P(EveryPanel, EveryParameterButDelayFbRHasAControlOnAPageOrInAStrip) {
  for (int p = 0; p < Def().numParams; ++p) {
    SCOPED_TRACE(p);
    const auto controls = ControlsOf(p);
    // Parameter 12 must have no control and parameter 9 must have two.
    if (p == 12) {
      EXPECT_TRUE(controls.empty()) << "\"Delay FB R\" has no control";
      continue;
    }
    ASSERT_FALSE(controls.empty());
    if (p == 9) {
      EXPECT_EQ(controls.size(), 2u) << "both feedback controls are bound to \"Delay FB L\"";
    }
    // Parameters from the bank through the program may sit in a strip; every other parameter must
    // belong to the "main" or "add" group.
    if (p < kParamPresetBank || p > kParamProgram) {
      const std::string group = controls.front()->GetGroup();
      EXPECT_TRUE(group == "main" || group == "add") << group;
    }
  }
}

TEST_P(EveryPanel, TheStripsArePlacedFromTheEditorSizeAndTheirBitmaps) {
  const float w = static_cast<float>(Def().editorWidth);
  const float s = static_cast<float>(Def().editorHeight);
  const IControl* back = WithBitmap("mixerback.png");
  // The mixer back is centred and truncated to a whole pixel: a 1000-wide editor and a 500-wide
  // bitmap give L = 250, with the top at the editor height.
  const float l = std::trunc(w / 2.f - back->GetRECT().W() / 2.f);
  EXPECT_EQ(back->GetRECT().L, l);
  EXPECT_EQ(back->GetRECT().T, s);
  EXPECT_EQ(Tagged(kCtrlTagMixerLink)->GetRECT().L, l + 413);
  EXPECT_EQ(Tagged(kCtrlTagMixerLink)->GetRECT().T, s + 5);
  EXPECT_EQ(Tagged(kCtrlTagKeyboard)->GetRECT(), IRECT(0, s, 0.85f * w, s + kBottomStripHeight));
  // The keyboard takes 85% of the width and m is the middle of the rest: w = 1000 gives an
  // 850-wide keyboard, m = 925 and the octave control at 905.
  const float m = (0.85f * w + w) / 2;
  EXPECT_FLOAT_EQ(ControlOf(kParamKeybOct)->GetRECT().L, m - 20);
  const IRECT notesOff = WithBitmap("allnotesoff.png")->GetRECT();
  EXPECT_FLOAT_EQ(notesOff.L, m - notesOff.W() / 2);
  EXPECT_FLOAT_EQ(notesOff.T, s + 90);
}

TEST_P(EveryPanel, TheAddPageShowsEachSidesDelayControlsByItsUnit) {
  // All four combinations of the two delay units are tried.
  for (int left = 0; left < 2; ++left)
    for (int right = 0; right < 2; ++right) {
      SCOPED_TRACE(testing::Message() << "units " << left << ", " << right);
      Click(PageMain());
      Automate(kParamDelayUnitL, left);
      Automate(kParamDelayUnitR, right);
      // On the main page every delay tag a side names stays hidden, whatever the units.
      for (const DelayUnitSide& side : Def().delayUnits)
        for (int tag : {side.msTag, side.beatsTag, side.msCompanionTag, side.beatsCompanionTag})
          if (tag != kNoTag) {
            EXPECT_FALSE(Shown(tag)) << tag << " stays hidden on the main page";
          }
      Click(PageAdd());
      for (const DelayUnitSide& side : Def().delayUnits) {
        // A unit value other than 0 means beats for that side.
        const bool beats = (side.param == kParamDelayUnitL ? left : right) != 0;
        EXPECT_EQ(Shown(side.msTag), !beats) << side.msTag;
        EXPECT_EQ(Shown(side.beatsTag), beats) << side.beatsTag;
        // Companion tags equal to kNoTag are not checked.
        if (side.msCompanionTag != kNoTag) {
          EXPECT_EQ(Shown(side.msCompanionTag), !beats) << side.msCompanionTag;
        }
        if (side.beatsCompanionTag != kNoTag) {
          EXPECT_EQ(Shown(side.beatsCompanionTag), beats) << side.beatsCompanionTag;
        }
      }
    }
}

TEST_P(EveryPanel, PressingTheShownPageKeepsItShown) {
  Click(PageMain());
  EXPECT_EQ(Tagged(Def().pageMainTag)->GetValue(), 1.0);
  EXPECT_EQ(Tagged(Def().pageAddTag)->GetValue(), 0.0);
  G().ForControlInGroup("main", [](IControl& c) { EXPECT_FALSE(c.IsHidden()); });
  Click(PageAdd());
  // Pressing the shown add page again leaves it shown rather than switching back.
  Click(PageAdd());
  EXPECT_EQ(Tagged(Def().pageMainTag)->GetValue(), 0.0);
  EXPECT_EQ(Tagged(Def().pageAddTag)->GetValue(), 1.0);
  G().ForControlInGroup("main", [](IControl& c) { EXPECT_TRUE(c.IsHidden()); });
}

TEST_P(EveryPanel, OnlyTheProductsOwnLinkSignalLightsTheIndicator) {
  const int own = Def().bankSelectMsb;
  // A link value that is not the product's own: 0 for Veradon's 2, 3 for Quobric's 0.
  const int other = own == 0 ? 3 : 0;
  // Controller 0 on channel 6 carrying the other value must leave the indicator off and no control
  // wanting MIDI.
  FromInstrument({In(0xB5, 0, static_cast<uint8_t>(other))});
  EXPECT_EQ(Tagged(kCtrlTagMidiActive)->GetValue(), 0.0);
  EXPECT_FALSE(Tagged(kCtrlTagPresetList)->mWantsMidi);
  EXPECT_FALSE(ControlOf(9)->mWantsMidi);
  // Controller 0 on channel 1 with the product's own value lights the indicator and makes
  // parameter 9's control want MIDI.
  FromInstrument({In(0xB0, 0, static_cast<uint8_t>(own))});
  EXPECT_EQ(Tagged(kCtrlTagMidiActive)->GetValue(), 1.0);
  EXPECT_TRUE(ControlOf(9)->mWantsMidi);
}

TEST_P(EveryPanel, TheInstrumentsBankAndProgramMoveTheOpenEditor) {
  // Controller 32 selects bank 1 and the program change selects program 7.
  FromInstrument({In(0xB0, 32, 1), In(0xC0, 7, 0)});
  EXPECT_EQ(Plain(kParamPresetBank), 1);
  EXPECT_EQ(Plain(kParamProgram), 7);
  EXPECT_DOUBLE_EQ(Tagged(kCtrlTagPresetBank)->GetValue(), 1.0);
  // The program control's value is normalised over kLastProgram.
  EXPECT_DOUBLE_EQ(Tagged(kCtrlTagProgram)->GetValue(), 7.0 / kLastProgram);
  EXPECT_EQ(List().mCurrent, 7);
}

// One instance runs for every product that has a panel, named by PanelProductName.
INSTANTIATE_TEST_SUITE_P(AllPanels, EveryPanel, ::testing::ValuesIn(ProductsWithPanel()), PanelProductName);

}  // namespace
}  // namespace paneltest
