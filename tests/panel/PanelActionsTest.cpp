// What Veradon's buttons, switches, captions and scrollbars do when the user
// uses them: pages, views and window sizes, the mixer link, the preset list's
// bank and program selection, store and reset, the monitor, all notes off.
#include <string>

#include "tests/panel/ProductPanelFixture.h"

namespace paneltest {
using namespace veradon;
namespace {

using PanelActionsTest = VeradonPanelTest;

// The top-left corners the page table gives the delay-unit switches ("tt.png", 17 x 30).
const Pt kDelayUnitL{371 + 8.5f, 422 + 15};

// --- Pages --------------------------------------------------------------------------

TEST_F(PanelActionsTest, TheAddPageShowsEachSidesDelayControlsByItsUnit) {
  // Each pass sets both delay units on the main page, then checks that the add page shows, per
  // side, the millisecond fader and its background for unit 0 or the beats control for unit 1.
  struct Case {
    int unitL, unitR;
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
    SCOPED_TRACE(testing::Message() << "units " << c.unitL << " " << c.unitR);
    Click(PageMain());
    Automate(kParamDelayUnitL, c.unitL);
    Automate(kParamDelayUnitR, c.unitR);
    // The six tags stay hidden on the main page whatever the units, so the unit change alone shows
    // nothing.
    for (int tag : {6, 7, 8, 9, 31, 32}) EXPECT_FALSE(Shown(tag)) << tag << ": nothing changes on the main page";
    // Sent is called here to take what was sent so far, so the last check sees only what the page
    // buttons sent.
    Sent();

    Click(PageAdd());
    EXPECT_EQ(Tagged(kCtrlTagPageAdd)->GetValue(), 1.0);
    EXPECT_EQ(Tagged(kCtrlTagPageMain)->GetValue(), 0.0);
    // Every control of the "main" group is hidden while the add page is up.
    G().ForControlInGroup("main", [](IControl& ctl) { EXPECT_TRUE(ctl.IsHidden()); });
    EXPECT_FALSE(WithBitmap("paneladd.png")->IsHidden());
    EXPECT_EQ(Shown(kCtrlTagDelayMsL), c.unitL == 0);
    EXPECT_EQ(Shown(kCtrlTagDelayBackL), c.unitL == 0) << "the fader's background goes with it";
    EXPECT_EQ(Shown(kCtrlTagDelayBeatsL), c.unitL == 1);
    EXPECT_EQ(Shown(kCtrlTagDelayMsR), c.unitR == 0);
    EXPECT_EQ(Shown(kCtrlTagDelayBackR), c.unitR == 0);
    EXPECT_EQ(Shown(kCtrlTagDelayBeatsR), c.unitR == 1);

    // A second press of the button already on leaves its value, the shown controls and the hidden
    // main background as they are.
    Click(PageAdd());  // pressed again: nothing changes
    EXPECT_EQ(Tagged(kCtrlTagPageAdd)->GetValue(), 1.0) << "its button stays on";
    EXPECT_EQ(Shown(kCtrlTagDelayMsL), c.unitL == 0);
    EXPECT_TRUE(WithBitmap("panelmain.png")->IsHidden());
  }
  Click(PageMain());
  // The second press checks that the main button, too, stays on when pressed again.
  Click(PageMain());
  EXPECT_EQ(Tagged(kCtrlTagPageMain)->GetValue(), 1.0);
  EXPECT_EQ(Tagged(kCtrlTagPageAdd)->GetValue(), 0.0);
  G().ForControlInGroup("main", [](IControl& ctl) { EXPECT_FALSE(ctl.IsHidden()); });
  G().ForControlInGroup("add", [](IControl& ctl) { EXPECT_TRUE(ctl.IsHidden()); });
  // Nothing was sent since the last drain in the final pass, so neither page button sent MIDI.
  EXPECT_TRUE(Sent().empty()) << "the page buttons send nothing";
}

TEST_F(PanelActionsTest, TheDelayUnitSwitchOnTheAddPageSwapsItsSidesControls) {
  Click(PageAdd());
  Sent();
  // The left unit switch goes from 0 to 1, which is sent as NRPN 86 with data 127.
  Click(kDelayUnitL);
  EXPECT_EQ(Plain(kParamDelayUnitL), 1.0) << "Beats";
  EXPECT_EQ(Sent(), Nrpn(86, 127));
  EXPECT_TRUE(Shown(kCtrlTagDelayBeatsL));
  EXPECT_FALSE(Shown(kCtrlTagDelayMsL));
  EXPECT_FALSE(Shown(kCtrlTagDelayBackL));
  EXPECT_TRUE(Shown(kCtrlTagDelayMsR)) << "the other side keeps its unit";
  // A second click returns the left side to milliseconds and shows the fader and its background
  // again.
  Click(kDelayUnitL);
  EXPECT_TRUE(Shown(kCtrlTagDelayMsL));
  EXPECT_TRUE(Shown(kCtrlTagDelayBackL));
  EXPECT_FALSE(Shown(kCtrlTagDelayBeatsL));
}

// --- Views --------------------------------------------------------------------------

TEST_F(PanelActionsTest, ViewTogglesSizeTheWindowAndShowOneStrip) {
  struct Step {
    const char* what;
    // toggle is a member function of the fixture returning the point to click.
    Pt (VeradonPanelTest::*toggle)() const;
    int width, height;
    int monitor, mixer, keyboard;  // toggles (and the plug-in's view flags) afterwards
    bool mixerShown, keyboardShown;
  };
  // The monitor adds 240 pixels of width (962 to 1202) and the mixer or keyboard 134 of height
  // (500 to 634); turning the keyboard on turns the mixer off, so both never count at once.
  const Step steps[] = {
      {"monitor on", &VeradonPanelTest::MonitorToggle, 1202, 500, 1, 0, 0, true, true},
      {"mixer on", &VeradonPanelTest::MixerToggle, 1202, 634, 1, 1, 0, true, false},
      {"keyboard on: stays as high", &VeradonPanelTest::KeyboardToggle, 1202, 634, 1, 0, 1, false, true},
      {"keyboard off", &VeradonPanelTest::KeyboardToggle, 1202, 500, 1, 0, 0, false, true},
      {"monitor off", &VeradonPanelTest::MonitorToggle, 962, 500, 0, 0, 0, false, true},
      {"mixer on", &VeradonPanelTest::MixerToggle, 962, 634, 0, 1, 0, true, false},
      {"mixer off: the strip stays shown below the window", &VeradonPanelTest::MixerToggle, 962, 500, 0, 0, 0, true,
       false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    // The toggle's point is obtained through the member function pointer on this fixture and then
    // clicked.
    Click((this->*s.toggle)());
    EXPECT_EQ(G().Width(), s.width);
    EXPECT_EQ(G().Height(), s.height);
    vst2::Rect* rect = nullptr;
    // The host's edit-rect query must report the same size as the graphics, so a host sizing its
    // window from it matches the editor.
    host->Dispatch(vst2::effEditGetRect, 0, 0, &rect);
    EXPECT_EQ(rect->right - rect->left, s.width);
    EXPECT_EQ(rect->bottom - rect->top, s.height);
    EXPECT_EQ(Tagged(kCtrlTagMonitorToggle)->GetValue(), s.monitor);
    EXPECT_EQ(Tagged(kCtrlTagMixerToggle)->GetValue(), s.mixer);
    EXPECT_EQ(Tagged(kCtrlTagKeyboardToggle)->GetValue(), s.keyboard);
    EXPECT_EQ(Panel().mShowMonitor, s.monitor);
    EXPECT_EQ(Panel().mShowMixer, s.mixer);
    EXPECT_EQ(Panel().mShowKeyboard, s.keyboard);
    EXPECT_EQ(!WithBitmap("mixerback.png")->IsHidden(), s.mixerShown);
    EXPECT_EQ(Shown(kCtrlTagKeyboard), s.keyboardShown);
  }
  // None of the view toggles sends MIDI.
  EXPECT_TRUE(Sent().empty());
}

// --- Mixer --------------------------------------------------------------------------

TEST_F(PanelActionsTest, LinkingTheMixerCentresNothingButSetsThePansHardAndLocksThem) {
  struct Case {
    double panL, panR;
    std::vector<Midi> sent;
  };
  // Linking sets the right input pan (parameter 36) to 1 and the left (31) to 0, and sends an NRPN
  // only for a pan that actually changed: 48 = 127 and 28 = 0 in the first case, only 28 = 0 in
  // the second.
  const Case cases[] = {
      {0.3, 0.8, Join(Nrpn(48, 127), Nrpn(28, 0))},
      {0.3, 1.0, Nrpn(28, 0)},  // "Pan In R" already there: only "Pan In L" goes out
  };
  Click(MixerToggle());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panR);
    // Both pans are set and the editor ticked, then output and automation drained, so only the
    // link click's effects are compared.
    Automate(31, c.panL);
    Automate(36, c.panR);
    Tick();
    Sent();
    host->TakeAutomation();
    ClickTag(kCtrlTagMixerLink);
    EXPECT_EQ(Plain(kParamMixerLink), 1.0);
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(Norm(36), 1.0);
    EXPECT_EQ(Norm(31), 0.0);
    EXPECT_TRUE(Tagged(kCtrlTagPanInL)->IsDisabled());
    EXPECT_TRUE(Tagged(kCtrlTagPanInR)->IsDisabled());
    // A drag from the centre of the left pan down to y 500 must leave the disabled pan at 0.
    editor->Drag(Centre(Tagged(kCtrlTagPanInL)->GetRECT()).x, Centre(Tagged(kCtrlTagPanInL)->GetRECT()).y,
                 Centre(Tagged(kCtrlTagPanInL)->GetRECT()).x, 500);
    EXPECT_EQ(Norm(31), 0.0) << "a locked pan does not move";

    // Unlinking leaves the link off again, so the next case starts unlinked.
    ClickTag(kCtrlTagMixerLink);
    EXPECT_EQ(Plain(kParamMixerLink), 0.0);
    EXPECT_TRUE(Sent().empty()) << "the link itself sends nothing";
    EXPECT_FALSE(Tagged(kCtrlTagPanInL)->IsDisabled());
    EXPECT_FALSE(Tagged(kCtrlTagPanInR)->IsDisabled());
    EXPECT_EQ(Norm(31), 0.0) << "the pans stay";
    EXPECT_EQ(Norm(36), 1.0);
  }
}

TEST_F(PanelActionsTest, WhileLinkedEachInputControlMovesItsPartner) {
  struct Case {
    int tag, partnerTag;
    int nrpn, partnerNrpn;
    double start;  // both controls' value before the wheel
    double step;   // per notch
  };
  // Five notches move a control by 5 times its step; the byte sent is the new value times 127,
  // truncated, e.g. 100/127 + 0.1 gives 112.7, sent as 112.
  const Case cases[] = {
      {kCtrlTagGainInR, kCtrlTagGainInL, 40, 20, 0.0, 0.01},
      {kCtrlTagGainInL, kCtrlTagGainInR, 20, 40, 0.0, 0.01},
      {kCtrlTagBassInL, kCtrlTagBassInR, 22, 42, 63 / 127.0, 0.01},
      {kCtrlTagTrebleInR, kCtrlTagTrebleInL, 45, 25, 63 / 127.0, 0.01},
      {kCtrlTagLevelInL, kCtrlTagLevelInR, 29, 49, 100 / 127.0, 0.02},
      {kCtrlTagLevelInR, kCtrlTagLevelInL, 49, 29, 100 / 127.0, 0.02},
  };
  Click(MixerToggle());
  // The first pass runs linked and the second unlinked; the link is turned off again after the
  // linked pass.
  for (const bool linked : {true, false}) {
    if (linked) ClickTag(kCtrlTagMixerLink);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (linked ? "linked " : "unlinked ") << c.nrpn);
      const int param = Tagged(c.tag)->GetParamIdx();
      const int partner = Tagged(c.partnerTag)->GetParamIdx();
      // Both sides start from the same value so a partner that follows ends exactly on the moved
      // control's value.
      Automate(param, c.start);
      Automate(partner, c.start);
      Tick();
      Sent();
      Wheel(Centre(Tagged(c.tag)->GetRECT()), 5);
      const double v = Norm(param);
      EXPECT_NEAR(v, c.start + 5 * c.step, 1e-6);
      // The cast truncates, matching the byte in the NRPN the plug-in sends.
      const int byte = static_cast<int>(v * 127);
      if (linked) {
        EXPECT_DOUBLE_EQ(Norm(partner), v);
        EXPECT_DOUBLE_EQ(Tagged(c.partnerTag)->GetValue(), v);
        // Each side is sent once, the moved control first and then its partner.
        EXPECT_EQ(Sent(), Join(Nrpn(c.nrpn, byte), Nrpn(c.partnerNrpn, byte))) << "each side goes out once";
      } else {
        EXPECT_NEAR(Norm(partner), c.start, 1e-6);
        EXPECT_EQ(Sent(), Nrpn(c.nrpn, byte));
      }
    }
    if (linked) ClickTag(kCtrlTagMixerLink);
  }
}

