/*
 * Builds the editor the products share. InstallEditor hooks graphics creation and the product's
 * layout function into the core, and the Attach functions add the common pieces. The mixer and
 * keyboard strips are placed below def.editorHeight and the monitor panel to the right of
 * def.editorWidth, so they show only when ViewToggleAction grows the window. Fixed controls come
 * from tables: kMixerRows for the mixer strip and kToggleRows for the view toggles.
 * AttachPanelEnd's order matters, because later steps look up, replay or hide controls that
 * earlier steps attached.
 */
#include "panel/PanelLayout.h"

#include "framework/graphics/IControls.h"
#include "framework/graphics/IGraphics.h"
#include "framework/headless/HeadlessEditor.h"
#include "panel/MidiControls.h"
#include "panel/MidiMonitor.h"
#include "panel/PanelActions.h"
#include "panel/PresetFileActions.h"
#include "panel/PresetList.h"

namespace {

constexpr IColor kBackgroundColor(255, 58, 58, 58);
// The keyboard takes 85% of the strip's width; the rest holds the octave caption and the
// all-notes-off button.
constexpr float kKeyboardShare = 0.85f;  // of the keyboard strip's width
// The on-screen keys cover notes 36 to 91.
constexpr int kKeyboardLowNote = 36;
constexpr int kKeyboardHighNote = 91;
constexpr int kMixerKnobFrames = 91;
constexpr int kEditorFrameRate = 60;  // frames per second
constexpr float kEditorScale = 1.f;

IRECT Rect(const PanelRect& r) { return IRECT(r.l, r.t, r.r, r.b); }

// The product's values; every product with an editor has them.
const PanelValues& Values(const ProductPanel& panel) { return panel.Values(); }

// --- Mixer strip: offsets from the strip's corner (x0, editor height) ---------------

enum class MixerKind : unsigned char { Back, Knob, Slider, Link };

// One mixer-strip control. Offsets are added to the strip's corner (x0, editor height); for
// sliders, dr and db are the right and bottom edges of the bounds.
struct MixerRow {
  MixerKind kind;
  int param;
  float dx, dy;  // top-left corner, or bounds left/top
  float dr, db;  // sliders: bounds right/bottom
  int tag;
  int mirrorTo;  // LinkMirrorAction partner, or kNoTag
};

constexpr MixerRow Knob(int param, float dx, float dy, int tag = kNoTag, int mirrorTo = kNoTag) {
  return MixerRow{MixerKind::Knob, param, dx, dy, 0.f, 0.f, tag, mirrorTo};
}
constexpr MixerRow Slider(int param, float dx, int tag = kNoTag, int mirrorTo = kNoTag) {
  // Every slider spans 24 to 126 below the strip's top and is 15 wide: Slider(27, 147) has bounds
  // from x0 + 147 to x0 + 162.
  return MixerRow{MixerKind::Slider, param, dx, 24.f, dx + 15.f, 126.f, tag, mirrorTo};
}

// Rows are attached in this order, so the background goes first and sits beneath the rest. The
// left and right input gain, bass, treble and level controls name each other as mirror partners;
// the pans have none, because the link switch sets and locks them instead.
constexpr MixerRow kMixerRows[] = {
    {MixerKind::Back, kNoParameter, 0.f, 0.f, 0.f, 0.f, kNoTag, kNoTag},
    Knob(23, 24, 38),  // Mixer Saturation
    Knob(24, 24, 93),  // Mixer Bass
    Knob(25, 94, 93),  // Mixer Treble
    Knob(26, 94, 38),  // Mixer Balance
    Slider(27, 147),   // Mixer Level
    Knob(28, 252, 38, kCtrlTagGainInL, kCtrlTagGainInR),
    Knob(29, 252, 93, kCtrlTagBassInL, kCtrlTagBassInR),
    Knob(30, 322, 93, kCtrlTagTrebleInL, kCtrlTagTrebleInR),
    Knob(31, 322, 38, kCtrlTagPanInL),
    Slider(32, 374, kCtrlTagLevelInL, kCtrlTagLevelInR),
    Knob(33, 477, 38, kCtrlTagGainInR, kCtrlTagGainInL),
    Knob(34, 478, 93, kCtrlTagBassInR, kCtrlTagBassInL),
    Knob(35, 548, 93, kCtrlTagTrebleInR, kCtrlTagTrebleInL),
    Knob(36, 547, 38, kCtrlTagPanInR),
    Slider(37, 600, kCtrlTagLevelInR, kCtrlTagLevelInL),
    {MixerKind::Link, kParamMixerLink, 413.f, 5.f, 0.f, 0.f, kCtrlTagMixerLink, kNoTag},
};

IVStyle MixerSliderStyle() {
  // A value-text size of 0 shows no number on the slider.
  return DEFAULT_STYLE.WithValueText(DEFAULT_STYLE.valueText.WithSize(0.f)).WithHideCursor(false);
}

IControl* MakeMixerControl(ProductPanel& panel, IGraphics& g, const MixerRow& row, float x0, float s) {
  const float x = x0 + row.dx;
  const float y = s + row.dy;
  switch (row.kind) {
    case MixerKind::Back:
      return new IBitmapControl(x, y, g.LoadBitmap("mixerback.png"));
    case MixerKind::Knob:
      // Mixer knobs and sliders get no incoming-value map.
      return new IBKnobControlMidi(panel.Def(), x, y, g.LoadBitmap("knobmixer.png", kMixerKnobFrames, true), row.param,
                                   nullptr, EDirection::Vertical, kDefaultGearing);
    case MixerKind::Slider:
      return new IVSliderControlMidi(panel.Def(), IRECT(x, y, x0 + row.dr, s + row.db), row.param, "",
                                     MixerSliderStyle(), false, EDirection::Vertical, false, 8.f, 2.f, nullptr);
    case MixerKind::Link: {
      auto* link = new IBSwitchControlMidi(panel.Def(), x, y, g.LoadBitmap("link.png", 2), row.param, nullptr);
      // Only the link switch gets its action here; AttachMixerStrip adds mirror actions to rows
      // with a partner.
      link->SetActionFunction(MixerLinkAction(panel));
      return link;
    }
  }
  return nullptr;
}

// --- View toggles, in the order of attachment ----------------------------------------

struct ToggleRow {
  const char* bitmap;
  // A pointer to the HeaderValues member that holds this toggle's position.
  PanelPoint HeaderValues::*at;
  int tag;
};

constexpr ToggleRow kToggleRows[] = {
    {"midiMonitor.png", &HeaderValues::monitorToggle, kCtrlTagMonitorToggle},
    {"mixer.png", &HeaderValues::mixerToggle, kCtrlTagMixerToggle},
    {"keyb.png", &HeaderValues::keyboardToggle, kCtrlTagKeyboardToggle},
};

IControl* Button(IGraphics& g, const PanelPoint& at, const char* bitmap, IActionFunction action) {
  return new IBButtonControl(at.x, at.y, g.LoadBitmap(bitmap), std::move(action));
}

IControl* Scrollbar(IGraphics& g, const PanelPoint& at, float track) {
  return new IBSliderControlScroll(at.x, at.y, track, g.LoadBitmap("slider.png"));
}

// The scrollbar gets its action and starts at the top (1), found by its tag.
void StartScrollbar(IGraphics& g, int tag, IActionFunction action) {
  // SetValue does not run the new action. A value of 1 puts the bar at the top: row 0 of the
  // preset list, or the newest rows of the monitor.
  if (IControl* bar = g.GetControlWithTag(tag)) {
    bar->SetActionFunction(std::move(action));
    bar->SetValue(1.0);
  }
}

}  // namespace

