// The MIDI monitor: rows from the plug-in's control messages, the ring of
// 100, the wheel and its scrollbar, clearing; and a picture of the list and
// the monitor.
#include <cstdio>
#include <string>

#include "tests/panel/PanelEditorFixture.h"

namespace paneltest {
namespace {

// Adds helpers for feeding the monitor directly and reading its ring of 100 rows.
class MidiMonitorTest : public PanelEditorTest {
 protected:
  // The road the plug-in's idle operation takes to the monitor.
  void Send(const IMidiMsg& m, int msgTag = 0, int size = static_cast<int>(sizeof(IMidiMsg))) {
    // msgTag and size default to the values the monitor accepts; the tests pass other values to
    // check it ignores them.
    Plug().SendControlMsgFromDelegate(kCtrlTagMidiMonitor, msgTag, size, &m);
  }
  // n control changes, the i-th (from 0) with data 1 = i.
  void SendNumbered(int n) {
    for (int i = 0; i < n; ++i) Send(IMidiMsg(0, 0xB0, uint8_t(i), 1));
  }
  // mWriteIndex is the slot the next row goes to, so the newest row is one before it; adding 100
  // before the modulo keeps the index non-negative. Example: with mWriteIndex 1, back 99 gives (1
  // - 1 - 99 + 100) % 100 = 1.
  const MonitorRow& Newest(int back = 0) const {
    return monitor->mHistory[static_cast<std::size_t>((monitor->mWriteIndex - 1 - back + 100) % 100)];
  }
  void WheelMonitor(int events, float notch) {
    // Each call is one wheel event at the monitor's centre, whatever the notch count.
    for (int i = 0; i < events; ++i) editor->Wheel(kMonitorBounds.MW(), kMonitorBounds.MH(), notch);
  }
};

::testing::AssertionResult RowIs(const MonitorRow& r, const char* type, const char* d1, const char* d2,
                                 const char* ch) {
  // All four fields are joined with "|" so a failure shows the whole row in one message.
  const std::string got =
      std::string(r.mType.Get()) + "|" + r.mData1.Get() + "|" + r.mData2.Get() + "|" + r.mChannel.Get();
  const std::string want = std::string(type) + "|" + d1 + "|" + d2 + "|" + ch;
  if (got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << got << " != " << want;
}

TEST_F(MidiMonitorTest, InstrumentNotePassedThroughBecomesARow) {
  FromInstrument({In(0x90, 60, 100)});
  // mRowCount and mWriteIndex both move from 0 to 1 for the first row.
  EXPECT_EQ(monitor->mRowCount, 1);
  EXPECT_EQ(monitor->mWriteIndex, 1);
  EXPECT_TRUE(RowIs(Newest(), "Note On", "60", "100", "0"));
}

TEST_F(MidiMonitorTest, EachChannelMessageGetsItsTypeNameAndZeroBasedChannel) {
  struct Case {
    IMidiMsg msg;
    const char* type;
    const char* d1;
    const char* d2;
    const char* ch;
  };
  // The channel column is the status byte's low nibble: 0x9F gives "15", 0xA4 gives "4".
  const Case cases[] = {
      {In(0x80, 61, 0), "Note Off", "61", "0", "0"},       {In(0x9F, 60, 127), "Note On", "60", "127", "15"},
      {In(0xA4, 72, 64), "Aftertouch", "72", "64", "4"},   {In(0xB0, 123, 0), "Control Change", "123", "0", "0"},
      {In(0xC1, 49, 0), "Program Change", "49", "0", "1"}, {In(0xD2, 100, 0), "Channel Aftertouch", "100", "0", "2"},
      {In(0xEF, 0, 64), "Pitchwheel", "0", "64", "15"},
  };
  int rows = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Send(c.msg);
    // Each message adds exactly one row.
    EXPECT_EQ(monitor->mRowCount, ++rows);
    EXPECT_TRUE(RowIs(Newest(), c.type, c.d1, c.d2, c.ch));
  }
}

TEST_F(MidiMonitorTest, OtherStatusesTagsAndSizesAddNothing) {
  // 0xF0 and 0xFE are system messages and 0x40 has no status bit, so none of them makes a row.
  Send(In(0xF0, 1, 2));
  Send(In(0xFE, 0, 0));
  Send(In(0x40, 1, 2));
  // A message tag of 1 is ignored, and so is a payload size of 4 bytes on the next line.
  Send(In(0x90, 60, 100), 1);
  Send(In(0x90, 60, 100), 0, 4);
  EXPECT_EQ(monitor->mRowCount, 0);
  EXPECT_EQ(monitor->mWriteIndex, 0);
  // The first slot's type text is still empty, so nothing was written and then counted away.
  EXPECT_EQ(monitor->mHistory[0].mType.GetLength(), 0);
  // A status with no row type is named "None".
  EXPECT_STREQ(MonitorTypeName(0xF8), "None");
}

TEST_F(MidiMonitorTest, TheHundredAndFirstRowReplacesTheOldest) {
  // Messages 0 to 100 are sent; message 100 lands in slot 0, so the write index becomes 1 and the
  // count stops at 100.
  SendNumbered(101);
  EXPECT_EQ(monitor->mRowCount, 100);
  EXPECT_EQ(monitor->mWriteIndex, 1);
  EXPECT_TRUE(RowIs(Newest(), "Control Change", "100", "1", "0"));
  // Newest(99) reads slot 1, which holds message 1, the oldest still kept.
  EXPECT_TRUE(RowIs(Newest(99), "Control Change", "1", "1", "0"));  // message 0 is gone
}

TEST_F(MidiMonitorTest, WheelScrollsBackRowByRowWithinTheRowsHeld) {
  struct Case {
    const char* name;
    int rows;
    int events;
    float notch;
    int offset;
    double scrollbar;
  };
  // The deepest offset is rows - 5 (15 for 20 rows, 0 for 5), and the scrollbar is 1 - offset /
  // deepest; each wheel event moves one row whatever its notch count, e.g. 4 events back give 1 -
  // 4/15.
  const Case cases[] = {
      {"five rows: nowhere to go", 5, 3, -1.f, 0, 1.0},
      {"20 rows, four notches back", 20, 4, -1.f, 4, 1.0 - 4.0 / 15.0},
      {"one event of three notches moves one row", 20, 1, -3.f, 1, 1.0 - 1.0 / 15.0},
      {"no further back than rows - 5", 20, 40, -1.f, 15, 0.0},
      {"towards the newest stops at 0", 20, 2, 1.f, 0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SendNumbered(c.rows);
    // The scrollbar is set to 0.3, out of step with the offset, so the expected values show the
    // wheel rewrites it even when the offset cannot move.
    monitorScroll->SetValue(0.3);
    editor->Tick();
    WheelMonitor(c.events, c.notch);
    EXPECT_EQ(monitor->mScrollOffset, c.offset);
    EXPECT_NEAR(monitorScroll->GetValue(), c.scrollbar, 1e-12);
    EXPECT_TRUE(monitor->IsDirty());
    // monitorScrollActions counts calls of the scrollbar's action function, which the monitor does
    // not trigger when it sets the bar.
    EXPECT_EQ(monitorScrollActions, 0);  // the monitor moves its scrollbar without the action
    TearDown();
    SetUp();
  }
}

TEST_F(MidiMonitorTest, ANewRowBringsTheViewBackToTheNewest) {
  SendNumbered(20);
  WheelMonitor(6, -1.f);
  ASSERT_EQ(monitor->mScrollOffset, 6);
  // A new row resets the offset to 0 and the bar to 1.0 without running the scrollbar's action.
  Send(In(0x90, 64, 90));
  EXPECT_EQ(monitor->mScrollOffset, 0);
  EXPECT_DOUBLE_EQ(monitorScroll->GetValue(), 1.0);
  EXPECT_EQ(monitorScrollActions, 0);
}

TEST_F(MidiMonitorTest, ClearEmptiesTheRowsAndLeavesTheScrollPlace) {
  SendNumbered(20);
  WheelMonitor(3, -1.f);
  const double bar = monitorScroll->GetValue();
  monitor->Clear();
  EXPECT_EQ(monitor->mRowCount, 0);
  EXPECT_EQ(monitor->mWriteIndex, 0);
  // All 100 slots are blanked, not only the rows that were written.
  for (const MonitorRow& r : monitor->mHistory) EXPECT_TRUE(RowIs(r, "", "", "", ""));
  // Clear resets only the row count and write index; offset 3 and the bar are left as they were.
  EXPECT_EQ(monitor->mScrollOffset, 3);
  EXPECT_DOUBLE_EQ(monitorScroll->GetValue(), bar);
  // The next wheel movement brings the offset back into range.
  WheelMonitor(1, -1.f);
  // With no rows the deepest offset is 0, so one wheel event back clamps 3 to 0.
  EXPECT_EQ(monitor->mScrollOffset, 0);
  EXPECT_DOUBLE_EQ(monitorScroll->GetValue(), 1.0);
}

TEST_F(MidiMonitorTest, ClickOnlyRedraws) {
  SendNumbered(8);
  WheelMonitor(2, -1.f);
  editor->Tick();
  // The click only marks the monitor dirty; offset 2 and the 8 rows stay.
  editor->Click(kMonitorBounds.MW(), kMonitorBounds.MH());
  EXPECT_TRUE(monitor->IsDirty());
  EXPECT_EQ(monitor->mScrollOffset, 2);
  EXPECT_EQ(monitor->mRowCount, 8);
}

TEST_F(MidiMonitorTest, CellsFollowTheColumnAndRowShares) {
  const IRECT& b = kMonitorBounds;
  // Columns end at 1/2, 2/3 and 5/6 of the width, and the last one at the right edge.
  EXPECT_NEAR(monitor->mHeaderCells[0].R, b.L + 0.5f * b.W(), 1e-3);
  EXPECT_NEAR(monitor->mHeaderCells[1].R, b.L + 0.6666f * b.W(), 1e-3);
  EXPECT_NEAR(monitor->mHeaderCells[2].R, b.L + 0.8333f * b.W(), 1e-3);
  EXPECT_EQ(monitor->mHeaderCells[3].R, b.R);
  EXPECT_NEAR(monitor->mHeaderCells[0].B, b.T + b.H() / 6.f, 1e-3);
  // The header takes the top sixth and five equal rows fill the other five sixths, so the first
  // row starts at B - 5/6 H.
  EXPECT_NEAR(monitor->mRowCells[0][0].T, b.B - 0.8333333f * b.H(), 1e-3);
  EXPECT_NEAR(monitor->mRowCells[4][3].B, b.B, 1e-3);
  EXPECT_NEAR(monitor->mRowCells[2][1].H(), 0.8333333f * b.H() / 5.f, 1e-3);
}

// Seven messages in the monitor scrolled back one row, the list scrolled to
// index 3 with the cursor on 5; written to a PNG for a look at legibility.
TEST_F(MidiMonitorTest, ListAndMonitorRender) {
  // Note-ons on channels 0 to 6, each with its own note and velocity.
  for (int i = 0; i < 7; ++i) Send(IMidiMsg(0, uint8_t(0x90 | i), uint8_t(60 + i), uint8_t(100 + i)));
  // The eighth row allows scrolling back up to 8 - 5 = 3 rows, so one event moves the view.
  Send(In(0xB0, 74, 42));
  WheelMonitor(1, -1.f);
  // Three single-notch events scroll the list so index 3 is at the top.
  for (int i = 0; i < 3; ++i) editor->Wheel(kListBounds.MW(), kListBounds.MH(), -1.f);
  // A click on the third visible row puts the cursor on 3 + 2 = 5.
  editor->Click(kListBounds.MW(), list->mRowRECTs[2].MH());
  ASSERT_EQ(list->mCursor, 5);
  // The picture goes to the test framework's temporary directory and its path is printed for a
  // manual look.
  const std::string path = ::testing::TempDir() + "panel_list_monitor.png";
  ASSERT_TRUE(editor->WritePng(path));
  std::printf("picture: %s\n", path.c_str());

  // White backgrounds, the grey cursor row, black text somewhere in the header.
  EXPECT_EQ(PixelAt(static_cast<int>(kListBounds.R) - 2, static_cast<int>(list->mRowRECTs[0].MH())), COLOR_WHITE);
  // The cursor row is drawn in grey 200, the other list rows in white.
  EXPECT_EQ(PixelAt(static_cast<int>(kListBounds.R) - 2, static_cast<int>(list->mRowRECTs[2].MH())),
            IColor(255, 200, 200, 200));
  EXPECT_EQ(PixelAt(static_cast<int>(kMonitorBounds.R) - 2, static_cast<int>(kMonitorBounds.B) - 2), COLOR_WHITE);
  std::vector<uint8_t> rgba;
  int w = 0, hgt = 0;
  // Render fills rgba with the whole editor, four bytes a pixel, and sets its width and height.
  ASSERT_TRUE(editor->Render(rgba, w, hgt, true));
  int dark = 0;
  const IRECT& h = monitor->mHeaderCells[0];
  for (int x = static_cast<int>(h.L); x < static_cast<int>(h.R); ++x)
    for (int y = static_cast<int>(h.T); y < static_cast<int>(h.B); ++y)
      if (rgba[static_cast<std::size_t>((y * w + x) * 4)] < 100) ++dark;
  EXPECT_GT(dark, 10);  // "Type" was drawn
}

}  // namespace
}  // namespace paneltest
