#pragma once
// Where one product's panel puts the pieces every product shares: the frame
// bitmaps, the header (MIDI-active indicator, page buttons, view toggles) and
// the right-hand panel (monitor, preset list, program selection, preset
// buttons), and which tagged controls the end of the layout hides. The
// mixer and keyboard strips need no values of their own: they are placed
// from the editor size and their bitmaps' widths. Panel coordinates; the
// product's ProductDefinition points at its values.
#include <cstddef>

class IGraphics;
class ProductPanel;
namespace fwk {
struct ResourceTable;
}

// [ui] Builds a product's whole panel on a new graphics context, in drawing order.
using PanelLayoutFunc = void (*)(ProductPanel& panel, IGraphics& g);

struct PanelPoint {
  float x, y;
};

struct PanelRect {
  float l, t, r, b;
};

// One fixed bitmap of the frame, bound to no parameter.
struct FrameRow {
  const char* bitmap;
  float x, y;
  int tag;            // kNoTag when none
  const char* group;  // "" for none
  bool hiddenAtOnce;  // hidden right after it is attached
};

struct HeaderValues {
  PanelPoint midiActive;
  const char* midiActiveGroup;  // "" for none
  PanelPoint pageMain;
  PanelPoint pageAdd;
  PanelPoint monitorToggle;
  PanelPoint mixerToggle;
  PanelPoint keyboardToggle;
};

struct RightPanelValues {
  PanelPoint clear;
  PanelRect monitor;
  PanelPoint monitorScroll;
  float monitorScrollTrack;
  PanelPoint recall;
  PanelPoint overwrite;
  PanelPoint reset;
  PanelRect presetList;
  PanelPoint presetScroll;
  float presetScrollTrack;
  PanelRect presetBank;
  PanelRect program;
  PanelPoint plus;
  PanelPoint minus;
  PanelPoint save;
  PanelPoint load;
};

struct PanelValues {
  const FrameRow* frame;
  std::size_t frameRows;
  HeaderValues header;
  RightPanelValues right;
  // Hidden, in this order, after the "add" group at the end of the layout.
  const int* endHiddenTags;
  std::size_t endHiddenTagCount;
  // The product's embedded bitmaps and fonts, and its layout.
  const fwk::ResourceTable& (*resources)();
  PanelLayoutFunc layout;
};
