#pragma once
// The list of the last kMonitorHistorySize MIDI messages the plug-in passed
// to the host, five rows at a time with the newest at the top, as four
// columns: type, data 1 ("L"), data 2 ("H") and channel ("CH", 0-based).
// Rows arrive from the plug-in's idle operation as control messages (tag 0,
// one 8-byte IMidiMsg). The wheel and the scrollbar with tag
// kCtrlTagMonitorScrollbar scroll back through older rows.
//
// The fields are public: the plug-in's editor bookkeeping copies mHistory and
// mWriteIndex in and out, and the scrollbar's action sets mScrollOffset.
// User-interface thread only ([ui]).
#include <array>

#include "core/ProductCore.h"
#include "core/ProductDefinition.h"
#include "framework/graphics/IControls.h"

constexpr int kMonitorVisibleRows = 5;
constexpr int kMonitorColumns = 4;

// Column title of a message's status, or "None" for a status that adds no
// row (below 0x80 or from 0xF0 up).
const char* MonitorTypeName(uint8_t status);

// One monitor row: type name, data 1, data 2, channel (0-based).
struct MonitorRow {
  WDL_String mType;
  WDL_String mData1;
  WDL_String mData2;
  WDL_String mChannel;
};

class MidiMonitor : public IRTTextControl<IMidiMsg> {
 public:
  MidiMonitor(const IRECT& bounds, const IText& text);

  // Empties every row and redraws. The scroll offset and the scrollbar stay
  // until the next row or wheel movement.
  void Clear();
  // The scrollbar value that shows the current offset: 1.0 at the newest rows.
  double ScrollbarPosition() const;

  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float d) override;
  // Takes message tag 0 with one IMidiMsg (8 bytes); ignores everything else.
  void OnMsgFromDelegate(int msgTag, int dataSize, const void* pData) override;
  void Draw(IGraphics& g) override;

  std::array<MonitorRow, kMonitorHistorySize> mHistory{};
  int mWriteIndex = 0;
  int mRowCount = 0;
  int mScrollOffset = 0;

  std::array<IRECT, kMonitorColumns> mHeaderCells{};
  std::array<std::array<IRECT, kMonitorColumns>, kMonitorVisibleRows> mRowCells{};

 private:
  // Moves the scrollbar to the current offset without running its action.
  void SyncScrollbar();
};
