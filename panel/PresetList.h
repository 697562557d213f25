#pragma once
// The list of the selected bank's 50 presets: a header row and a window of
// mVisibleRows rows over the names, one highlighted row (the cursor). A
// double click or Return loads a preset through the Program caption
// (kCtrlTagProgram), so the framework sets the program parameter and the
// plug-in sends bank select and program change. The scrollbar with tag
// kCtrlTagPresetListScrollbar follows the window.
//
// The fields are public: the plug-in's editor bookkeeping and the panel
// actions read and write them directly. User-interface thread only ([ui]).
#include <array>

#include "core/ProductDefinition.h"
#include "framework/graphics/IControls.h"
#include "framework/plugin/WDL_String.h"

class PresetList : public ITextControl {
 public:
  // rowCount: the product's visible rows (held to 1..kBankSize).
  PresetList(const IRECT& bounds, int rowCount, const IText& text);

  // Appends a name while fewer than kBankSize are held; ignored after that.
  void Add(const char* name);
  // Empties every name; the window, cursor and current row stay.
  void Clear();
  // Moves the scrollbar to the window without running its action.
  void SyncScrollbar();
  // Makes `index` the current row and moves the cursor to it.
  void SetCurrent(int index);
  // Puts the cursor (the highlight) on `index`, scrolls it into view, redraws,
  // and moves the scrollbar along.
  void MoveCursor(int index);
  // Moves the window the least that shows `index`.
  void ScrollIntoView(int index);

  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseDblClick(float x, float y, const IMouseMod& mod) override;
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float d) override;
  // Return loads the cursor row, Up and Down move the cursor; every key
  // counts as handled.
  bool OnKeyDown(float x, float y, const IKeyPress& key) override;
  void Draw(IGraphics& g) override;

  // Visible row hit by the point (0 at the top), or -1 (the header hits nothing).
  int HitRow(float x, float y) const;

  int mVisibleRows;
  int mFirstVisible = 0;
  int mCurrent = 0;
  int mCursor = 0;
  std::array<WDL_String, kBankSize> mNames{};
  int mCount = 0;

  IRECT mHeaderRECT;
  std::array<IRECT, kBankSize> mRowRECTs{};

 private:
  // Selects the preset at `index` on the instrument through the Program caption.
  void Load(int index);
};