// --- Editor -------------------------------------------------------------------

IGraphics* CreateGraphics(ProductPanel& panel) {
  const ProductDefinition& def = panel.Def();
  // The graphics start at the base size, without the monitor panel or a strip.
  return MakeGraphics(panel.Core(), def.editorWidth, def.editorHeight, kEditorFrameRate, kEditorScale);
}

void InstallEditor(ProductPanel& panel) {
  ProductCore& plug = panel.Core();
  const PanelValues& values = panel.Values();
  // The core keeps a pointer to the values' resources, so the values must outlive the core's use
  // of them.
  plug.SetResources(&values.resources());
  plug.mMakeGraphicsFunc = [&panel] { return CreateGraphics(panel); };
  // The product's layout function is copied into the closure, which skips the layout when no
  // graphics exist.
  plug.mLayoutFunc = [&panel, layout = values.layout](IGraphics* g) {
    if (g) layout(panel, *g);
  };
  // The command-line host drives the editor of a loaded binary through this.
  plug.mMakeEditorDriverFunc = [&plug]() -> std::unique_ptr<IEditorDriver> { return fwk::MakeHeadlessEditor(plug); };
}

// --- Text styles ----------------------------------------------------------------

IText HeaderCaptionText() { return IText(12.f, COLOR_WHITE, "Calibrib"); }
IText StripCaptionText() { return IText(10.f, COLOR_WHITE, "Calibrib"); }
IText StripLabelText() { return IText(14.f, COLOR_WHITE, "Calibrib"); }
// List rows are left-aligned and centred vertically.
IText ListText() { return IText(12.f, COLOR_BLACK, "Calibri", EAlign::Near, EVAlign::Middle); }

