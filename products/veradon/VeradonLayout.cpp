/*
 * Describes Veradon's panel for the shared panel code. This covers the frame bitmaps, where the
 * header and right-hand pieces go, and the controls hidden once layout ends. LayoutUI attaches the
 * tables of VeradonPages.h between the shared start and end steps. kVeradonPanel points at
 * VeradonResources and LayoutUI, and kVeradon points at kVeradonPanel.
 */
#include "products/veradon/VeradonLayout.h"

#include "framework/graphics/IGraphics.h"
#include "panel/MidiControls.h"
#include "panel/PanelLayout.h"
#include "panel/ProductPanel.h"
#include "products/veradon/VeradonPages.h"
#include "products/veradon/VeradonTags.h"
#include "resources/ProductResources.h"

namespace veradon {
namespace {

// Both page images sit at (4, 35). They differ only in their group name and in the last flag,
// which only the "add" row sets.
constexpr FrameRow kFrame[] = {
    {"fwk.png", 1002, 528, kNoTag, "", false},
    {"back.png", 0, 0, kNoTag, "", false},
    {"midiMonBack.png", 962, 0, kCtrlTagMonitorBack, "midiMonitor", false},
    {"header.png", 0, 0, kNoTag, "", false},
    {"panelmain.png", 4, 35, kNoTag, "main", false},
    {"paneladd.png", 4, 35, kNoTag, "add", true},
};

// Both sides' beats caption, millisecond fader and fader background: the same six tags that
// kVeradon's delay rows name.
constexpr int kEndHidden[] = {kCtrlTagDelayBeatsL, kCtrlTagDelayMsL, kCtrlTagDelayBackL,
                              kCtrlTagDelayBeatsR, kCtrlTagDelayMsR, kCtrlTagDelayBackR};

}  // namespace

const PanelValues kVeradonPanel = {
    kFrame,
    std::size(kFrame),
    HeaderValues{
        {493, 9},  // MIDI-active indicator
        "",        // its group
        {243, 9},  // "main" page button
        {310, 9},  // "add" page button
        {724, 9},  // monitor toggle
        {647, 9},  // mixer toggle
        {570, 9},  // keyboard toggle
    },
    RightPanelValues{
        {1026, 469},            // clear
        {978, 379, 1163, 454},  // MidiMonitor
        {1172, 378},
        75,                    // monitor scrollbar and its track
        {968, 321},            // recall
        {1047, 321},           // overwrite
        {1126, 321},           // reset
        {978, 97, 1163, 310},  // PresetList
        {1172, 95},
        214,                   // preset scrollbar and its track
        {972, 39, 1077, 58},   // "Preset Bank" caption
        {1111, 37, 1173, 59},  // "Program" caption
        {1173, 36},            // plus
        {1087, 36},            // minus
        {970, 6},              // save
        {1087, 6},             // load
    },
    kEndHidden,
    std::size(kEndHidden),
    VeradonResources,
    LayoutUI,
};

// Attachment order is drawing order. The "add" page's last caption therefore comes after the
// MIDI-active indicator, and the main page's pitch wheel and octave knobs come after every other
// control.
void LayoutUI(ProductPanel& panel, IGraphics& g) {
  using namespace veradon_pages;
  AttachPanelStart(panel, g);
  AttachPageRows(panel, g, kMainSwitches, "main");
  AttachPageRows(panel, g, kMainFaders, "main");
  AttachPageRows(panel, g, kAddPage, "add");
  AttachMidiActiveIndicator(panel, g);
  AttachPageRows(panel, g, kAddPageLate, "add");
  AttachPageRows(panel, g, kMainKnobs, "main");
  AttachPanelEnd(panel, g);
}

}  // namespace veradon
