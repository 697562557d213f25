#include "products/quobric/QuobricLayout.h"

#include "framework/graphics/IGraphics.h"
#include "panel/PanelLayout.h"
#include "panel/ProductPanel.h"
#include "products/quobric/QuobricPages.h"
#include "products/quobric/QuobricTags.h"
#include "resources/ProductResources.h"

namespace quobric {
namespace {

constexpr FrameRow kFrame[] = {
    {"fwk.png", 1009, 410, kNoTag, "", false},
    {"back.png", 0, 0, kNoTag, "", false},
    {"header.png", 0, 338, kNoTag, "", false},
    {"midiMonBack.png", 969, 0, kCtrlTagMonitorBack, "midiMonitor", false},
    {"panelmain.png", 6, 29, kNoTag, "main", false},
    {"paneladd.png", 6, 29, kNoTag, "add", true},
};

// Every delay-time control: the page switch decides them when "add" is shown.
constexpr int kEndHidden[] = {kCtrlTagDelayBeatsL, kCtrlTagDelayMsL, kCtrlTagDelayBackL,
                              kCtrlTagDelayBeatsR, kCtrlTagDelayMsR, kCtrlTagDelayBackR};

}  // namespace

const PanelValues kQuobricPanel = {
    kFrame,
    std::size(kFrame),
    HeaderValues{
        {166, 4},  // MIDI-active indicator
        "header",  // its group, which nothing shows or hides
        {10, 4},   // "main" page button
        {76, 4},   // "add" page button
        {400, 4},  // monitor toggle
        {322, 4},  // mixer toggle
        {243, 4},  // keyboard toggle
    },
    RightPanelValues{
        {1033, 351},            // clear
        {983, 261, 1165, 336},  // MidiMonitor
        {1179, 260},
        75,                    // monitor scrollbar and its track
        {975, 203},            // recall
        {1054, 203},           // overwrite
        {1133, 203},           // reset
        {983, 97, 1165, 192},  // PresetList
        {1179, 95},
        96,                    // preset scrollbar and its track
        {979, 39, 1084, 58},   // "Preset Bank" caption
        {1118, 37, 1180, 59},  // "Program" caption
        {1180, 36},            // plus
        {1094, 36},            // minus
        {976, 6},              // save
        {1094, 6},             // load
    },
    kEndHidden,
    std::size(kEndHidden),
    QuobricResources,
    LayoutUI,
};

void LayoutUI(ProductPanel& panel, IGraphics& g) {
  using namespace quobric_pages;
  AttachPanelStart(panel, g);
  AttachPageRows(panel, g, kMainPage, "main");
  AttachPageRows(panel, g, kAddPage, "add");
  AttachMidiActiveIndicator(panel, g);
  AttachPanelEnd(panel, g);
}

}  // namespace quobric