// --- Pieces -------------------------------------------------------------------

void LoadPanelFonts(IGraphics& g) {
  // The fonts are loaded before any control that names them is attached.
  g.LoadFont(kDefaultFontID, "Roboto-Regular.ttf");
  g.LoadFont("Calibrib", "calibrib.ttf");
  g.LoadFont("Calibri", "calibri.ttf");
}

void AttachBackground(ProductPanel& panel, IGraphics& g) {
  const ProductDefinition& def = panel.Def();
  // The background covers the widest and tallest view, so resizing never uncovers any area without
  // it.
  const IRECT largest(0.f, 0.f, static_cast<float>(ViewWidth(def, true)), static_cast<float>(ViewHeight(def, true)));
  g.AttachControl(new IPanelControl(largest, kBackgroundColor), kNoTag, "");
}

void AttachFrame(ProductPanel& panel, IGraphics& g) {
  const PanelValues& v = Values(panel);
  for (std::size_t i = 0; i < v.frameRows; ++i) {
    const FrameRow& row = v.frame[i];
    IControl* c = g.AttachControl(new IBitmapControl(row.x, row.y, g.LoadBitmap(row.bitmap)), row.tag, row.group);
    // Frame rows marked hiddenAtOnce are attached but start hidden.
    if (row.hiddenAtOnce) c->Hide(true);
  }
}

void AttachPageRows(ProductPanel& panel, IGraphics& g, const LayoutRow* rows, std::size_t count, const char* group) {
  // Plain caption rows share the product's caption background colour.
  const IColor captionBackground = ArgbColor(panel.Def().captionBackground);
  for (std::size_t i = 0; i < count; ++i) {
    const LayoutRow& row = rows[i];
    const IRECT bounds(row.x, row.y, row.r, row.b);
    IControl* c = nullptr;
    switch (row.kind) {
      case RowKind::Switch:
        c = new IBSwitchControlMidi(panel.Def(), row.x, row.y, g.LoadBitmap(row.bitmap, row.frames, row.horizontal),
                                    row.param, row.map);
        break;
      case RowKind::Fader:
        c = new IBSliderControlMidi(panel.Def(), row.x, row.y, row.track, row.param, g.LoadBitmap(row.bitmap), row.map,
                                    EDirection::Vertical);
        break;
      case RowKind::Knob:
        c = new IBKnobControlMidi(panel.Def(), row.x, row.y, g.LoadBitmap(row.bitmap, row.frames, row.horizontal),
                                  row.param, row.map, EDirection::Vertical, row.gearing);
        break;
      case RowKind::CaptionMidi:
        c = new ICaptionControlMidi(panel.Def(), bounds, row.param, row.map);
        break;
      case RowKind::Caption:
        c = new ICaptionControl(bounds, row.param, DEFAULT_TEXT, captionBackground);
        break;
      case RowKind::Bitmap:
        c = new IBitmapControl(row.x, row.y, g.LoadBitmap(row.bitmap, row.frames, row.horizontal));
        break;
      case RowKind::Drawbar:
        c = new IBDrawbarControlMidi(panel.Def(), row.x, row.y, g.LoadBitmap(row.bitmap, row.frames, row.horizontal),
                                     row.param, EDirection::Vertical, row.gearing, row.map);
        break;
    }
    // A row whose kind matches no case leaves c null and is skipped.
    if (c) g.AttachControl(c, row.tag, group);
  }
}

void AttachMidiActiveIndicator(ProductPanel& panel, IGraphics& g) {
  const HeaderValues& h = Values(panel).header;
  g.AttachControl(new IBitmapControl(h.midiActive.x, h.midiActive.y, g.LoadBitmap("midiactive.png", 2)),
                  kCtrlTagMidiActive, h.midiActiveGroup);
  // The indicator starts on its second frame, value 1.
  if (IControl* indicator = g.GetControlWithTag(kCtrlTagMidiActive)) indicator->SetValue(1.0);
}

