// What holds for every product's panel, checked on each product that has one:
// the shared tags, the parameters the controls are bound to and which of them
// follow MIDI, the bitmaps against the product's artwork tables, the controls
// hidden at the end of the layout, and the four window sizes.
#include <cstring>
#include <map>
#include <set>

#include "framework/graphics/IControls.h"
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
  const auto cc = [](int number, int value) { return In(0xB0, uint8_t(number), uint8_t(value)); };
  if (def.midiCCKind[p] == kMidiKindNrpn) return NrpnOf(def.midiCCNumber[p], data, cc);
  return {cc(def.midiCCNumber[p], data)};
}

TEST_P(PanelInvariants, ControlsFollowMidiExactlyWhenTheirParameterHasANumber) {
  std::set<int> bound;
  for (int i = 0; i < G().NControls(); ++i) {
    const int p = G().GetControl(i)->GetParamIdx();
    if (p == kNoParameter) continue;
    ASSERT_TRUE(p >= 0 && p < Def().numParams) << "control " << i << " is bound to parameter " << p;
    bound.insert(p);
  }
  std::map<int, double> numberless;
  for (int p : bound)
    if (Def().midiCCNumber[p] < 0) numberless[p] = Norm(p);

  for (int p : bound) {
    if (Def().midiCCNumber[p] < 0) continue;
    FromInstrument(FromInstrumentFor(Def(), p, 0));
    const double low = Norm(p);
    FromInstrument(FromInstrumentFor(Def(), p, 127));
    EXPECT_GT(Norm(p), low) << Def().params[p].name << ": its controls do not follow its messages";
  }
  for (const auto& [p, before] : numberless)
    EXPECT_EQ(Norm(p), before) << Def().params[p].name << " has no MIDI number, yet MIDI moved it";
}

// The artwork table's entry for a bitmap of this product, or null.
const fwk::art::Bitmap* ArtFor(const ProductDefinition& def, const std::string& file) {
  std::string name = def.pluginName;
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const fwk::art::Product* product = fwk::art::FindProduct(name.c_str());
  if (!product) return nullptr;
  const fwk::art::Bitmap* found = nullptr;
  fwk::art::ForEachBitmap(*product, [&](const fwk::art::Bitmap& b, const fwk::art::Product&) {
    if (!found && file == b.file) found = &b;
  });
  return found;
}

TEST_P(PanelInvariants, EveryBitmapLoadsWithTheFramesAndSizeOfItsArtwork) {
  EXPECT_TRUE(editor->Errors().empty()) << editor->Errors().front();
  for (int i = 0; i < G().NControls(); ++i) {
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
  for (std::size_t i = 0; i < v.endHiddenTagCount; ++i) {
    const int tag = v.endHiddenTags[i];
    ASSERT_NE(Tagged(tag), nullptr) << "tag " << tag;
    EXPECT_TRUE(Tagged(tag)->IsHidden()) << "tag " << tag;
  }
}

TEST_P(PanelInvariants, TheFourWindowSizesFollowTheViewToggles) {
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

// A frame leaves out what lies under opaque artwork; the picture must be the
// one drawing everything gives, on every page, view and draw scale.
TEST_P(PanelInvariants, LeavingOutWhatOpaqueArtworkCoversChangesNoPixel) {
  // Pixels that differ. At a draw scale that ends the panel inside a window
  // pixel, the last column and row are covered in part and keep some of
  // every earlier frame, whatever is drawn: they are not compared.
  auto differing = [this](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w, int h) {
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

INSTANTIATE_TEST_SUITE_P(AllPanels, PanelInvariants, ::testing::ValuesIn(ProductsWithPanel()), PanelProductName);

}  // namespace
}  // namespace paneltest