TEST_F(PanelActionsTest, BothDelayFbLFadersMoveTogetherAndSendOnce) {
  Click(PageAdd());
  // Two faders share parameter 9 on the add page.
  const auto faders = ControlsOf(9);
  ASSERT_EQ(faders.size(), 2u);
  Sent();
  // Five notches at 0.02 give 0.1 on both faders, sent once as CC 119 = 12 (0.1 * 127 = 12.7,
  // truncated).
  Wheel(Centre(faders[1]->GetRECT()), 5);
  EXPECT_DOUBLE_EQ(faders[0]->GetValue(), 0.1);
  EXPECT_DOUBLE_EQ(faders[1]->GetValue(), 0.1);
  EXPECT_EQ(Sent(), std::vector<Midi>{CC(119, 12)});
}

// --- Presets ------------------------------------------------------------------------

void ExpectNames(const PresetList& list, const ProductCore& core, int bank) {
  // The factory bank shows the core's factory names and the user bank shows two-digit "NN - User"
  // names.
  ASSERT_EQ(list.mCount, kBankSize);
  for (int i = 0; i < kBankSize; ++i) {
    char user[16];
    std::snprintf(user, sizeof user, "%02d - User", i);
    EXPECT_STREQ(list.mNames[static_cast<std::size_t>(i)].Get(), bank == 0 ? core.Def().factoryPresetNames[i] : user);
  }
}