void AttachPageButtons(ProductPanel& panel, IGraphics& g) {
  const HeaderValues& h = Values(panel).header;
  const ProductDefinition& def = panel.Def();
  IControl* main = g.AttachControl(
      new IBSwitchControlFunc(h.pageMain.x, h.pageMain.y, g.LoadBitmap("main.png", 2), PageSwitchAction(panel)),
      def.pageMainTag, "");
  // The main page starts selected; both buttons share PageSwitchAction.
  main->SetValue(1.0);
  g.AttachControl(
      new IBSwitchControlFunc(h.pageAdd.x, h.pageAdd.y, g.LoadBitmap("add.png", 2), PageSwitchAction(panel)),
      def.pageAddTag, "");
}

void AttachMixerStrip(ProductPanel& panel, IGraphics& g) {
  const ProductDefinition& def = panel.Def();
  const float s = static_cast<float>(def.editorHeight);
  const IBitmap back = g.LoadBitmap("mixerback.png");
  // The strip is centred on the editor width and truncated to a whole pixel: an 800-wide editor
  // and a 700-wide background give x0 = 400 - 350 = 50.
  const float x0 = static_cast<float>(static_cast<int>(def.editorWidth / 2.0 - back.W() / 2.0));
  for (const MixerRow& row : kMixerRows) {
    IControl* c = MakeMixerControl(panel, g, row, x0, s);
    // Only rows with a partner replace their action; the link row keeps MixerLinkAction.
    if (row.mirrorTo != kNoTag) c->SetActionFunction(LinkMirrorAction(panel, row.mirrorTo));
    g.AttachControl(c, row.tag, "Mixer");
  }
}

void AttachKeyboardStrip(ProductPanel& panel, IGraphics& g) {
  const ProductDefinition& def = panel.Def();
  const float s = static_cast<float>(def.editorHeight);
  const float w = static_cast<float>(def.editorWidth);
  const float bottom = s + static_cast<float>(kBottomStripHeight);
  const IRECT keys(0.f, s, kKeyboardShare * w, bottom);
  auto* keyboard = new IVKeyboardControl(keys, kKeyboardLowNote, kKeyboardHighNote);
  g.AttachControl(keyboard, kCtrlTagKeyboard, "keyboard");
  panel.mKeyboard = keyboard;

  const IRECT rest(keys.W(), s, w, bottom);
  // The octave caption, its label and the all-notes-off button are centred on the middle of the
  // area to the right of the keyboard.
  const float m = rest.MW();
  g.AttachControl(new ICaptionControl(IRECT(m - 20.f, s + 50.f, m + 20.f, s + 70.f), kParamKeybOct, StripCaptionText(),
                                      COLOR_BLACK),
                  kNoTag, "keyboard");
  g.AttachControl(
      new ITextControl(IRECT(m - 25.f, s + 10.f, m + 25.f, s + 50.f), "Octave", StripLabelText(), COLOR_TRANSPARENT),
      kNoTag, "keyboard");
  const IBitmap notesOff = g.LoadBitmap("allnotesoff.png");
  g.AttachControl(
      new IBButtonControl(m - static_cast<float>(notesOff.W()) / 2.f, s + 90.f, notesOff, AllNotesOffAction(panel)),
      kNoTag, "keyboard");
}

void AttachViewToggles(ProductPanel& panel, IGraphics& g) {
  const HeaderValues& h = Values(panel).header;
  for (const ToggleRow& row : kToggleRows) {
    const PanelPoint& at = h.*row.at;
    auto* toggle = new IBSwitchControl(at.x, at.y, g.LoadBitmap(row.bitmap, 2));
    toggle->SetActionFunction(ViewToggleAction(panel));
    g.AttachControl(toggle, row.tag, "");
  }
  IControl* mixer = g.GetControlWithTag(kCtrlTagMixerToggle);
  IControl* monitor = g.GetControlWithTag(kCtrlTagMonitorToggle);
  IControl* keyboard = g.GetControlWithTag(kCtrlTagKeyboardToggle);
  // All three toggles were attached just above. Their values are restored from the panel's saved
  // flags before the actions replay.
  mixer->SetValue(panel.mShowMixer);
  monitor->SetValue(panel.mShowMonitor);
  keyboard->SetValue(panel.mShowKeyboard);
  const IActionFunction restore = ViewToggleAction(panel);
  // Each strip's action runs only if that strip was shown. The monitor's action always runs, so
  // the window is sized from the restored flags even when no strip is shown.
  if (panel.mShowMixer == 1) restore(mixer);
  if (panel.mShowKeyboard == 1) restore(keyboard);
  restore(monitor);
}

