#pragma once
// Veradon with its whole panel, in the in-process host: the editor opens
// through the host's editor call and the test drives it headless, as a user
// would, at the panel coordinates the layout gives (kVeradonPanel and the
// page tables), answering its dialogs and reading what the host receives.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "HeadlessEditor.h"
#include "IControls.h"
#include "IGraphics.h"
#include "MidiMonitor.h"
#include "PresetList.h"
#include "TestHost.h"
#include "Veradon.h"
#include "VeradonLayout.h"
#include "VeradonTags.h"

// Messages compare by offset and bytes (found by argument lookup in the
// standard algorithms, so outside the test namespace).
inline bool operator==(const IMidiMsg& a, const IMidiMsg& b) { return a.mOffset == b.mOffset && a.SameBytes(b); }
inline std::ostream& operator<<(std::ostream& os, const IMidiMsg& m) {
  return os << "{" << m.mOffset << ", " << std::hex << int(m.mStatus) << std::dec << " " << int(m.mData1) << " "
            << int(m.mData2) << "}";
}

namespace vpanel {

struct Pt {
  float x, y;
};

// Sizes of the bitmaps the layout places by their corner (one frame).
constexpr float kHeaderButtonW = 66, kHeaderButtonH = 22;
constexpr float kPresetButtonW = 70, kPresetButtonH = 24;
constexpr float kPlusMinusSize = 24;
constexpr float kFileButtonW = 110, kFileButtonH = 24;

inline Pt Centre(const IRECT& r) { return Pt{r.MW(), r.MH()}; }
inline Pt Centre(const PanelRect& r) { return Pt{(r.l + r.r) / 2, (r.t + r.b) / 2}; }
inline Pt Centre(const PanelPoint& at, float w, float h) { return Pt{at.x + w / 2, at.y + h / 2}; }

class VeradonPanelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  void OpenEditor();
  void CloseEditor();
  void Reopen() {
    CloseEditor();
    OpenEditor();
  }

  Veradon& Plug() const { return host->Plug<Veradon>(); }
  ProductCore& Core() const { return Plug().mCore; }
  IGraphics& G() const { return *editor->Graphics(); }
  IControl* Tagged(int tag) const { return G().GetControlWithTag(tag); }
  PresetList& List() const { return *Core().mPresetList; }
  MidiMonitor& Monitor() const { return *Core().mMidiMonitor; }
  // Every control bound to the parameter, in attachment order.
  std::vector<IControl*> ControlsOf(int param) const;
  IControl* ControlOf(int param) const;
  // The first control drawing this bitmap.
  IControl* WithBitmap(const char* name) const;
  bool Shown(int tag) const { return Tagged(tag) && !Tagged(tag)->IsHidden(); }

  double Norm(int param) const { return Plug().GetParam(param)->GetNormalized(); }
  double Plain(int param) const { return Plug().GetParam(param)->Value(); }
  // As host automation sets it.
  void Automate(int param, double plain) { host->SetPlain(param, plain); }

  // --- Input at panel coordinates ------------------------------------------------
  void Click(Pt p) { editor->Click(p.x, p.y); }
  void DoubleClick(Pt p) { editor->DoubleClick(p.x, p.y); }
  void Wheel(Pt p, float notches) { editor->Wheel(p.x, p.y, notches); }
  void ClickTag(int tag) { Click(Centre(Tagged(tag)->GetRECT())); }
  // Header buttons and toggles, the right-hand panel's buttons.
  Pt PageMain() const { return Centre(kVeradonPanel.header.pageMain, kHeaderButtonW, kHeaderButtonH); }
  Pt PageAdd() const { return Centre(kVeradonPanel.header.pageAdd, kHeaderButtonW, kHeaderButtonH); }
  Pt MonitorToggle() const { return Centre(kVeradonPanel.header.monitorToggle, kHeaderButtonW, kHeaderButtonH); }
  Pt MixerToggle() const { return Centre(kVeradonPanel.header.mixerToggle, kHeaderButtonW, kHeaderButtonH); }
  Pt KeyboardToggle() const { return Centre(kVeradonPanel.header.keyboardToggle, kHeaderButtonW, kHeaderButtonH); }
  Pt Recall() const { return Centre(kVeradonPanel.right.recall, kPresetButtonW, kPresetButtonH); }
  Pt Overwrite() const { return Centre(kVeradonPanel.right.overwrite, kPresetButtonW, kPresetButtonH); }
  Pt Reset() const { return Centre(kVeradonPanel.right.reset, kPresetButtonW, kPresetButtonH); }
  Pt Plus() const { return Centre(kVeradonPanel.right.plus, kPlusMinusSize, kPlusMinusSize); }
  Pt Minus() const { return Centre(kVeradonPanel.right.minus, kPlusMinusSize, kPlusMinusSize); }
  Pt Save() const { return Centre(kVeradonPanel.right.save, kFileButtonW, kFileButtonH); }
  Pt Load() const { return Centre(kVeradonPanel.right.load, kFileButtonW, kFileButtonH); }
  Pt Clear() const { return Centre(kVeradonPanel.right.clear, kFileButtonW, kFileButtonH); }
  Pt BankCaption() const { return Centre(kVeradonPanel.right.presetBank); }
  Pt ProgramCaption() const { return Centre(kVeradonPanel.right.program); }
  // Centre of visible row r of the preset list (below its header row).
  Pt ListRow(int r) const;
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
  std::vector<IMidiMsg> Sent();
  // The instrument sends these; the next timer tick hands them to the panel.
  void FromInstrument(const std::vector<IMidiMsg>& msgs);
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) host->Tick();
  }

  std::unique_ptr<TestHost> host;
  std::unique_ptr<fwk::IHeadlessEditor> editor;
};

inline IMidiMsg Own(uint8_t status, uint8_t d1, uint8_t d2) { return IMidiMsg(kOwnMsgOffset, status, d1, d2); }
inline IMidiMsg In(uint8_t status, uint8_t d1, uint8_t d2) { return IMidiMsg(0, status, d1, d2); }
inline IMidiMsg CC(uint8_t cc, uint8_t v) { return Own(0xB0, cc, v); }
inline IMidiMsg PC(uint8_t p) { return Own(0xC0, p, 0); }
inline std::vector<IMidiMsg> Nrpn(int number, int value) {
  return {CC(99, 0), CC(98, static_cast<uint8_t>(number)), CC(6, 0), CC(38, static_cast<uint8_t>(value))};
}
inline std::vector<IMidiMsg> BankSelect(int bank) { return {CC(0, 2), CC(32, static_cast<uint8_t>(bank))}; }
inline std::vector<IMidiMsg> Join(std::vector<IMidiMsg> a, const std::vector<IMidiMsg>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace vpanel