// Each bank keeps its own row: the factory row comes from a recall and the user row is set
// directly, then switching banks shows the remembered row of the bank chosen.
TEST_F(PanelActionsTest, TheBankCaptionListsTheOtherBankAtItsRememberedRow) {
  Click(MonitorToggle());  // the right-hand panel
  HighlightRow(7);
  Click(Recall());
  Panel().mUserPresetIndex = 3;
  Sent();

  PickBank(1);
  ASSERT_FALSE(editor->Menus().empty());
  EXPECT_EQ(editor->Menus().back().items, (std::vector<std::string>{"Factory Bank", "User Bank"}));
  EXPECT_EQ(Plain(kParamPresetBank), 1.0);
  // Picking a bank sends only a bank select; the program is not changed.
  EXPECT_EQ(Sent(), BankSelect(1)) << "no program change: the program is not changed";
  ExpectNames(List(), Core(), 1);
  EXPECT_EQ(List().mCurrent, 3);
  EXPECT_EQ(List().mCursor, 3);
  EXPECT_EQ(Panel().mFactoryPresetIndex, 7);

  HighlightRow(40);
  Click(Recall());
  PickBank(0);
  ExpectNames(List(), Core(), 0);
  EXPECT_EQ(List().mCurrent, 7);
  EXPECT_EQ(Panel().mUserPresetIndex, 40);
  // The list shows 16 rows: with row 40 current the top was 40 - 16 + 1 = 25, and row 7 scrolls
  // the list up so that 7 is the top row.
  EXPECT_EQ(List().mFirstVisible, 7) << "row 7 scrolled into view from row 25";
  PickBank(1);
  EXPECT_EQ(List().mCurrent, 40);
  EXPECT_EQ(List().mFirstVisible, 40 - 16 + 1);
  // The deepest top row is 34 and the bar reads 1 - top / 34, so top row 25 gives about 0.265.
  EXPECT_DOUBLE_EQ(Tagged(kCtrlTagPresetScroll)->GetValue(), 1.0 - 25 / 34.0);
}

