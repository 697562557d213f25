// The preset list: rows, cursor, loading through the Program caption, keys,
// the wheel and its scrollbar, on a 16-row list of Veradon's factory names.
#include "tests/panel/PanelEditorFixture.h"

namespace paneltest {
namespace {

// A list fixture. Each helper acts with the pointer over visible row 4, so the events reach the
// list.
class PresetListTest : public PanelEditorTest {
 protected:
  // Wheel events over the list, one notch each (negative: towards later names).
  void WheelList(int events, float notch) {
    // Each event moves the window by one row, whatever the notch size.
    for (int i = 0; i < events; ++i) editor->Wheel(ListX(), ListRowY(4), notch);
  }
  // Moves the pointer over the list first, so the key press goes to it. Returns whether the key
  // was handled.
  bool Key(int vk) {
    editor->MouseMove(ListX(), ListRowY(4));
    return editor->KeyDown(IKeyPress("", vk));
  }
  // Draws the panel so that nothing is dirty.
  void Settle() { editor->Tick(); }
  // The three messages a program selection sends: CC 0 = 2, CC 32 = 0, then the program change.
  std::vector<IMidiMsg> ProgramSelection(int program) {
    return {Own(0xB0, 0, 2), Own(0xB0, 32, 0), Own(0xC0, uint8_t(program), 0)};
  }
};

TEST_F(PresetListTest, RowsAreLaidOutUnderAHeaderOfOneShare) {
  // 213 px over 17 shares: header 12.53 px, then 16 rows of 12.53 px.
  const float share = kListBounds.H() / 17.f;
  EXPECT_EQ(list->mVisibleRows, 16);
  EXPECT_NEAR(list->mHeaderRECT.B, kListBounds.T + share, 1e-3);
  EXPECT_NEAR(list->mRowRECTs[0].T, kListBounds.T + share, 1e-3);
  EXPECT_NEAR(list->mRowRECTs[15].B, kListBounds.B, 1e-3);
  EXPECT_NEAR(list->mRowRECTs[7].H(), share, 1e-3);
  EXPECT_EQ(list->mRowRECTs[7].L, kListBounds.L);
  EXPECT_EQ(list->mRowRECTs[7].R, kListBounds.R);
}

TEST_F(PresetListTest, AddStopsAtFiftyNames) {
  // Add ignores anything past 50 names, and the last name stays as it was.
  ASSERT_EQ(list->mCount, 50);
  EXPECT_STREQ(list->mNames[0].Get(), "00: Evilead");
  list->Add("50 : One Too Many");
  EXPECT_EQ(list->mCount, 50);
  EXPECT_STREQ(list->mNames[49].Get(), "49 : Open");
}

TEST_F(PresetListTest, ClickMovesTheCursorOnlyWhenALeftClickHitsARow) {
  struct Case {
    const char* name;
    float x, y;
    IMouseMod mod;
    int cursor;
  };
  // The top edge of row 0 is where the header ends.
  const float rowTop = list->mRowRECTs[0].T;
  const Case cases[] = {
      {"row 5", ListX(), ListRowY(5), IMouseMod(true), 5},
      {"top edge of row 0 belongs to row 0", ListX(), rowTop, IMouseMod(true), 0},
      {"just above it is the header", ListX(), rowTop - 0.01f, IMouseMod(true), 2},
      {"right button", ListX(), ListRowY(5), IMouseMod(false, true), 2},
      {"last row", ListX(), kListBounds.B - 0.5f, IMouseMod(true), 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cursor starts at 2, so a click that misses every row leaves the expected 2.
    list->mCursor = 2;
    Settle();
    editor->Click(c.x, c.y, c.mod);
    EXPECT_EQ(list->mCursor, c.cursor);
    // Every click redraws, even one that changes nothing.
    EXPECT_TRUE(list->IsDirty());  // redrawn in every case
    EXPECT_EQ(list->mCurrent, 0);
    EXPECT_EQ(programActions, 0);
    EXPECT_TRUE(SentToHost().empty());
  }
}

TEST_F(PresetListTest, DoubleClickLoadsThroughTheProgramCaption) {
  // Twenty events put the first visible row at 20. Visible row 3 is then list entry 20 + 3 = 23.
  WheelList(20, -1.f);
  ASSERT_EQ(list->mFirstVisible, 20);
  editor->DoubleClick(ListX(), ListRowY(3));
  EXPECT_EQ(list->mCursor, 23);
  EXPECT_EQ(list->mCurrent, 23);
  // Loading goes through the program caption: its value becomes 23/49, the program parameter
  // becomes 23, and its action runs once.
  EXPECT_NEAR(programCaption->GetValue(), 23.0 / 49.0, 1e-12);
  EXPECT_EQ(Plain(kParamProgram), 23.0);
  EXPECT_STREQ(static_cast<ITextControl*>(programCaption)->GetStr(), "23");
  EXPECT_EQ(programActions, 1);
  EXPECT_EQ(Automated(), std::vector<int>({kParamProgram}));
  EXPECT_EQ(SentToHost(), ProgramSelection(23));
}

TEST_F(PresetListTest, DoubleClickOffTheRowsLoadsNothing) {
  editor->DoubleClick(ListX(), kListBounds.T + 3);  // header
  editor->DoubleClick(ListX(), ListRowY(2), IMouseMod(false, true));
  EXPECT_EQ(programActions, 0);
  EXPECT_TRUE(SentToHost().empty());
}

TEST_F(PresetListTest, ReturnLoadsTheCursorRowEvenOutOfView) {
  // Entry 40 is outside the window 0..15. Return still loads it and does not scroll.
  list->mCursor = 40;
  ASSERT_EQ(list->mFirstVisible, 0);
  EXPECT_TRUE(Key(kVK_RETURN));
  EXPECT_EQ(list->mCurrent, 40);
  EXPECT_EQ(list->mFirstVisible, 0);
  EXPECT_EQ(Plain(kParamProgram), 40.0);
  EXPECT_EQ(SentToHost(), ProgramSelection(40));
}

TEST_F(PresetListTest, ArrowKeysMoveTheCursorAndScrollItIntoView) {
  struct Case {
    const char* name;
    int cursor, first;
    int vk;
    int cursorAfter, firstAfter;
  };
  // When the cursor leaves the window, the window moves just enough to hold it. Down from 15 with
  // first 0 makes the cursor 16, so first becomes 16 − 15 = 1. A cursor above the window makes the
  // window's first row equal the cursor.
  const Case cases[] = {
      {"down inside the window", 3, 0, kVK_DOWN, 4, 0},
      {"down past the last visible row", 15, 0, kVK_DOWN, 16, 1},
      {"up past the first visible row", 20, 20, kVK_UP, 19, 19},
      {"down from a cursor above the window", 5, 20, kVK_DOWN, 6, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list->mCursor = c.cursor;
    list->mFirstVisible = c.first;
    EXPECT_TRUE(Key(c.vk));
    EXPECT_EQ(list->mCursor, c.cursorAfter);
    EXPECT_EQ(list->mFirstVisible, c.firstAfter);
    EXPECT_NEAR(listScroll->GetValue(), 1.0 - c.firstAfter / 34.0, 1e-12);
    EXPECT_EQ(list->mCurrent, 0);
  }
  // The scrollbar value is set directly, so its action count stays at 0.
  EXPECT_EQ(listScrollActions, 0);  // the list moves its scrollbar without the action
  EXPECT_TRUE(SentToHost().empty());
}

TEST_F(PresetListTest, ArrowKeysAtTheEndsDoNothingAtAll) {
  struct Case {
    int cursor, first, vk;
  };
  // The ends are cursor 0 at the top, and cursor 49 with first visible row 34 = 50 − 16 at the
  // bottom.
  for (const Case& c : {Case{0, 0, kVK_UP}, Case{49, 34, kVK_DOWN}}) {
    SCOPED_TRACE(c.vk);
    list->mCursor = c.cursor;
    list->mFirstVisible = c.first;
    listScroll->SetValue(0.3);
    editor->MouseMove(ListX(), ListRowY(4));  // hovering redraws; get that done first
    Settle();
    EXPECT_TRUE(Key(c.vk));
    EXPECT_EQ(list->mCursor, c.cursor);
    EXPECT_EQ(list->mFirstVisible, c.first);
    EXPECT_FALSE(list->IsDirty());
    // At an end, the scrollbar is not even resynced; it keeps the 0.3 set before.
    EXPECT_DOUBLE_EQ(listScroll->GetValue(), 0.3);
  }
}

// The cursor's limit is 49, not the number of names: with only 10 names, Down still goes from 48
// to 49.
TEST_F(PresetListTest, DownStopsAt49WhateverTheCount) {
  list->Clear();
  for (int i = 0; i < 10; ++i) list->Add("x");
  list->mCursor = 48;
  Key(kVK_DOWN);
  EXPECT_EQ(list->mCursor, 49);
}

TEST_F(PresetListTest, OtherKeysAreHandledAndChangeNothing) {
  list->mCursor = 7;
  EXPECT_TRUE(Key(kVK_A));
  EXPECT_TRUE(Key(kVK_LEFT));
  EXPECT_EQ(list->mCursor, 7);
  EXPECT_EQ(programActions, 0);
}

// The wheel moves the window one row per event, held to 0..34. It always writes the scrollbar,
// even when the window cannot move, which is how 0.3 becomes 1.0 at the top.
TEST_F(PresetListTest, WheelMovesTheWindowWithinItsRangeAndAlwaysSetsTheScrollbar) {
  struct Case {
    const char* name;
    int first;
    float notch;
    int firstAfter;
    double scrollbar;
  };
  const Case cases[] = {
      {"towards later names", 0, -1.f, 1, 1.0 - 1.0 / 34.0},
      {"three notches move one row", 10, -3.f, 11, 1.0 - 11.0 / 34.0},
      {"towards earlier names", 10, 1.f, 9, 1.0 - 9.0 / 34.0},
      {"at the top", 0, 1.f, 0, 1.0},
      {"at the bottom", 34, -1.f, 34, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    list->mFirstVisible = c.first;
    list->mCursor = 12;
    listScroll->SetValue(0.3);
    editor->Wheel(ListX(), ListRowY(4), c.notch);
    EXPECT_EQ(list->mFirstVisible, c.firstAfter);
    EXPECT_NEAR(listScroll->GetValue(), c.scrollbar, 1e-12);
    EXPECT_EQ(list->mCursor, 12);
  }
  EXPECT_EQ(listScrollActions, 0);
}

TEST_F(PresetListTest, ScrollbarValueFollowsTheWindow) {
  // 17 of the 34 positions gives 1 − 17/34 = 0.5.
  WheelList(17, -1.f);
  EXPECT_EQ(list->mFirstVisible, 17);
  EXPECT_DOUBLE_EQ(listScroll->GetValue(), 0.5);
}

TEST_F(PresetListTest, SetCurrentHighlightsScrollsAndSyncs) {
  // A target below the window is scrolled so that it becomes the last visible row: first = 40 − 15
  // = 25. A target above the window becomes the first row. A target already in view, such as 12 in
  // 5..20, leaves the window where it is.
  list->SetCurrent(40);
  EXPECT_EQ(list->mCurrent, 40);
  EXPECT_EQ(list->mCursor, 40);
  EXPECT_EQ(list->mFirstVisible, 25);
  EXPECT_NEAR(listScroll->GetValue(), 1.0 - 25.0 / 34.0, 1e-12);
  list->SetCurrent(5);
  EXPECT_EQ(list->mFirstVisible, 5);
  list->SetCurrent(12);  // already in view
  EXPECT_EQ(list->mFirstVisible, 5);
  EXPECT_EQ(listScrollActions, 0);
  EXPECT_TRUE(SentToHost().empty());
}

TEST_F(PresetListTest, ClearEmptiesTheNamesAndKeepsThePlace) {
  list->mFirstVisible = 3;
  list->mCursor = 4;
  list->mCurrent = 5;
  // Clear removes the names but keeps the window, cursor and current entry.
  list->Clear();
  EXPECT_EQ(list->mCount, 0);
  for (const WDL_String& n : list->mNames) EXPECT_EQ(n.GetLength(), 0);
  EXPECT_EQ(list->mFirstVisible, 3);
  EXPECT_EQ(list->mCursor, 4);
  EXPECT_EQ(list->mCurrent, 5);
  // The cursor row (visible row 1) keeps its grey; other rows are white.
  EXPECT_EQ(PixelAt(static_cast<int>(kListBounds.R) - 3, static_cast<int>(ListRowY(1))), IColor(255, 200, 200, 200));
  // A white row, measured 3 pixels inside the list's right edge.
  EXPECT_EQ(PixelAt(static_cast<int>(kListBounds.R) - 3, static_cast<int>(ListRowY(2))), COLOR_WHITE);
}

}  // namespace
}  // namespace paneltest
