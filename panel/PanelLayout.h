#pragma once
// The pieces every product's panel is built from, each attached where the
// product's layout calls it (the order of attachment is the drawing order):
// fonts, the window-filling background, the frame bitmaps, the page tables,
// the header (MIDI-active indicator, page buttons, view toggles with the
// return of the last view), the mixer and keyboard strips, the right-hand
// panel and the hiding at the end of the layout. Positions come from the
// product's PanelValues and editor size. User-interface thread only ([ui]),
// inside the editor-open call.
#include <cstddef>

#include "framework/graphics/IGraphicsStructs.h"
#include "framework/plugin/Resources.h"
#include "panel/LayoutTable.h"
#include "panel/PanelValues.h"
#include "panel/ProductPanel.h"

class IGraphics;
class IControl;

// --- Editor -------------------------------------------------------------------
// The product's graphics context: its editor size, 60 frames per second,
// scale 1; Resize may go from half to double that size.
IGraphics* CreateGraphics(ProductPanel& panel);
// Gives the plug-in its resources, CreateGraphics and the layout, all from
// the product's PanelValues.
void InstallEditor(ProductPanel& panel);

// --- Text styles ----------------------------------------------------------------
IText HeaderCaptionText();  // "Preset Bank" and "Program" captions
IText StripCaptionText();   // the "Keyb Oct" caption
IText StripLabelText();     // the "Octave" label
IText ListText();           // MidiMonitor and PresetList

// --- Pieces, in the order a layout usually attaches them ----------------------------
void LoadPanelFonts(IGraphics& g);
// Fills the largest window (editor plus monitor panel and strip).
void AttachBackground(ProductPanel& panel, IGraphics& g);
void AttachFrame(ProductPanel& panel, IGraphics& g);

// One control per row, in order, in the group.
void AttachPageRows(ProductPanel& panel, IGraphics& g, const LayoutRow* rows, std::size_t count, const char* group);
template <std::size_t N>
void AttachPageRows(ProductPanel& panel, IGraphics& g, const LayoutRow (&rows)[N], const char* group) {
  AttachPageRows(panel, g, rows, N, group);
}

// Lit at every opening, whatever the MIDI gate holds.
void AttachMidiActiveIndicator(ProductPanel& panel, IGraphics& g);
// "main" starts pressed.
void AttachPageButtons(ProductPanel& panel, IGraphics& g);
void AttachMixerStrip(ProductPanel& panel, IGraphics& g);
void AttachKeyboardStrip(ProductPanel& panel, IGraphics& g);
// The three toggles, then the last view comes back: its strip and window size.
void AttachViewToggles(ProductPanel& panel, IGraphics& g);
void AttachRightPanel(ProductPanel& panel, IGraphics& g);
// The editor opens on the "main" page: the "add" page and the product's delay
// controls are hidden.
void HideAtEndOfLayout(ProductPanel& panel, IGraphics& g);

// What every layout starts with: fonts, background, frame.
void AttachPanelStart(ProductPanel& panel, IGraphics& g);
// What every layout ends with, after its pages and the MIDI-active indicator:
// page buttons, mixer and keyboard strips, view toggles (with the last view),
// right-hand panel, and the hiding at the end of the layout.
void AttachPanelEnd(ProductPanel& panel, IGraphics& g);
