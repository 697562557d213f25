/*
 * A preset list drawn as a header and mVisibleRows equal rows over up to kBankSize names added
 * with Add. mFirstVisible is the first name shown. It moves by the wheel, or by MoveCursor through
 * ScrollIntoView. After each such move SyncScrollbar pushes the position into the scrollbar found
 * by tag. Clicks move only the cursor. A double click or Return writes the index to the Program
 * caption and runs its action.
 */
#include "panel/PresetList.h"

#include <algorithm>

#include "framework/graphics/IGraphics.h"

namespace {

constexpr IColor kCursorColor(255, 200, 200, 200);
// Left-aligned text starts this far inside its row, not on the list's edge.
constexpr float kTextInset = 4.f;

IRECT TextRect(const IRECT& r) { return r.GetPadded(kTextInset, 0.f, 0.f, 0.f); }

}  // namespace

PresetList::PresetList(const IRECT& bounds, int rowCount, const IText& text)
    : ITextControl(bounds, "", text, COLOR_WHITE), mVisibleRows(std::clamp(rowCount, 1, kBankSize)) {
  mIgnoreMouse = false;
  const float n = static_cast<float>(mVisibleRows);
  const float h = bounds.H();
  // The header takes one share of n+1 and the rows split the rest. For example, height 220 with 10
  // rows gives a 20-high header, start at B-200 and rows 20 high.
  mHeaderRECT = IRECT(bounds.L, bounds.T, bounds.R, bounds.T + h / (n + 1.f));
  const float start = bounds.B - h * n / (n + 1.f);
  const float rowH = (bounds.B - start) / n;
  for (int i = 0; i < mVisibleRows; ++i)
    mRowRECTs[static_cast<std::size_t>(i)] =
        IRECT(bounds.L, start + static_cast<float>(i) * rowH, bounds.R, start + static_cast<float>(i + 1) * rowH);
}

void PresetList::Add(const char* name) {
  if (mCount >= kBankSize) return;
  mNames[static_cast<std::size_t>(mCount)].Set(name);
  ++mCount;
  SetDirty(false);
}

void PresetList::Clear() {
  for (WDL_String& name : mNames) name.Clear();
  mCount = 0;
  SetDirty(false);
}

void PresetList::SyncScrollbar() {
  IControl* bar = mGraphics ? mGraphics->GetControlWithTag(kCtrlTagPresetListScrollbar) : nullptr;
  if (!bar) return;
  // The scrollbar runs inverted, 1 at the top. With 50 names and 10 rows the range is 40:
  // mFirstVisible 0 gives 1.0, 40 gives 0.0 and 20 gives 0.5.
  const int range = mCount - mVisibleRows;
  // With no more names than rows there is nothing to scroll: thumb at the top.
  bar->SetValue(range > 0 ? 1.0 - static_cast<double>(mFirstVisible) / static_cast<double>(range) : 1.0);
  bar->SetDirty(false);
}

void PresetList::ScrollIntoView(int index) {
  if (index < mFirstVisible) mFirstVisible = index;
  // With 10 visible rows and mFirstVisible 0, index 12 gives mFirstVisible 3, so names 3 to 12 are
  // shown.
  if (index >= mFirstVisible + mVisibleRows) mFirstVisible = index - mVisibleRows + 1;
}

void PresetList::SetCurrent(int index) {
  mCurrent = index;
  MoveCursor(index);
}

void PresetList::MoveCursor(int index) {
  mCursor = index;
  ScrollIntoView(index);
  SetDirty(false);
  SyncScrollbar();
}

int PresetList::HitRow(float x, float y) const {
  for (int r = 0; r < mVisibleRows; ++r)
    if (mRowRECTs[static_cast<std::size_t>(r)].Contains(x, y)) return r;
  return -1;
}

void PresetList::Load(int index) {
  mCurrent = index;
  IControl* program = mGraphics ? mGraphics->GetControlWithTag(kCtrlTagProgram) : nullptr;
  if (!program) return;
  // The index is normalised by kLastProgram. SetDirty(true), unlike the list's own redraws, runs
  // the caption's action, so the program parameter is set.
  program->SetValue(static_cast<double>(index) / kLastProgram);
  program->SetDirty(true);
}

void PresetList::OnMouseDown(float x, float y, const IMouseMod& mod) {
  if (mod.L) {
    const int r = HitRow(x, y);
    // A single click only moves the highlight. It neither scrolls, nor syncs the scrollbar, nor
    // loads.
    if (r >= 0) mCursor = mFirstVisible + r;
  }
  SetDirty(false);
}

void PresetList::OnMouseDblClick(float x, float y, const IMouseMod& mod) {
  if (mod.L) {
    const int r = HitRow(x, y);
    if (r >= 0) {
      mCursor = mFirstVisible + r;
      Load(mCursor);
    }
  }
  SetDirty(false);
}

void PresetList::OnMouseWheel(float x, float y, const IMouseMod& /*mod*/, float d) {
  if (!mRECT.Contains(x, y)) return;
  bool moved = false;
  if (d < 0.f) {
    // Scrolling down stops once the last name reaches the bottom row. With no more names than
    // rows, mCount-mVisibleRows is zero or less, so nothing moves.
    if (mFirstVisible < mCount - mVisibleRows) {
      ++mFirstVisible;
      moved = true;
    }
  } else if (mFirstVisible > 0) {
    --mFirstVisible;
    moved = true;
  }
  if (moved) SetDirty(false);
  // The scrollbar is resynced even when the window did not move.
  SyncScrollbar();
}

bool PresetList::OnKeyDown(float /*x*/, float /*y*/, const IKeyPress& key) {
  switch (key.VK) {
    case kVK_RETURN:
      Load(mCursor);
      break;
    case kVK_UP:
      if (mCursor > 0) MoveCursor(mCursor - 1);
      break;
    case kVK_DOWN:
      // The bank's last program, whatever mCount holds.
      if (mCursor < kBankSize - 1) MoveCursor(mCursor + 1);
      break;
    default:
      break;
  }
  return true;
}

void PresetList::Draw(IGraphics& g) {
  g.FillRect(mBGColor, mRECT, &mBlend);
  g.DrawText(mText, "Preset", TextRect(mHeaderRECT), &mBlend);
  for (int r = 0; r < mVisibleRows; ++r) {
    const int i = mFirstVisible + r;
    // Rows past the last added name hold empty names, so only the cursor highlight can appear
    // there.
    if (i < 0 || i >= kBankSize) continue;
    const IRECT& row = mRowRECTs[static_cast<std::size_t>(r)];
    // The highlight is filled before the name so the text stays on top.
    if (i == mCursor) g.FillRect(kCursorColor, row, &mBlend);
    const WDL_String& name = mNames[static_cast<std::size_t>(i)];
    if (name.GetLength() > 0) g.DrawText(mText, name.Get(), TextRect(row), &mBlend);
  }
}
