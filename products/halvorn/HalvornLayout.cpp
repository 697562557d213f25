#include "products/halvorn/HalvornLayout.h"

#include "framework/graphics/IGraphics.h"
#include "panel/PanelLayout.h"
#include "panel/ProductPanel.h"
#include "products/halvorn/HalvornPages.h"
#include "products/halvorn/HalvornTags.h"
#include "resources/ProductResources.h"

namespace halvorn {
namespace {

constexpr FrameRow kFrame[] = {
    {"fwk.png", 839, 442, kNoTag, "", false},
    {"panel.png", 0, 0, kNoTag, "", false},
    {"midiMonBack.png", 799, 0, kCtrlTagMonitorBack, "midiMonitor", false},
    {"header.png", 0, 0, kNoTag, "", false},
    {"mainpanel.png", 18, 40, kNoTag, "main", false},
    {"addpanel.png", 18, 40, kNoTag, "add", false},
};

}  // namespace

// Every delay control lies in the "add" group, which the end of the layout
// hides whole: no tag of its own is hidden there.
const PanelValues kHalvornPanel = {
    kFrame,
    std::size(kFrame),
    HeaderValues{
        {308, 8},  // MIDI-active indicator
        "header",  // its group
        {156, 8},  // "main" page button
        {222, 8},  // "add" page button
        {538, 8},  // monitor toggle
        {461, 8},  // mixer toggle
        {384, 8},  // keyboard toggle
    },
    RightPanelValues{
        {863, 383},            // clear
        {813, 295, 995, 370},  // MidiMonitor
        {1009, 294},
        75,                   // monitor scrollbar and its track
        {806, 237},           // recall
        {884, 237},           // overwrite
        {963, 237},           // reset
        {813, 97, 995, 226},  // PresetList
        {1009, 95},
        130,                  // preset scrollbar and its track
        {809, 39, 914, 58},   // "Preset Bank" caption
        {948, 37, 1010, 59},  // "Program" caption
        {1010, 36},           // plus
        {924, 36},            // minus
        {806, 6},             // save
        {924, 6},             // load
    },
    nullptr,
    0,
    HalvornResources,
    LayoutUI,
};

void LayoutUI(ProductPanel& panel, IGraphics& g) {
  using namespace halvorn_pages;
  AttachPanelStart(panel, g);
  AttachPageRows(panel, g, kMainKnobs, "main");
  AttachPageRows(panel, g, kDrawbars, "main");
  AttachPageRows(panel, g, kMainRockers, "main");
  AttachPageRows(panel, g, kVelocity, "add");
  AttachPageRows(panel, g, kMainSwitches, "main");
  AttachPageRows(panel, g, kAddCabinet, "add");
  AttachPageRows(panel, g, kAddEffects, "add");
  AttachMidiActiveIndicator(panel, g);
  AttachPanelEnd(panel, g);
}

}  // namespace halvorn