void AttachRightPanel(ProductPanel& panel, IGraphics& g) {
  const RightPanelValues& r = Values(panel).right;
  g.AttachControl(Button(g, r.clear, "clear.png", ClearMonitorAction(panel)), kCtrlTagClearMonitor, "midiMonitor");
  // The panel keeps this pointer for MonitorScrollAction and ClearMonitorAction.
  auto* monitor = new MidiMonitor(Rect(r.monitor), ListText());
  g.AttachControl(monitor, kCtrlTagMidiMonitor, "midiMonitor");
  panel.mMidiMonitor = monitor;
  g.AttachControl(Scrollbar(g, r.monitorScroll, r.monitorScrollTrack), kCtrlTagMonitorScroll, "");
  // The scrollbar must be attached before StartScrollbar can find it by its tag.
  StartScrollbar(g, kCtrlTagMonitorScroll, MonitorScrollAction(panel));

  g.AttachControl(Button(g, r.recall, "recall.png", RecallPresetAction(panel)), kNoTag, "midiMonitor");
  g.AttachControl(Button(g, r.overwrite, "overwrite.png", OverwritePresetAction(panel)), kNoTag, "midiMonitor");
  g.AttachControl(Button(g, r.reset, "reset.png", ResetPresetAction(panel)), kNoTag, "midiMonitor");

  auto* list = new PresetList(Rect(r.presetList), panel.Def().presetListRows, ListText());
  g.AttachControl(list, kCtrlTagPresetList, "presetList");
  panel.mPresetList = list;
  // The list starts with the factory names, and mListedBank records that bank for
  // PresetBankAction.
  for (int i = 0; i < kBankSize; ++i) list->Add(panel.Def().factoryPresetNames[i]);
  panel.mListedBank = 0;
  g.AttachControl(Scrollbar(g, r.presetScroll, r.presetScrollTrack), kCtrlTagPresetScroll, "");
  StartScrollbar(g, kCtrlTagPresetScroll, PresetScrollAction(panel));

  auto* bank = new ICaptionControl(Rect(r.presetBank), kParamPresetBank, HeaderCaptionText(), COLOR_BLACK);
  bank->SetActionFunction(PresetBankAction(panel));
  g.AttachControl(bank, kCtrlTagPresetBank, "presetList");
  auto* program = new ICaptionControl(Rect(r.program), kParamProgram, HeaderCaptionText(), COLOR_BLACK);
  program->SetActionFunction(ProgramCaptionAction(panel));
  g.AttachControl(program, kCtrlTagProgram, "");
  // The panel keeps this pointer for the program step buttons.
  panel.mProgramCaption = program;
  g.AttachControl(Button(g, r.plus, "plus.png", NextProgramAction(panel)), kNoTag, "");
  g.AttachControl(Button(g, r.minus, "minus.png", PreviousProgramAction(panel)), kNoTag, "");

  g.AttachControl(Button(g, r.save, "save.png", [&panel](IControl*) { SavePresetFile(panel); }), kCtrlTagSavePreset,
                  "midiMonitor");
  g.AttachControl(Button(g, r.load, "load.png", [&panel](IControl*) { LoadPresetFile(panel); }), kCtrlTagLoadPreset,
                  "midiMonitor");
}

void HideAtEndOfLayout(ProductPanel& panel, IGraphics& g) {
  // Without an open editor on the panel, nothing is hidden.
  if (!panel.GetUI()) return;
  // The add page starts hidden, matching the main page button that starts on; then the product's
  // own end-hidden tags are hidden.
  g.ForControlInGroup("add", HideControl);
  const PanelValues& v = Values(panel);
  for (std::size_t i = 0; i < v.endHiddenTagCount; ++i)
    if (IControl* c = g.GetControlWithTag(v.endHiddenTags[i])) c->Hide(true);
}

void AttachPanelStart(ProductPanel& panel, IGraphics& g) {
  LoadPanelFonts(g);
  AttachBackground(panel, g);
  // The background goes first, so it is drawn beneath every later control.
  AttachFrame(panel, g);
}

void AttachPanelEnd(ProductPanel& panel, IGraphics& g) {
  AttachPageButtons(panel, g);
  AttachMixerStrip(panel, g);
  AttachKeyboardStrip(panel, g);
  // The view toggles come after both strips, because replaying their actions shows and hides the
  // "Mixer" and "keyboard" groups. HideAtEndOfLayout runs last, so its hiding covers everything
  // attached before it.
  AttachViewToggles(panel, g);
  AttachRightPanel(panel, g);
  HideAtEndOfLayout(panel, g);
}
