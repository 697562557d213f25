/*
 * Keeps a ring of formatted rows for the channel messages the delegate sends, and draws five of
 * them newest first under a header row. OnMsgFromDelegate writes the slot at mWriteIndex and then
 * advances it modulo kMonitorHistorySize, while mRowCount counts filled slots up to that size.
 * Draw walks backwards from the slot before mWriteIndex, shifted by mScrollOffset, which the wheel
 * or the scrollbar's action sets. ScrollbarPosition and SyncScrollbar turn the offset into the
 * bar's value, and the constructor computes every cell rectangle once.
 */
#include "panel/MidiMonitor.h"

#include <algorithm>
#include <cstring>

#include "framework/graphics/IGraphics.h"

// OnMsgFromDelegate accepts a payload only when its size matches IMidiMsg and copies exactly that
// many bytes, so that size is pinned here.
static_assert(sizeof(IMidiMsg) == 8, "the monitor takes messages of 8 bytes");

namespace {

// Titles in the same order as the cells Draw takes from each MonitorRow.
constexpr const char* kColumnTitles[kMonitorColumns] = {"Type", "L", "H", "CH"};
// Right edges of the first three columns, as shares of the width.
constexpr float kColumnEnds[kMonitorColumns - 1] = {0.5f, 0.6666f, 0.8333f};
// Longest text a cell is formatted to.
constexpr int kCellTextMax = 32;
// Left-aligned text starts this far inside its cell, not on the column's edge.
constexpr float kTextInset = 4.f;

// Pads only the left edge, so the text keeps the cell's full height.
IRECT TextRect(const IRECT& r) { return r.GetPadded(kTextInset, 0.f, 0.f, 0.f); }

}  // namespace

// The high nibble picks the name: status 0x93 gives kind 9 and kNames[1], "Note On"; status 0xF8
// gives kind 15 and "None".
const char* MonitorTypeName(uint8_t status) {
  static constexpr const char* kNames[] = {
      "Note Off", "Note On", "Aftertouch", "Control Change", "Program Change", "Channel Aftertouch", "Pitchwheel"};
  const int kind = status >> 4;  // 0x8 to 0xE are the channel messages
  return (kind >= 0x8 && kind <= 0xE) ? kNames[kind - 0x8] : "None";
}

MidiMonitor::MidiMonitor(const IRECT& bounds, const IText& text)
    : IRTTextControl<IMidiMsg>(bounds, "", ", ", "", text, COLOR_WHITE) {
  // Lets wheel and click events reach this control.
  mIgnoreMouse = false;
  const float w = bounds.W();
  const float h = bounds.H();
  // The outer edges are the bounds themselves and the inner three come from kColumnEnds; with L =
  // 0 and a width of 120 the edges are 0, 60, about 80, about 100 and 120.
  float edges[kMonitorColumns + 1] = {bounds.L, 0.f, 0.f, 0.f, bounds.R};
  for (int c = 0; c < kMonitorColumns - 1; ++c) edges[c + 1] = bounds.L + kColumnEnds[c] * w;

  // The header takes the top sixth and the five rows share the remaining five sixths, so each row
  // is also a sixth: with a height of 120, the header spans 0 to 20 and the rows start at 20, 40,
  // 60, 80 and 100.
  const float headerB = bounds.T + 0.16666667f * h;
  const float start = bounds.B - 0.8333333f * h;
  const float rowH = (bounds.B - start) / static_cast<float>(kMonitorVisibleRows);
  for (int c = 0; c < kMonitorColumns; ++c) {
    mHeaderCells[static_cast<std::size_t>(c)] = IRECT(edges[c], bounds.T, edges[c + 1], headerB);
    for (int r = 0; r < kMonitorVisibleRows; ++r)
      mRowCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
          IRECT(edges[c], start + static_cast<float>(r) * rowH, edges[c + 1], start + static_cast<float>(r + 1) * rowH);
  }
}

void MidiMonitor::Clear() {
  for (MonitorRow& row : mHistory) {
    row.mType.Clear();
    row.mData1.Clear();
    row.mData2.Clear();
    row.mChannel.Clear();
  }
  // Emptied strings are skipped by Draw. SetDirty(false) redraws without running any action
  // function.
  mWriteIndex = 0;
  mRowCount = 0;
  SetDirty(false);
}