TEST_F(PanelActionsTest, AfterTheInstrumentsBankFeedbackABankChoiceKeepsTheOtherBanksRow) {
  Click(MonitorToggle());  // the right-hand panel
  HighlightRow(7);
  Click(Recall());
  Panel().mUserPresetIndex = 3;
  // CC 32 is the bank-select LSB; from the instrument it changes the bank parameter but leaves the
  // list showing factory names.
  FromInstrument({In(0xB0, 32, 1)});
  EXPECT_EQ(Plain(kParamPresetBank), 1.0);
  ExpectNames(List(), Core(), 0);  // the feedback does not refill the list

  PickBank(0);
  ExpectNames(List(), Core(), 0);
  EXPECT_EQ(List().mCurrent, 7) << "the factory list keeps its row";
  // Going to bank 0 from the feedback's bank 1 must not store the factory row 7 as the user row.
  EXPECT_EQ(Panel().mUserPresetIndex, 3) << "the user bank's row is not overwritten by a factory row";
  PickBank(1);
  EXPECT_EQ(List().mCurrent, 3);
}

TEST_F(PanelActionsTest, ProgramSelectionsSendBankSelectAndProgramChange) {
  Click(MonitorToggle());  // the right-hand panel
  struct Case {
    const char* what;
    int start;  // "Program" before
    std::function<void()> act;
    int program;  // afterwards
  };
  // Every way of choosing a program sends bank select 0 and then a program change; plus and minus
  // stop at 49 and 0, and recalling the program already selected still sends.
  const Case cases[] = {
      {"typed into the program caption", 0,
       [this] {
         editor->QueueTextEntryAnswer("23");
         Click(ProgramCaption());
       },
       23},
      {"double click on visible row 3 with row 20 at the top", 0,
       [this] {
         while (List().mFirstVisible < 20) Wheel(ListRow(0), -1);
         DoubleClick(ListRow(3));
       },
       23},
      {"Return on the highlighted row", 0,
       [this] {
         HighlightRow(31);
         editor->KeyDown(IKeyPress("", kVK_RETURN));
       },
       31},
      {"recall of the highlighted row", 0,
       [this] {
         HighlightRow(12);
         Click(Recall());
       },
       12},
      {"recall of the program already selected", 12,
       [this] {
         HighlightRow(12);
         Click(Recall());
       },
       12},
      {"plus", 5, [this] { Click(Plus()); }, 6},
      {"minus", 5, [this] { Click(Minus()); }, 4},
      {"plus at 49 stays", 49, [this] { Click(Plus()); }, 49},
      {"minus at 0 stays", 0, [this] { Click(Minus()); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The start program is set and the editor ticked, then output and automation drained, so only
    // the action's effects are checked.
    Automate(kParamProgram, c.start);
    Tick();
    Sent();
    host->TakeAutomation();
    c.act();
    EXPECT_EQ(Plain(kParamProgram), c.program);
    EXPECT_EQ(Sent(), Join(BankSelect(0), {PC(c.program)}));
    // The program control is normalized over 0 to 49, e.g. 23 gives 23 / 49.
    EXPECT_DOUBLE_EQ(Tagged(kCtrlTagProgram)->GetValue(), c.program / 49.0);
    EXPECT_EQ(List().mCurrent, c.program);
    EXPECT_EQ(List().mCursor, c.program);
    // The chosen program lies inside the visible rows.
    EXPECT_LE(List().mFirstVisible, c.program);
    EXPECT_GT(List().mFirstVisible + List().mVisibleRows, c.program) << "in view";
    bool told = false;
    // TakeAutomation returns the host notifications, and one of them must be for the program
    // parameter.
    for (const auto& a : host->TakeAutomation()) told |= a.index == kParamProgram;
    EXPECT_TRUE(told) << "the host hears of the program";
  }
}

// One row per confirmation: the button clicked, the bank, the answer, and the title and text the
// message box must show.
struct ConfirmCase {
  const char* button;
  int bank;
  EMsgBoxResult answer;
  const char* title;
  const char* text;
  int command;  // program change sent first on Yes
};

TEST_F(PanelActionsTest, StoreAndResetAskFirstAndSendTheCommandOnYes) {
  Click(MonitorToggle());  // the right-hand panel
  // On Yes the command's program change (111 overwrite, 112 reset) goes out, then two program
  // changes for the highlighted preset 12; on No nothing is sent.
  const ConfirmCase cases[] = {
      {"overwrite", 1, kYES, "Overwrite Preset",
       "You are attempting to overwrite preset 12 on user bank. Please confirm!", 111},
      {"overwrite", 0, kYES, "Overwrite Preset",
       "You are attempting to overwrite preset 12 on factory bank. Please confirm!", 111},
      {"reset", 1, kYES, "Reset Preset", "You are attempting to reset preset 12 on user bank. Please confirm!", 112},
      {"reset", 0, kYES, "Reset Preset", "You are attempting to reset preset 12 on factory bank. Please confirm!", 112},
      {"overwrite", 1, kNO, "Overwrite Preset",
       "You are attempting to overwrite preset 12 on user bank. Please confirm!", 0},
      {"reset", 0, kNO, "Reset Preset", "You are attempting to reset preset 12 on factory bank. Please confirm!", 0},
  };
  for (const ConfirmCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << " bank " << c.bank << (c.answer == kYES ? " yes" : " no"));
    // The bank is picked only when it differs, and whatever picking it sends is drained below.
    if (Plain(kParamPresetBank) != c.bank) PickBank(c.bank);
    HighlightRow(12);
    Sent();
    // The queued answer is returned by the next message box the editor opens.
    editor->QueueMessageBoxAnswer(c.answer);
    Click(std::string(c.button) == "reset" ? Reset() : Overwrite());
    const auto boxes = editor->MessageBoxes();
    ASSERT_FALSE(boxes.empty());
    const auto& box = boxes.back();
    EXPECT_EQ(box.title, c.title);
    EXPECT_EQ(box.text, c.text);
    EXPECT_EQ(box.type, kMB_YESNO);
    if (c.answer == kYES)
      EXPECT_EQ(Sent(), (std::vector<Midi>{PC(c.command), PC(12), PC(12)}));
    else
      EXPECT_TRUE(Sent().empty()) << "No sends nothing";
  }
}

TEST_F(PanelActionsTest, AClosedConfirmationSendsNothing) {
  Click(MonitorToggle());  // the right-hand panel
  HighlightRow(3);
  Sent();
  editor->QueueMessageBoxAnswer(kCANCEL);
  Click(Overwrite());
  // Both confirmations still open a box, but neither a cancel nor a box with no answer sends
  // anything.
  Click(Reset());  // no queued answer: dismissed
  EXPECT_EQ(editor->MessageBoxes().size(), 2u);
  EXPECT_TRUE(Sent().empty());
}

// --- Scrollbars, monitor, all notes off ------------------------------------------------

// The point on a scrollbar whose handle centre stands for `value`.
Pt ScrollbarPoint(const IControl& bar, double value) {
  // The handle bounds are taken for the given value, so clicking their centre sets the bar to
  // exactly that value.
  return Centre(static_cast<const ISliderControlBase&>(bar).GetHandleBounds(value));
}

TEST_F(PanelActionsTest, ThePresetScrollbarMovesTheListWindow) {
  Click(MonitorToggle());  // the right-hand panel
  IControl& bar = *Tagged(kCtrlTagPresetScroll);
  // The bar reads 1 at the top of the list and the top row is (1 - value) * 34, so 0.5 gives 17.
  Click(ScrollbarPoint(bar, 0.5));
  EXPECT_DOUBLE_EQ(bar.GetValue(), 0.5);
  EXPECT_EQ(List().mFirstVisible, 17);
  Wheel(Centre(bar.GetRECT()), 1);  // one notch up: 0.52
  // 0.52 gives 34 * 0.48 = 16.32, cut to top row 16.
  EXPECT_EQ(List().mFirstVisible, 16);
  Click(ScrollbarPoint(bar, 0.0));
  EXPECT_EQ(List().mFirstVisible, 34) << "the bottom shows the last 16 names";
  Click(ScrollbarPoint(bar, 1.0));
  EXPECT_EQ(List().mFirstVisible, 0);
  EXPECT_EQ(List().mCursor, 0) << "scrolling moves no row";
}

TEST_F(PanelActionsTest, TheMonitorScrollbarClearButtonAndRows) {
  Click(MonitorToggle());
  auto addRows = [this](int n) {
    // Alternating between 0.6 and 0.2 makes each automation a change, so each one reaches the
    // monitor as a row.
    for (int i = 0; i < n; ++i) Automate(4, (i % 2 ? 0.2 : 0.6));  // "Chorus Mix": CC 91
    host->Process();
    Tick();
  };
  addRows(20);
  ASSERT_EQ(Monitor().mRowCount, 20);
  IControl& bar = *Tagged(kCtrlTagMonitorScroll);
  Click(ScrollbarPoint(bar, 0.5));
  // Twenty rows allow offsets 0 to 15, and half of 15 is 7.5.
  EXPECT_EQ(Monitor().mScrollOffset, 7) << "7.5 cut toward zero";
  Click(ScrollbarPoint(bar, 1.0));
  EXPECT_EQ(Monitor().mScrollOffset, 0);
  Wheel(Centre(Tagged(kCtrlTagMidiMonitor)->GetRECT()), -4);
  Wheel(Centre(Tagged(kCtrlTagMidiMonitor)->GetRECT()), -1);
  // The wheel events of -4 and -1 notches each move one row back from 0, giving 2.
  EXPECT_EQ(Monitor().mScrollOffset, 2) << "each wheel event moves one row";

  Click(Clear());
  EXPECT_EQ(Monitor().mRowCount, 0);
  for (const MonitorRow& row : Monitor().mHistory) EXPECT_STREQ(row.mType.Get(), "");
  // After Clear the rows start again at slot 0, so the three new rows fill slots 0 to 2.
  addRows(3);
  for (double v : {0.0, 0.3, 0.9}) {
    Click(ScrollbarPoint(bar, v));
    // With 3 rows the deepest offset is 0, so any bar position gives 0.
    EXPECT_EQ(Monitor().mScrollOffset, 0) << "with fewer than 6 rows nothing scrolls";
  }
  EXPECT_STREQ(Monitor().mHistory[2].mType.Get(), "Control Change");
  EXPECT_STREQ(Monitor().mHistory[2].mData1.Get(), "91");
}

TEST_F(PanelActionsTest, AllNotesOffSendsController123EveryTime) {
  // The all-notes-off button is on the keyboard strip, so the keyboard is shown first.
  Click(KeyboardToggle());
  const IRECT button = WithBitmap("allnotesoff.png")->GetRECT();
  Sent();
  Click(Centre(button));
  Click(Centre(button));
  // Two clicks send controller 123 with data 0 twice.
  EXPECT_EQ(Sent(), (std::vector<Midi>{CC(123, 0), CC(123, 0)})) << "no duplicate filter";
}

}  // namespace
}  // namespace paneltest
