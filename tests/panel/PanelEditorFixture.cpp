/*
 * Builds a fixture that runs a copy of Veradon's definition, sized to the test layout, with the
 * test layout in place of the real panel. SetUp makes the host and opens the plug-in. It then
 * swaps in a layout lambda before the VST2 edit-open call builds the editor, and that lambda
 * stores each control pointer in the fixture and in the panel. The helpers feed instrument MIDI
 * through the host, drain what the plug-in sent or automated, and read rendered pixels. TearDown
 * drops the editor before the host.
 */
#include "tests/panel/PanelEditorFixture.h"

#include "panel/MidiMaps.h"
#include "products/veradon/VeradonDefinition.h"
#include "tests/support/ProductHost.h"

namespace paneltest {

namespace {

// Veradon at the test layout's size; the fixture replaces the layout.
const ProductDefinition& TestDefinition() {
  // Built once per process and shared by every test; kVeradon itself stays unchanged, only the
  // copy gets the layout's width and height.
  static const ProductDefinition def = [] {
    ProductDefinition d = kVeradon;
    d.editorWidth = kWidth;
    d.editorHeight = kHeight;
    return d;
  }();
  return def;
}

// The layouts' list style: "Calibri" 12, black, left, middle.
const IText kListText(12.f, COLOR_BLACK, "Calibri", EAlign::Near, EVAlign::Middle);

}  // namespace

void PanelEditorTest::SetUp() {
  host = MakeProductHost(TestDefinition());
  ASSERT_TRUE(host);
  // Veradon's MIDI gate is one flag for the whole process.
  Core().SetMidiActive(true);
  host->Open();
  // The opening's parameter set leaves the monitor queue with no editor to reach.
  host->Tick();
  // Counters start from zero before the edit-open call runs the layout, so each test's counts
  // begin fresh.
  vcfActions = programActions = listScrollActions = monitorScrollActions = 0;
  clickFuncValues.clear();

  // Set after Open and before effEditOpen, so the editor that call builds runs this layout instead
  // of Veradon's; the lambda captures this to fill the fixture's control pointers.
  Plug().mLayoutFunc = [this](IGraphics* g) {
    const ProductDefinition& def = Core().Def();
    g->LoadFont("Roboto-Regular", "Roboto-Regular.ttf");
    g->LoadFont("Calibri", "calibri.ttf");
    g->AttachPanelBackground(IColor(255, 58, 58, 58));
    const IBitmap knob = g->LoadBitmap("knobmixer.png", 91, true);
    const IBitmap toggle = g->LoadBitmap("tt.png", 2);
    const IBitmap oneFrame = g->LoadBitmap("plus.png", 1);
    const IBitmap twoFrames = g->LoadBitmap("main.png", 2);
    const IBitmap fader = g->LoadBitmap("FaderBlack.png", 1);
    const IBitmap handle = g->LoadBitmap("slider.png", 1);

    phaseKnob =
        g->AttachControl(new IBKnobControlMidi(def, 10, 10, knob, kChorusPhase, nullptr, EDirection::Vertical, 4.0));
    fbRKnob = g->AttachControl(new IBKnobControlMidi(def, 40, 10, knob, kDelayFbR, nullptr));
    fbLKnob = g->AttachControl(new IBKnobControlMidi(def, 70, 10, knob, kDelayFbL, nullptr));
    vcfKnob = g->AttachControl(new IBKnobControlMidi(def, 100, 10, knob, kVcfFreq, nullptr));
    // The action only counts calls, so tests can see whether a change reached VCF Freq's action
    // function.
    vcfKnob->SetActionFunction([this](IControl*) { ++vcfActions; });
    bendFader = g->AttachControl(new IBSliderControlMidi(def, 10, 50, 89, kBendRange, fader, BendRangeMidiMap));
    const IVStyle style = DEFAULT_STYLE.WithValueText(DEFAULT_STYLE.valueText.WithSize(0.f)).WithHideCursor(false);
    levelSlider = g->AttachControl(new IVSliderControlMidi(def, IRECT(40, 50, 55, 152), kMixerLevel, "", style, false,
                                                           EDirection::Vertical, false, 8.f, 2.f, nullptr));
    bassSlider = g->AttachControl(new IVSliderControlMidi(def, IRECT(60, 50, 75, 152), kMixerBass, "", style, false,
                                                          EDirection::Vertical, false, 8.f, 2.f, nullptr));
    syncSwitch = g->AttachControl(new IBSwitchControlMidi(def, 90, 50, toggle, kVco2Sync, nullptr));
    bpmCaption = g->AttachControl(new ICaptionControlMidi(def, IRECT(120, 50, 180, 70), kDelayBpmL, nullptr));
    lfoNoteCaption =
        g->AttachControl(new ICaptionControlMidi(def, IRECT(120, 80, 180, 100), kLfoNote, NoteValueMidiMap));
    // The Program caption is a plain ICaptionControl, not a MIDI one; the panel keeps a pointer to
    // it, as it does to the monitor and list below, so panel code can reach these controls.
    programCaption = g->AttachControl(new ICaptionControl(IRECT(120, 110, 180, 130), kParamProgram), kCtrlTagProgram);
    programCaption->SetActionFunction([this](IControl*) { ++programActions; });
    Panel().mProgramCaption = static_cast<ICaptionControl*>(programCaption);

    // Both click-function switches share this lambda, so clickFuncValues holds the values of both
    // in call order.
    auto clickFunc = [this](IControl* c) { clickFuncValues.push_back(c->GetValue()); };
    oneFrameFunc = g->AttachControl(new IBSwitchControlFunc(10, 170, oneFrame, clickFunc));
    twoFrameFunc = g->AttachControl(new IBSwitchControlFunc(40, 170, twoFrames, clickFunc));

    monitor = static_cast<MidiMonitor*>(
        g->AttachControl(new MidiMonitor(kMonitorBounds, kListText), kCtrlTagMidiMonitor, "midiMonitor"));
    Panel().mMidiMonitor = monitor;
    monitorScroll =
        g->AttachControl(new IBSliderControlScroll(kMonitorScrollX, kMonitorScrollY, kMonitorScrollTrack, handle),
                         kCtrlTagMonitorScrollbar);
    monitorScroll->SetActionFunction([this](IControl*) { ++monitorScrollActions; });
    // Both scrollbars start at 1.0, the value the panel tests treat as scrolled to the top.
    monitorScroll->SetValue(1.0);

    list = static_cast<PresetList*>(g->AttachControl(
        new PresetList(kListBounds, Core().Def().presetListRows, kListText), kCtrlTagPresetList, "presetList"));
    Panel().mPresetList = list;
    // Reads the first kBankSize factory names, so the definition must hold at least that many.
    for (int i = 0; i < kBankSize; ++i) list->Add(def.factoryPresetNames[i]);
    listScroll = g->AttachControl(new IBSliderControlScroll(kListScrollX, kListScrollY, kListScrollTrack, handle),
                                  kCtrlTagPresetListScrollbar);
    listScroll->SetActionFunction([this](IControl*) { ++listScrollActions; });
    listScroll->SetValue(1.0);
  };

  // The edit-open call returns 1 when the plug-in built its editor; the headless editor is then
  // wrapped around the host's base.
  ASSERT_EQ(host->Dispatch(vst2::effEditOpen), 1);
  editor = fwk::MakeHeadlessEditor(host->Base());
  ASSERT_TRUE(editor->IsOpen());
  // gtest builds the message only on failure, so front() is read only when Errors() is not empty.
  ASSERT_TRUE(editor->Errors().empty()) << editor->Errors().front();
  // Drains the MIDI and automation that opening produced, so SentToHost and Automated report only
  // what a test causes.
  host->TakeMidi();
  host->TakeAutomation();
}

void PanelEditorTest::TearDown() {
  // The editor goes first because it draws the plug-in that the host owns.
  editor.reset();
  host.reset();
}

void PanelEditorTest::FromInstrument(const std::vector<IMidiMsg>& msgs) {
  // Every message reaches the host before a single editor tick, so the controls see the whole
  // batch (both halves of an NRPN, say) in one tick.
  for (const IMidiMsg& m : msgs) host->Receive(m);
  editor->Tick();
}

std::vector<IMidiMsg> PanelEditorTest::SentToHost() {
  host->Process();
  return host->TakeMidi();
}

std::vector<int> PanelEditorTest::Automated() {
  std::vector<int> out;
  for (const TestHost::Automation& a : host->TakeAutomation()) out.push_back(a.index);
  return out;
}

float PanelEditorTest::ListRowY(int r) const {
  // 17 rows span the list: one header and 16 rows. Row r's centre lies 1.5 rows below the top,
  // past the header and half a row. For r = 0: rowH = 213 / 17 ≈ 12.53, giving 20 + 18.8 ≈ 38.8.
  const float rowH = kListBounds.H() / 17.f;
  return kListBounds.T + rowH * (static_cast<float>(r) + 1.5f);
}

IColor PanelEditorTest::PixelAt(int x, int y) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  // A failed render or a point outside the image gives fully transparent black rather than reading
  // out of range.
  if (!editor->Render(rgba, w, h, true) || x < 0 || y < 0 || x >= w || y >= h) return IColor(0, 0, 0, 0);
  const uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
  // The buffer holds RGBA bytes while IColor takes alpha first, so p[3] leads.
  return IColor(p[3], p[0], p[1], p[2]);
}

}  // namespace paneltest
