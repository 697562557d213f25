// What survives closing Veradon's editor and what the next opening shows:
// the view, each bank's remembered preset row, the monitor's rows, the
// keyboard's octave.
#include "tests/panel/ProductPanelFixture.h"

namespace paneltest {
using namespace veradon;
namespace {

using EditorBookkeepingTest = VeradonPanelTest;

// The two panel toggles enlarge the window and show the keyboard strip; after reopening the size
// and strip remain, but the add page gives way to the main page.
TEST_F(EditorBookkeepingTest, ReopeningKeepsTheViewButStartsOnTheMainPage) {
  Click(MonitorToggle());
  Click(KeyboardToggle());
  Click(PageAdd());
  Reopen();
  EXPECT_EQ(G().Width(), 1202);
  EXPECT_EQ(G().Height(), 634);
  EXPECT_TRUE(Shown(kCtrlTagKeyboard));
  EXPECT_TRUE(WithBitmap("mixerback.png")->IsHidden());
  EXPECT_EQ(Tagged(kCtrlTagPageMain)->GetValue(), 1.0);
  EXPECT_EQ(Tagged(kCtrlTagPageAdd)->GetValue(), 0.0);
  EXPECT_TRUE(WithBitmap("paneladd.png")->IsHidden());
}

TEST_F(EditorBookkeepingTest, EachBankKeepsItsRowAcrossAClosing) {
  Click(MonitorToggle());  // the right-hand panel
  struct Case {
    const char* what;
    int factoryRow, userRow;  // made current in that order, the user bank shown last
    bool switchBackFirst;     // show the factory bank before closing
  };
  const Case cases[] = {
      {"user bank shown", 7, 12, false},
      {"factory bank shown", 30, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the factory bank.
    if (Plain(kParamPresetBank) != 0) PickBank(0);
    HighlightRow(c.factoryRow);
    Click(Recall());
    PickBank(1);
    HighlightRow(c.userRow);
    Click(Recall());
    HighlightRow(c.userRow == 12 ? 20 : 0);  // the cursor moves; the current row stays
    if (c.switchBackFirst) PickBank(0);
    Reopen();
    // The bank expected after reopening is the one shown at closing.
    const int bank = c.switchBackFirst ? 0 : 1;
    const int row = bank == 0 ? c.factoryRow : c.userRow;
    // Row 5's name tells which bank the list shows.
    EXPECT_STREQ(List().mNames[5].Get(), bank == 0 ? kVeradon.factoryPresetNames[5] : "05 - User");
    EXPECT_EQ(List().mCurrent, row);
    EXPECT_EQ(List().mCursor, row) << "highlighted";
    // The current row must be both highlighted and scrolled into view.
    EXPECT_LE(List().mFirstVisible, row);
    EXPECT_GT(List().mFirstVisible + List().mVisibleRows, row) << "in view";
    PickBank(1 - bank);
    // The bank not shown at closing still remembers its own current row.
    EXPECT_EQ(List().mCurrent, bank == 0 ? c.userRow : c.factoryRow) << "the other bank's row";
  }
}

TEST_F(EditorBookkeepingTest, TheMonitorKeepsItsRowsWhileClosed) {
  Click(MonitorToggle());                                           // the right-hand panel
  for (int i = 0; i < 30; ++i) Automate(4, (i % 2) ? 0.25 : 0.75);  // "Chorus Mix", CC 91
  host->Process();
  Tick();
  // Thirty alternating automations must give thirty monitor rows.
  ASSERT_EQ(Monitor().mRowCount, 30);
  const auto rows = Monitor().mHistory;
  const int write = Monitor().mWriteIndex;
  CloseEditor();
  Automate(4, 0.5);  // passes while closed: never shown
  Sent();
  Tick();
  OpenEditor();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_STREQ(Monitor().mHistory[i].mType.Get(), rows[i].mType.Get()) << i;
    EXPECT_STREQ(Monitor().mHistory[i].mData2.Get(), rows[i].mData2.Get()) << i;
  }
  // The reopened monitor shows the same rows with the same write position as before closing.
  EXPECT_EQ(Monitor().mWriteIndex, write);
  EXPECT_STREQ(Monitor().mHistory[static_cast<std::size_t>(write - 1)].mData2.Get(), "31") << "the newest row";
  // The row count restarts at 0, so the wheel cannot scroll back into the rows kept from before.
  EXPECT_EQ(Monitor().mRowCount, 0) << "the count starts again";
  const Pt monitor = Centre(Tagged(kCtrlTagMidiMonitor)->GetRECT());
  Wheel(monitor, -1);
  EXPECT_EQ(Monitor().mScrollOffset, 0) << "the kept rows are not scrolled to";
  for (int i = 0; i < 8; ++i) Automate(4, (i % 2) ? 0.25 : 0.75);
  host->Process();
  Tick();
  for (int i = 0; i < 5; ++i) Wheel(monitor, -1);
  // After eight new rows, five wheel steps stop at an offset of 3.
  EXPECT_EQ(Monitor().mScrollOffset, 3) << "as far back as the rows added since the opening allow";
}

TEST_F(EditorBookkeepingTest, TheKeyboardPlaysTheOctaveItsCaptionShowsAfterReopening) {
  Automate(kParamKeybOct, 4);  // "+1"
  Reopen();
  // After reopening, the keyboard's note range follows the octave parameter set while it was open.
  EXPECT_EQ(Panel().mKeyboard->GetMinNote(), 48);
  EXPECT_EQ(Panel().mKeyboard->GetMaxNote(), 103);
}

}  // namespace
}  // namespace paneltest