double MidiMonitor::ScrollbarPosition() const {
  // With five rows or fewer there is nothing to scroll back to, so the bar stays at the newest
  // end.
  if (mRowCount <= kMonitorVisibleRows) return 1.0;
  // With 15 rows and an offset of 5, this gives 1 - 5 / 10 = 0.5; the oldest reachable offset, 10,
  // gives 0.
  return 1.0 - static_cast<double>(mScrollOffset) / static_cast<double>(mRowCount - kMonitorVisibleRows);
}

void MidiMonitor::SyncScrollbar() {
  IControl* bar = mGraphics ? mGraphics->GetControlWithTag(kCtrlTagMonitorScrollbar) : nullptr;
  if (!bar) return;
  bar->SetValue(ScrollbarPosition());
  bar->SetDirty(false);
}

void MidiMonitor::OnMsgFromDelegate(int msgTag, int dataSize, const void* pData) {
  if (msgTag != 0 || dataSize != static_cast<int>(sizeof(IMidiMsg)) || !pData) return;
  IMidiMsg msg;
  // Copies into a local message rather than reading the payload through a cast pointer.
  std::memcpy(&msg, pData, sizeof(msg));
  // Only channel messages have a type name ("None" adds no row).
  if (!msg.IsChannelMsg()) return;

  // Once the ring is full, this slot holds the oldest row, which is overwritten.
  MonitorRow& row = mHistory[static_cast<std::size_t>(mWriteIndex)];
  row.mType.SetFormatted(kCellTextMax, "%s", MonitorTypeName(msg.mStatus));
  row.mData1.SetFormatted(kCellTextMax, "%d", msg.mData1);
  row.mData2.SetFormatted(kCellTextMax, "%d", msg.mData2);
  // The low nibble is the 0-based channel: status 0x93 shows as 3.
  row.mChannel.SetFormatted(kCellTextMax, "%d", msg.mStatus & 0x0F);
  if (mRowCount < kMonitorHistorySize) ++mRowCount;
  mWriteIndex = (mWriteIndex + 1) % kMonitorHistorySize;

  // A new row brings the view back to the newest.
  mScrollOffset = 0;
  SyncScrollbar();
  SetDirty(false);
}

void MidiMonitor::OnMouseDown(float /*x*/, float /*y*/, const IMouseMod& /*mod*/) { SetDirty(false); }

void MidiMonitor::OnMouseWheel(float x, float y, const IMouseMod& /*mod*/, float d) {
  if (!mRECT.Contains(x, y)) return;
  // Wheeling down (d < 0) moves one row further into older history, and wheeling up moves one row
  // back toward the newest.
  const int offset = mScrollOffset + (d < 0.f ? 1 : -1);
  // The newest offset is 0 and the oldest is mRowCount - 5: with 7 rows the offset stays within 0
  // to 2, and with fewer than 5 rows the max pins it at 0.
  mScrollOffset = std::max(std::min(offset, mRowCount - kMonitorVisibleRows), 0);
  SetDirty(false);
  SyncScrollbar();
}

void MidiMonitor::Draw(IGraphics& g) {
  g.FillRect(mBGColor, mRECT, &mBlend);
  for (int c = 0; c < kMonitorColumns; ++c)
    g.DrawText(mText, kColumnTitles[c], TextRect(mHeaderCells[static_cast<std::size_t>(c)]), &mBlend);
  for (int r = 0; r < kMonitorVisibleRows; ++r) {
    // C++ % keeps the sign of a negative operand, so kMonitorHistorySize is added before the
    // second %. With mWriteIndex 0, r 0 and no offset, this gives the last slot, the newest row.
    const int k =
        ((mWriteIndex - 1 - r - mScrollOffset) % kMonitorHistorySize + kMonitorHistorySize) % kMonitorHistorySize;
    const MonitorRow& row = mHistory[static_cast<std::size_t>(k)];
    const WDL_String* cells[kMonitorColumns] = {&row.mType, &row.mData1, &row.mData2, &row.mChannel};
    // Slots that were never filled or have been cleared hold empty strings and draw nothing.
    for (int c = 0; c < kMonitorColumns; ++c)
      if (cells[c]->GetLength() > 0)
        g.DrawText(mText, cells[c]->Get(),
                   TextRect(mRowCells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]), &mBlend);
  }
}
