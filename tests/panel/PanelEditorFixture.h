#pragma once
// A product plug-in with Veradon's definition (parameters, MIDI map, bank
// select, factory names, panel values) whose editor runs a small test layout
// instead of Veradon's panel: a few MIDI-following controls, the Program caption, the
// preset list and the MIDI monitor with their scrollbars. The fixture opens
// it in the in-process host through the VST2 editor call and drives it with
// the headless editor.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "core/ProductCore.h"
#include "framework/graphics/IControls.h"
#include "framework/graphics/IGraphics.h"
#include "framework/headless/HeadlessEditor.h"
#include "framework/vst2/IPlugVST2.h"
#include "panel/MidiControls.h"
#include "panel/MidiMonitor.h"
#include "panel/PresetList.h"
#include "panel/ProductPanel.h"
#include "tests/support/TestHost.h"

namespace paneltest {

constexpr int kWidth = 480;
constexpr int kHeight = 360;

// Veradon's parameters the layout binds.
enum EVeradonParams {
  kChorusPhase = 0,  // NRPN 72, int 0..180
  kDelayBpmL = 7,    // NRPN 82, 19 note values
  kDelayFbL = 9,     // CC 119
  kDelayFbR = 12,    // kind CC, no number
  kMixerBass = 24,   // NRPN 2
  kMixerLevel = 27,  // CC 7
  kVcfFreq = 67,     // CC 74
  kVco2Sync = 62,    // CC 25, two values
  kBendRange = 101,  // CC 97, int 0..24
  kLfoNote = 113,    // CC 96, 19 note values
};

// Where the layout puts things (panel coordinates).
inline const IRECT kListBounds(250, 20, 435, 233);      // 16 rows of 12.53 px under a header
inline const IRECT kMonitorBounds(250, 260, 435, 335);  // header 12.5 px, rows 12.5 px
constexpr float kListScrollX = 444, kListScrollY = 18, kListScrollTrack = 214;
constexpr float kMonitorScrollX = 444, kMonitorScrollY = 259, kMonitorScrollTrack = 75;

// Members are public so that table-driven tests can name controls by member pointer.
class PanelEditorTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  ProductCore& Plug() const { return host->Plug<ProductCore>(); }
  ProductCore& Core() const { return Plug(); }
  ProductPanel& Panel() const { return PanelOf(Plug()); }
  IGraphics& G() const { return *editor->Graphics(); }
  IControl* Tagged(int tag) const { return G().GetControlWithTag(tag); }
  double Param(int idx) const { return Plug().GetParam(idx)->GetNormalized(); }
  double Plain(int idx) const { return Plug().GetParam(idx)->Value(); }

  // The instrument sends these; the next timer tick hands them to the controls.
  void FromInstrument(const std::vector<IMidiMsg>& msgs);
  // What the plug-in sent the host since the last call (a block is processed first).
  std::vector<IMidiMsg> SentToHost();
  // Parameter indices the host was told about since the last call.
  std::vector<int> Automated();
  // Centre of visible row r of the preset list.
  float ListRowY(int r) const;
  float ListX() const { return kListBounds.MW(); }
  // Renders the panel and returns the pixel at (x, y).
  IColor PixelAt(int x, int y);

  std::unique_ptr<TestHost> host;
  std::unique_ptr<fwk::IHeadlessEditor> editor;

  // Controls of the layout.
  IControl* phaseKnob = nullptr;       // IBKnobControlMidi, Chorus Phase
  IControl* fbRKnob = nullptr;         // IBKnobControlMidi, Delay FB R
  IControl* fbLKnob = nullptr;         // IBKnobControlMidi, Delay FB L
  IControl* vcfKnob = nullptr;         // IBKnobControlMidi, VCF Freq, counts its actions
  IControl* bendFader = nullptr;       // IBSliderControlMidi, Bend Range, bend-range map
  IControl* levelSlider = nullptr;     // IVSliderControlMidi, Mixer Level
  IControl* bassSlider = nullptr;      // IVSliderControlMidi, Mixer Bass
  IControl* syncSwitch = nullptr;      // IBSwitchControlMidi, VCO2 Sync
  IControl* bpmCaption = nullptr;      // ICaptionControlMidi, Delaytime L BPM
  IControl* lfoNoteCaption = nullptr;  // ICaptionControlMidi, LFO Note, note-value map
  IControl* programCaption = nullptr;  // ICaptionControl, Program, tag kCtrlTagProgram
  IControl* oneFrameFunc = nullptr;    // IBSwitchControlFunc, one frame
  IControl* twoFrameFunc = nullptr;    // IBSwitchControlFunc, two frames
  PresetList* list = nullptr;
  MidiMonitor* monitor = nullptr;
  IControl* listScroll = nullptr;
  IControl* monitorScroll = nullptr;

  int vcfActions = 0;
  int programActions = 0;
  int listScrollActions = 0;
  int monitorScrollActions = 0;
  std::vector<double> clickFuncValues;  // what the click functions saw
};

inline IMidiMsg Own(uint8_t status, uint8_t d1, uint8_t d2) { return IMidiMsg(kOwnMsgOffset, status, d1, d2); }
inline IMidiMsg In(uint8_t status, uint8_t d1, uint8_t d2) { return IMidiMsg(0, status, d1, d2); }

}  // namespace paneltest

// Messages compare by their bytes (found from std algorithms too); the host
// records its own delta frames.
inline bool operator==(const IMidiMsg& a, const IMidiMsg& b) { return a.SameBytes(b); }
inline std::ostream& operator<<(std::ostream& os, const IMidiMsg& m) {
  return os << "{" << m.mOffset << ", " << std::hex << int(m.mStatus) << std::dec << " " << int(m.mData1) << " "
            << int(m.mData2) << "}";
}
