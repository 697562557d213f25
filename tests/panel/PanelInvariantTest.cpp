// What holds for every product's panel, checked on each product that has one:
// the shared tags, the parameters the controls are bound to and which of them
// follow MIDI, the bitmaps against the product's artwork tables, the controls
// hidden at the end of the layout, the four window sizes; the editor through
// the host's calls at the product's size, what every opening shows, the
// remembered view, the MIDI-active indicator on both pages and with every
// strip, and the MIDI-following captions on the product's caption colour.
#include <cstring>
#include <map>
#include <set>

#include "framework/graphics/IControls.h"
#include "panel/MidiControls.h"
#include "resources/artwork/Artwork.h"
#include "tests/panel/ProductPanelFixture.h"
#include "tests/support/MidiHelpers.h"

namespace paneltest {
namespace {

using PanelInvariants = EveryPanelTest;

// The tags every panel carries once (5 is the state-name message, no control).
constexpr int kSharedTags[] = {
    kCtrlTagKeyboard,     kCtrlTagKeyboardButton, kCtrlTagMonitorButton,    kCtrlTagMonitorBack,
    kCtrlTagClearMonitor, kCtrlTagDelayMsL,       kCtrlTagDelayMsR,         kCtrlTagDelayBeatsL,
    kCtrlTagDelayBeatsR,  kCtrlTagSavePreset,     kCtrlTagLoadPreset,       kCtrlTagProgram,
    kCtrlTagMidiMonitor,  kCtrlTagPresetList,     kCtrlTagMonitorScrollbar, kCtrlTagPresetListScrollbar,
    kCtrlTagMixerButton,  kCtrlTagMixerLink,      kCtrlTagGainInR,          kCtrlTagBassInR,
    kCtrlTagTrebleInR,    kCtrlTagLevelInR,       kCtrlTagPanInL,           kCtrlTagPanInR,
    kCtrlTagGainInL,      kCtrlTagBassInL,        kCtrlTagTrebleInL,        kCtrlTagLevelInL,
    kCtrlTagMidiActive,   kCtrlTagPresetBank,
};

// Counts tags over all controls, so a shared tag that is missing (count 0) and one that is
// duplicated both fail; the page-button tags come from each product's definition.
TEST_P(PanelInvariants, EverySharedTagExistsExactlyOnce) {
  std::map<int, int> count;
  for (int i = 0; i < G().NControls(); ++i) ++count[G().GetControl(i)->GetTag()];
  for (int tag : kSharedTags) EXPECT_EQ(count[tag], 1) << "tag " << tag;
  EXPECT_EQ(count[Def().pageMainTag], 1) << "main page button";
  EXPECT_EQ(count[Def().pageAddTag], 1) << "add page button";
}

// What the instrument sends for parameter p at `data`: its control change, or
// its NRPN.
std::vector<IMidiMsg> FromInstrumentFor(const ProductDefinition& def, int p, int data) {
  // Status 0xB0 is a control change on channel 1; NrpnOf expands an NRPN number into several such
  // messages built by this lambda.
  const auto cc = [](int number, int value) { return In(0xB0, uint8_t(number), uint8_t(value)); };
  if (def.midiCCKind[p] == kMidiKindNrpn) return NrpnOf(def.midiCCNumber[p], data, cc);
  return {cc(def.midiCCNumber[p], data)};
}

// Collects every parameter bound to a control. Each one with a MIDI number gets data 0, then 127,
// and its normalised value must rise. Parameters without a number are recorded first and must end
// unchanged after all those messages.
TEST_P(PanelInvariants, ControlsFollowMidiExactlyWhenTheirParameterHasANumber) {
  std::set<int> bound;
  for (int i = 0; i < G().NControls(); ++i) {
    const int p = G().GetControl(i)->GetParamIdx();
    if (p == kNoParameter) continue;
    // The range check comes before the definition's tables are indexed with p.
    ASSERT_TRUE(p >= 0 && p < Def().numParams) << "control " << i << " is bound to parameter " << p;
    bound.insert(p);
  }
  // Taken before any message is sent, so a move caused by any later message shows up.
  std::map<int, double> numberless;
  for (int p : bound)
    if (Def().midiCCNumber[p] < 0) numberless[p] = Norm(p);

  for (int p : bound) {
    if (Def().midiCCNumber[p] < 0) continue;
    FromInstrument(FromInstrumentFor(Def(), p, 0));
    const double low = Norm(p);
    FromInstrument(FromInstrumentFor(Def(), p, 127));
    // With a parameter bound to several controls, one entry in the set sends once for all of them.
    EXPECT_GT(Norm(p), low) << Def().params[p].name << ": its controls do not follow its messages";
  }
  for (const auto& [p, before] : numberless)
    EXPECT_EQ(Norm(p), before) << Def().params[p].name << " has no MIDI number, yet MIDI moved it";
}

// The artwork table's entry for a bitmap of this product, or null.
const fwk::art::Bitmap* ArtFor(const ProductDefinition& def, const std::string& file) {
  // Artwork tables are looked up by the lower-cased plug-in name.
  std::string name = def.pluginName;
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const fwk::art::Product* product = fwk::art::FindProduct(name.c_str());
  if (!product) return nullptr;
  const fwk::art::Bitmap* found = nullptr;
  fwk::art::ForEachBitmap(*product, [&](const fwk::art::Bitmap& b, const fwk::art::Product&) {
    // The !found guard keeps the first entry whose file matches, even if another product's table
    // names the same file later.
    if (!found && file == b.file) found = &b;
  });
  return found;
}

TEST_P(PanelInvariants, EveryBitmapLoadsWithTheFramesAndSizeOfItsArtwork) {
  EXPECT_TRUE(editor->Errors().empty()) << editor->Errors().front();
  for (int i = 0; i < G().NControls(); ++i) {
    // Only bitmap controls pass the cast; each must have loaded and must match its table entry's
    // frame count and frame size.
    const auto* b = dynamic_cast<const IBitmapBase*>(G().GetControl(i));
    if (!b) continue;
    const IBitmap& bitmap = b->GetBitmap();
    const std::string file = bitmap.GetResourceName();
    ASSERT_TRUE(bitmap.IsValid()) << "control " << i << ": bitmap \"" << file << "\" did not load";
    const fwk::art::Bitmap* art = ArtFor(Def(), file);
    ASSERT_NE(art, nullptr) << file << " is not in the product's artwork tables";
    EXPECT_EQ(bitmap.N(), art->frames) << file;
    EXPECT_EQ(bitmap.FW(), art->frameW) << file;
    EXPECT_EQ(bitmap.FH(), art->frameH) << file;
  }
}

TEST_P(PanelInvariants, TheTagsHiddenAtTheEndOfTheLayoutExistAndAreHidden) {
  const PanelValues& v = Values();
  // Walks only the first endHiddenTagCount entries of the product's list.
  for (std::size_t i = 0; i < v.endHiddenTagCount; ++i) {
    const int tag = v.endHiddenTags[i];
    ASSERT_NE(Tagged(tag), nullptr) << "tag " << tag;
    EXPECT_TRUE(Tagged(tag)->IsHidden()) << "tag " << tag;
  }
}

TEST_P(PanelInvariants, TheFourWindowSizesFollowTheViewToggles) {
  // Expected sizes: base w×h; the monitor adds kMonitorPanelWidth; the mixer or keyboard strip
  // adds kBottomStripHeight. Switching from mixer to keyboard keeps the size, and each strip and
  // the monitor give their space back when toggled off.
  const int w = Def().editorWidth, h = Def().editorHeight;
  const int wide = w + kMonitorPanelWidth, tall = h + kBottomStripHeight;
  auto size = [this] { return std::make_pair(G().Width(), G().Height()); };
  EXPECT_EQ(size(), std::make_pair(w, h));
  Click(MonitorToggle());
  EXPECT_EQ(size(), std::make_pair(wide, h));
  Click(MixerToggle());
  EXPECT_EQ(size(), std::make_pair(wide, tall));
  Click(KeyboardToggle());
  EXPECT_EQ(size(), std::make_pair(wide, tall)) << "the keyboard takes the mixer's place";
  Click(MonitorToggle());
  EXPECT_EQ(size(), std::make_pair(w, tall));
  Click(KeyboardToggle());
  EXPECT_EQ(size(), std::make_pair(w, h));
}

TEST_P(PanelInvariants, TheEditorOpensThroughTheHostsCallsAtTheBaseSize) {
  EXPECT_TRUE(host->Effect()->flags & vst2::kFlagHasEditor);
  vst2::Rect* rect = nullptr;
  // effEditGetRect fills a pointer to the plug-in's rect; its size must match the definition
  // before any view toggle.
  ASSERT_EQ(host->Dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
  EXPECT_EQ(rect->right - rect->left, Def().editorWidth);
  EXPECT_EQ(rect->bottom - rect->top, Def().editorHeight);
  EXPECT_EQ(G().Width(), Def().editorWidth);
  EXPECT_EQ(G().Height(), Def().editorHeight);
  EXPECT_EQ(G().FPS(), 60);
  EXPECT_EQ(G().GetDrawScale(), 1.f);
  // The resize limits are half and twice the base size.
  EXPECT_EQ(G().MinWidth(), Def().editorWidth / 2);
  EXPECT_EQ(G().MinHeight(), Def().editorHeight / 2);
  EXPECT_EQ(G().MaxWidth(), 2 * Def().editorWidth);
  EXPECT_EQ(G().MaxHeight(), 2 * Def().editorHeight);
  EXPECT_TRUE(editor->Errors().empty()) << editor->Errors().front() << ": every bitmap and font is embedded";
  EXPECT_EQ(static_cast<IControl*>(Panel().mMidiMonitor), Tagged(kCtrlTagMidiMonitor));
  EXPECT_EQ(static_cast<IControl*>(Panel().mPresetList), Tagged(kCtrlTagPresetList));
  EXPECT_EQ(static_cast<IControl*>(Panel().mKeyboard), Tagged(kCtrlTagKeyboard));
  EXPECT_EQ(static_cast<IControl*>(Panel().mProgramCaption), Tagged(kCtrlTagProgram));
  EXPECT_EQ(List().mVisibleRows, Def().presetListRows);
  EXPECT_EQ(Tagged(5), nullptr) << "5 tags the state-name message, no control";

  // Closing must clear every panel pointer into the editor's controls, and reopening must come
  // back at the base size.
  CloseEditor();
  EXPECT_EQ(Plug().GetUI(), nullptr);
  for (auto* p : {static_cast<void*>(Panel().mPresetList), static_cast<void*>(Panel().mMidiMonitor),
                  static_cast<void*>(Panel().mKeyboard), static_cast<void*>(Panel().mProgramCaption)})
    EXPECT_EQ(p, nullptr) << "no pointer into a closed editor's controls";
  OpenEditor();
  EXPECT_EQ(G().Width(), Def().editorWidth);
}

TEST_P(PanelInvariants, OpensOnTheMainPageWithTheIndicatorLitAndScrollbarsAtTheTop) {
  // The second pass runs after both delay units are set to 1 (Beats) and the MIDI gate is closed,
  // then reopens. The same state must appear, including the indicator reading 1.0 although the
  // gate is closed.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first opening" : "after Beats on both sides and a closed gate");
    G().ForControlInGroup("main", [](IControl& c) { EXPECT_FALSE(c.IsHidden()); });
    G().ForControlInGroup("add", [](IControl& c) { EXPECT_TRUE(c.IsHidden()); });
    // Each side's delay controls and their companions (Halvorn's tags 31 to 33
    // are octave knobs on "main", not companions).
    for (const DelayUnitSide& side : Def().delayUnits)
      for (int tag : {side.msTag, side.beatsTag, side.msCompanionTag, side.beatsCompanionTag})
        if (tag != kNoTag) {
          // Whichever unit is chosen, none of a side's delay controls or companions shows on the
          // main page.
          EXPECT_FALSE(Shown(tag)) << tag;
        }
    EXPECT_EQ(Tagged(Def().pageMainTag)->GetValue(), 1.0);
    EXPECT_EQ(Tagged(Def().pageAddTag)->GetValue(), 0.0);
    EXPECT_EQ(Tagged(kCtrlTagMidiActive)->GetValue(), 1.0);
    EXPECT_EQ(Tagged(kCtrlTagMonitorScroll)->GetValue(), 1.0);
    EXPECT_EQ(Tagged(kCtrlTagPresetScroll)->GetValue(), 1.0);
    // Changes made here are checked only by the next pass, after Reopen.
    Automate(kParamDelayUnitL, 1);
    Automate(kParamDelayUnitR, 1);
    Core().SetMidiActive(false);
    Reopen();
  }
}

// The toggle values to reopen at, whether the window gains width and height, and whether the mixer
// back and the keyboard are hidden.
struct ViewCase {
  int monitor, mixer, keyboard;
  bool wide, tall;
  bool mixerHidden, keyboardHidden;
};

TEST_P(PanelInvariants, OpensAtTheLastView) {
  // A shown mixer hides the keyboard, and a shown keyboard hides the mixer back.
  const ViewCase cases[] = {
      {0, 0, 0, false, false, false, false},  // neither strip group hidden; both lie below the window
      {1, 1, 0, true, true, false, true},     // monitor and mixer
      {0, 0, 1, false, true, true, false},    // keyboard only
      {1, 0, 0, true, false, false, false},   // monitor only
      {1, 0, 1, true, true, true, false},     // monitor and keyboard
      {0, 1, 0, false, true, false, true},    // mixer only
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "monitor " << c.monitor << " mixer " << c.mixer << " keyboard " << c.keyboard);
    // Each case reopens the editor, then checks its own size, the host's rect, the hidden strips
    // and the three toggle values.
    ReopenAtView(c.monitor, c.mixer, c.keyboard);
    const int w = Def().editorWidth + (c.wide ? kMonitorPanelWidth : 0);
    const int h = Def().editorHeight + (c.tall ? kBottomStripHeight : 0);
    EXPECT_EQ(G().Width(), w);
    EXPECT_EQ(G().Height(), h);
    vst2::Rect* rect = nullptr;
    host->Dispatch(vst2::effEditGetRect, 0, 0, &rect);
    EXPECT_EQ(rect->right - rect->left, w) << "the host knows the size";
    EXPECT_EQ(rect->bottom - rect->top, h);
    EXPECT_EQ(WithBitmap("mixerback.png")->IsHidden(), c.mixerHidden);
    EXPECT_EQ(Tagged(kCtrlTagKeyboard)->IsHidden(), c.keyboardHidden);
    EXPECT_EQ(Tagged(kCtrlTagMonitorToggle)->GetValue(), c.monitor);
    EXPECT_EQ(Tagged(kCtrlTagMixerToggle)->GetValue(), c.mixer);
    EXPECT_EQ(Tagged(kCtrlTagKeyboardToggle)->GetValue(), c.keyboard);
  }
}

// Shown, inside the window and covered by no shown control attached after it.
void ExpectIndicatorSeen(IGraphics& g) {
  IControl* indicator = g.GetControlWithTag(kCtrlTagMidiActive);
  ASSERT_NE(indicator, nullptr);
  EXPECT_FALSE(indicator->IsHidden());
  const IRECT r = indicator->GetRECT();
  EXPECT_TRUE(r.L >= 0 && r.T >= 0 && r.R <= g.Width() && r.B <= g.Height());
  // Only controls attached after the indicator are drawn over it, so only those are checked, and
  // hidden ones are skipped.
  for (int i = g.GetControlIdx(indicator) + 1; i < g.NControls(); ++i) {
    const IControl* c = g.GetControl(i);
    if (!c->IsHidden()) {
      EXPECT_FALSE(c->GetRECT().Intersects(r)) << "control " << i << " covers the indicator";
    }
  }
}

TEST_P(PanelInvariants, TheIndicatorIsSeenOnBothPagesAndWithEveryStrip) {
  using Toggle = Pt (ProductPanelTest::*)() const;
  // Clicks add up from one view to the next. Mixer, then keyboard, replaces the mixer; the monitor
  // joins the keyboard; mixer replaces the keyboard; a second mixer click leaves the monitor
  // alone.
  const std::pair<const char*, std::vector<Toggle>> views[] = {
      {"base", {}},
      {"mixer", {&ProductPanelTest::MixerToggle}},
      {"keyboard", {&ProductPanelTest::KeyboardToggle}},
      {"monitor and keyboard", {&ProductPanelTest::MonitorToggle}},
      {"monitor and mixer", {&ProductPanelTest::MixerToggle}},
      {"monitor", {&ProductPanelTest::MixerToggle}},
  };
  for (const auto& [what, toggles] : views) {
    for (Toggle t : toggles) Click((this->*t)());
    // Each view is checked on both pages, so the indicator must be seen in all twelve
    // combinations.
    for (bool add : {false, true}) {
      SCOPED_TRACE(testing::Message() << what << (add ? ", add page" : ", main page"));
      Click(add ? PageAdd() : PageMain());
      ExpectIndicatorSeen(G());
    }
  }
}

TEST_P(PanelInvariants, MidiFollowingCaptionsDrawOnTheProductsCaptionColour) {
  // ARGB value: red is bits 16 to 23, green 8 to 15, blue 0 to 7. Alpha is not compared.
  const uint32_t argb = Def().captionBackground;
  for (bool add : {false, true}) {
    SCOPED_TRACE(add ? "add page" : "main page");
    Click(add ? PageAdd() : PageMain());
    Tick();
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(editor->Render(rgba, w, h, true));
    for (int i = 0; i < G().NControls(); ++i) {
      auto* caption = dynamic_cast<ICaptionControlMidi*>(G().GetControl(i));
      if (!caption || caption->IsHidden()) continue;
      SCOPED_TRACE(testing::Message() << "caption of parameter " << caption->GetParamIdx());
      // Just inside the top-left corner, clear of the centred text.
      const IRECT& r = caption->GetRECT();
      // Panel coordinates are used as pixel indices, which holds at the draw scale of 1 the editor
      // opens with; one pixel in from the top-left corner, truncated.
      const std::size_t at =
          (static_cast<std::size_t>(r.T + 1.f) * static_cast<std::size_t>(w) + static_cast<std::size_t>(r.L + 1.f)) * 4;
      // Guards the read of the blue byte at at + 2.
      ASSERT_LT(at + 2, rgba.size());
      EXPECT_EQ(rgba[at], (argb >> 16) & 0xFF);
      EXPECT_EQ(rgba[at + 1], (argb >> 8) & 0xFF);
      EXPECT_EQ(rgba[at + 2], argb & 0xFF);
    }
  }
}

TEST_P(PanelInvariants, EveryButtonAtItsPlaceDoesItsAction) {
  // Each program change must follow bank 0's bank-select messages. The monitor is opened first so
  // its buttons are reachable, and Sent() drains whatever that click produced.
  const std::vector<Midi> bank0 = BankSelect(0);
  Click(MonitorToggle());
  Sent();
  Click(Plus());
  EXPECT_EQ(Plain(kParamProgram), 1.0);
  EXPECT_EQ(Sent(), Join(bank0, {PC(1)}));
  Click(Minus());
  EXPECT_EQ(Plain(kParamProgram), 0.0);
  EXPECT_EQ(Sent(), Join(bank0, {PC(0)}));
  HighlightRow(5);
  Click(Recall());
  EXPECT_EQ(Plain(kParamProgram), 5.0);
  EXPECT_EQ(Sent(), Join(bank0, {PC(5)}));
  // A queued "no" answers each question, so overwrite and reset change nothing and send no MIDI.
  editor->QueueMessageBoxAnswer(kNO);
  Click(Overwrite());
  editor->QueueMessageBoxAnswer(kNO);
  Click(Reset());
  EXPECT_EQ(editor->MessageBoxes().size(), 2u) << "overwrite and reset ask first";
  EXPECT_TRUE(Sent().empty());
  PickBank(1);
  EXPECT_EQ(Plain(kParamPresetBank), 1.0);
  EXPECT_STREQ(List().mNames[0].Get(), "00 - User");
  // A tick delivers the messages sent so far to the monitor, giving Clear rows to remove.
  Tick();
  ASSERT_GT(Monitor().mRowCount, 0);
  Click(Clear());
  EXPECT_EQ(Monitor().mRowCount, 0);
  Click(Save());  // no file chosen
  Click(Load());
  EXPECT_EQ(editor->FileDialogs().size(), 2u);

  Click(MixerToggle());
  ClickTag(kCtrlTagMixerLink);
  EXPECT_EQ(Plain(kParamMixerLink), 1.0);
  Click(KeyboardToggle());
  Sent();
  // The all-notes-off button sends CC 123 with value 0.
  Click(Centre(WithBitmap("allnotesoff.png")->GetRECT()));
  EXPECT_EQ(Sent(), std::vector<Midi>{CC(123, 0)});
}

// A frame leaves out what lies under opaque artwork; the picture must be the
// one drawing everything gives, on every page, view and draw scale.
TEST_P(PanelInvariants, LeavingOutWhatOpaqueArtworkCoversChangesNoPixel) {
  // Pixels that differ. At a draw scale that ends the panel inside a window
  // pixel, the last column and row are covered in part and keep some of
  // every earlier frame, whatever is drawn: they are not compared.
  auto differing = [this](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w, int h) {
    // True when width times draw scale differs from the rendered pixel width. With a scale such as
    // 1.37, the product can be fractional, so the panel ends inside the last column.
    const bool partW = static_cast<float>(G().Width()) * G().GetDrawScale() != static_cast<float>(w);
    const bool partH = static_cast<float>(G().Height()) * G().GetDrawScale() != static_cast<float>(h);
    std::size_t n = 0;
    for (int y = 0; y < h - (partH ? 1 : 0); ++y)
      for (int x = 0; x < w - (partW ? 1 : 0); ++x)
        n += std::memcmp(&a[static_cast<std::size_t>(y * w + x) * 4], &b[static_cast<std::size_t>(y * w + x) * 4], 4) !=
             0;
    return n;
  };
  auto compare = [&](const char* state) {
    SCOPED_TRACE(state);
    std::vector<uint8_t> culled, everything;
    int w = 0, h = 0;
    // Renders once without culling and once with it, counting filled pixels. Pixels must match,
    // and culling must fill no more than drawing everything.
    G().SetCountFilledPixels(true);
    G().SetCullCovered(false);
    ASSERT_TRUE(editor->Render(everything, w, h, true));
    const long long filledAll = G().GetLastFrameStats().filledPixels;
    G().SetCullCovered(true);
    ASSERT_TRUE(editor->Render(culled, w, h, true));
    const long long filledCulled = G().GetLastFrameStats().filledPixels;
    G().SetCountFilledPixels(false);
    ASSERT_EQ(culled.size(), everything.size());
    EXPECT_EQ(differing(culled, everything, w, h), 0u);
    EXPECT_LE(filledCulled, filledAll);
  };
  compare("main page");
  Click(PageAdd());
  compare("add page");
  Click(MonitorToggle());
  Click(MixerToggle());
  compare("monitor and mixer");
  Click(KeyboardToggle());
  compare("monitor and keyboard");
  // A partial frame after a page switch shows what a full one does.
  Click(PageMain());
  editor->Tick();
  std::vector<uint8_t> partial, full;
  int w = 0, h = 0;
  ASSERT_TRUE(editor->Render(partial, w, h, false));
  G().SetCullCovered(false);
  ASSERT_TRUE(editor->Render(full, w, h, true));
  G().SetCullCovered(true);
  EXPECT_EQ(differing(partial, full, w, h), 0u);
  // A draw scale that puts the artwork's edges between window pixels.
  G().Resize(G().Width(), G().Height(), 1.37f);
  compare("scaled");
}

// One instance per product that has a panel, named by PanelProductName.
INSTANTIATE_TEST_SUITE_P(AllPanels, PanelInvariants, ::testing::ValuesIn(ProductsWithPanel()), PanelProductName);

}  // namespace
}  // namespace paneltest
