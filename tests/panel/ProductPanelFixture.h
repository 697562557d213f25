#pragma once
// A product with its whole panel, in the in-process host: the editor opens
// through the host's editor call and the test drives it headless, as a user
// would, at the panel coordinates the layout gives (the product's
// PanelValues and page tables), answering its dialogs and reading what the
// host receives. ProductPanelTest takes the product; VeradonPanelTest,
// HalvornPanelTest and EveryPanelTest (every product with a panel, as a test parameter) build on it.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framework/graphics/IControls.h"
#include "framework/graphics/IGraphics.h"
#include "framework/headless/HeadlessEditor.h"
#include "panel/MidiMonitor.h"
#include "panel/PresetList.h"
#include "panel/ProductPanel.h"
#include "products/halvorn/HalvornDefinition.h"
#include "products/quobric/QuobricDefinition.h"
#include "products/veradon/VeradonDefinition.h"
#include "products/veradon/VeradonLayout.h"
#include "products/veradon/VeradonTags.h"
#include "tests/support/MidiHelpers.h"
#include "tests/support/ProductHost.h"

namespace paneltest {

struct Pt {
  float x, y;
};

// One MIDI event as the host receives it: the plug-in's own messages arrive
// at the start of the block (delta 0), the instrument's notes with the delta
// they came in with.
struct Midi {
  int delta;
  int status, data1, data2;
};
inline bool operator==(const Midi& a, const Midi& b) {
  return a.delta == b.delta && a.status == b.status && a.data1 == b.data1 && a.data2 == b.data2;
}
inline std::ostream& operator<<(std::ostream& os, const Midi& m) {
  return os << "{" << m.delta << ", " << std::hex << m.status << std::dec << " " << m.data1 << " " << m.data2 << "}";
}

inline Pt Centre(const IRECT& r) { return Pt{r.MW(), r.MH()}; }
inline Pt Centre(const PanelRect& r) { return Pt{(r.l + r.r) / 2, (r.t + r.b) / 2}; }

class ProductPanelTest : public ::testing::Test {
 protected:
  explicit ProductPanelTest(const ProductDefinition& def) : mDef(def) {}
  void SetUp() override;
  void TearDown() override;

 public:
  void OpenEditor();
  void CloseEditor();
  void Reopen() {
    CloseEditor();
    OpenEditor();
  }
  // Closes the editor and opens it again at the view the panel remembers as
  // given (each 0 hidden, 1 shown).
  void ReopenAtView(int monitor, int mixer, int keyboard) {
    CloseEditor();
    Panel().mShowMonitor = monitor;
    Panel().mShowMixer = mixer;
    Panel().mShowKeyboard = keyboard;
    OpenEditor();
  }

  ProductCore& Plug() const { return host->Plug<ProductCore>(); }
  ProductCore& Core() const { return Plug(); }
  ProductPanel& Panel() const { return PanelOf(Plug()); }
  const ProductDefinition& Def() const { return mDef; }
  const PanelValues& Values() const { return *mDef.panel; }
  IGraphics& G() const { return *editor->Graphics(); }
  IControl* Tagged(int tag) const { return G().GetControlWithTag(tag); }
  PresetList& List() const { return *Panel().mPresetList; }
  MidiMonitor& Monitor() const { return *Panel().mMidiMonitor; }
  // Every control bound to the parameter, in attachment order.
  std::vector<IControl*> ControlsOf(int param) const;
  IControl* ControlOf(int param) const;
  // The first control drawing this bitmap.
  IControl* WithBitmap(const char* name) const;
  bool Shown(int tag) const { return Tagged(tag) && !Tagged(tag)->IsHidden(); }

  // Renders the panel and returns the pixel at (x, y); transparent black outside.
  IColor PixelAt(int x, int y) const;

  // Landmarks of the layout, named for the failure message: each exists and
  // was attached after the one before; the last is the last control.
  using OrderRow = std::pair<const char*, const IControl*>;
  void ExpectAttachedInOrder(const std::vector<OrderRow>& order) const;
  // A tagged control's group, top-left corner and parameter (kNoParameter
  // when none).
  struct TagRow {
    int tag;
    const char* group;
    float x, y;
    int param;
  };
  // Each row's control is as the row says, and no control carries another tag.
  void ExpectTaggedControls(const std::vector<TagRow>& rows) const;

  double Norm(int param) const { return Plug().GetParam(param)->GetNormalized(); }
  double Plain(int param) const { return Plug().GetParam(param)->Value(); }
  // As host automation sets it.
  void Automate(int param, double plain) { host->SetPlain(param, plain); }

  // --- Input at panel coordinates ------------------------------------------------
  // A user reaches only what the window shows.
  void ExpectInWindow(Pt p) const {
    EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x < G().Width() && p.y < G().Height())
        << "(" << p.x << ", " << p.y << ") lies outside the " << G().Width() << " x " << G().Height() << " window";
  }
  void Click(Pt p) {
    ExpectInWindow(p);
    editor->Click(p.x, p.y);
  }
  void DoubleClick(Pt p) {
    ExpectInWindow(p);
    editor->DoubleClick(p.x, p.y);
  }
  void Wheel(Pt p, float notches) {
    ExpectInWindow(p);
    editor->Wheel(p.x, p.y, notches);
  }
  void ClickTag(int tag) { Click(Centre(Tagged(tag)->GetRECT())); }
  // Header buttons and toggles, the right-hand panel's buttons.
  Pt PageMain() const { return At(Values().header.pageMain); }
  Pt PageAdd() const { return At(Values().header.pageAdd); }
  Pt MonitorToggle() const { return At(Values().header.monitorToggle); }
  Pt MixerToggle() const { return At(Values().header.mixerToggle); }
  Pt KeyboardToggle() const { return At(Values().header.keyboardToggle); }
  Pt Recall() const { return At(Values().right.recall); }
  Pt Overwrite() const { return At(Values().right.overwrite); }
  Pt Reset() const { return At(Values().right.reset); }
  Pt Plus() const { return At(Values().right.plus); }
  Pt Minus() const { return At(Values().right.minus); }
  Pt Save() const { return At(Values().right.save); }
  Pt Load() const { return At(Values().right.load); }
  Pt Clear() const { return At(Values().right.clear); }
  Pt BankCaption() const { return Centre(Values().right.presetBank); }
  Pt ProgramCaption() const { return Centre(Values().right.program); }
  // Centre of the control the layout put with its corner at `corner`.
  Pt At(const PanelPoint& corner) const;
  // Centre of visible row r of the preset list (below its header row).
  Pt ListRow(int r) const;
  // The save and load buttons, with the file dialog answering `path`.
  void SaveTo(const std::string& path) {
    editor->QueueFileAnswer(path);
    Click(Save());
  }
  void LoadFrom(const std::string& path) {
    editor->QueueFileAnswer(path);
    Click(Load());
  }
  // Picks item `item` of the menu that a click at p opens.
  void ChooseFromMenu(Pt p, int item) {
    editor->QueueMenuAnswer(item);
    Click(p);
  }
  void PickBank(int bank) { ChooseFromMenu(BankCaption(), bank); }
  // Makes row r of the listed bank the highlighted one, scrolling with the wheel.
  void HighlightRow(int r);

  // --- MIDI ------------------------------------------------------------------------
  // What reached the host since the last call (one block is processed first).
  std::vector<Midi> Sent();
  // The instrument sends these; the next timer tick hands them to the panel.
  void FromInstrument(const std::vector<IMidiMsg>& msgs);
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) host->Tick();
  }
  // The controls take what automation changed; what went out is dropped.
  void Settle() {
    Tick();
    Sent();
    host->TakeAutomation();
  }

  // The bank select the plug-in sends for a bank.
  std::vector<Midi> BankSelect(int bank) const;

  std::unique_ptr<TestHost> host;
  std::unique_ptr<fwk::IHeadlessEditor> editor;

 private:
  const ProductDefinition& mDef;
};

class VeradonPanelTest : public ProductPanelTest {
 protected:
  VeradonPanelTest() : ProductPanelTest(kVeradon) {}
};

class HalvornPanelTest : public ProductPanelTest {
 protected:
  HalvornPanelTest() : ProductPanelTest(kHalvorn) {}
};

// Every product that has a panel.
std::vector<const ProductDefinition*> ProductsWithPanel();
std::string PanelProductName(const ::testing::TestParamInfo<const ProductDefinition*>& info);

class EveryPanelTest : public ProductPanelTest, public ::testing::WithParamInterface<const ProductDefinition*> {
 protected:
  EveryPanelTest() : ProductPanelTest(*GetParam()) {}
};

// What the host receives.
inline Midi Out(int status, int d1, int d2, int delta = 0) { return Midi{delta, status, d1, d2}; }
inline Midi CC(int cc, int v) { return Out(0xB0, cc, v); }
inline Midi PC(int p) { return Out(0xC0, p, 0); }
inline std::vector<Midi> Nrpn(int number, int value) { return NrpnOf(number, value, CC); }
inline std::vector<Midi> Join(std::vector<Midi> a, const std::vector<Midi>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// What the instrument sends.
inline IMidiMsg In(uint8_t status, uint8_t d1, uint8_t d2) { return IMidiMsg(0, status, d1, d2); }

}  // namespace paneltest
