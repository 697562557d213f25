// What a plug-in's panel does when its editor opens and closes, and the panel
// effects the protocol decides.
#include "panel/ProductPanel.h"

#include "framework/graphics/IGraphics.h"
#include "framework/graphics/IVKeyboardControl.h"
#include "panel/MidiMonitor.h"
#include "panel/PanelLayout.h"
#include "panel/PresetList.h"

namespace {

constexpr int kKeyboardSpan = 55;  // highest note above the lowest

}  // namespace

ProductPanel::ProductPanel(ProductCore& product) : mCore(product) {}

IGraphics* ProductPanel::GetUI() const { return mCore.GetUI(); }

std::unique_ptr<IPanelHooks> InstallProductPanel(ProductCore& product) {
  auto panel = std::make_unique<ProductPanel>(product);
  // InstallEditor gets the panel by reference before ownership passes to the caller, who must keep
  // it alive while the editor can open.
  InstallEditor(*panel);
  return panel;
}

// The static_cast holds only for products whose hooks came from InstallProductPanel.
ProductPanel& PanelOf(ProductCore& product) { return static_cast<ProductPanel&>(*product.Panel()); }

void ProductPanel::OnEditorOpen() {
  // Any bank value other than 0 lists the user bank.
  ListPresetBank(mCore.GetParam(kParamPresetBank)->Int() == 0 ? 0 : 1);
  if (mMidiMonitor) {
    // Until the first close there are no saved rows, so the history opens empty and the write
    // index opens at 0.
    if (mSavedMonitorRows)
      mMidiMonitor->mHistory = *mSavedMonitorRows;
    else
      mMidiMonitor->mHistory.fill(MonitorRow{});
    mMidiMonitor->mWriteIndex = mSavedMonitorIndex;
    mMidiMonitor->SetDirty(false);
  }
  // The layout makes the keyboard at the default octave; the panel must play
  // the octave its "Keyb Oct" caption shows.
  OnKeyboardOctave(static_cast<int>(mCore.GetParam(kParamKeybOct)->Value()));
}

void ProductPanel::OnEditorClose() {
  // The row goes to the bank the list actually holds, mListedBank, not the one the bank parameter
  // now names.
  if (mPresetList) (mListedBank == 0 ? mFactoryPresetIndex : mUserPresetIndex) = mPresetList->mCurrent;
  if (mMidiMonitor) {
    if (!mSavedMonitorRows) mSavedMonitorRows = std::make_unique<std::array<MonitorRow, kMonitorHistorySize>>();
    *mSavedMonitorRows = mMidiMonitor->mHistory;
    mSavedMonitorIndex = mMidiMonitor->mWriteIndex;
  }
  // A key held while the editor goes away would otherwise sound on.
  if (mKeyboard && mKeyboard->GetTouchedKey() >= 0) {
    IMidiMsg off;
    off.MakeNoteOffMsg(mKeyboard->GetMinNote() + mKeyboard->GetTouchedKey(), kOwnMsgOffset, mCore.mMidiChannel);
    mCore.SendMidiMsgFromUI(off);
  }
  // The controls die with the graphics context.
  mMidiMonitor = nullptr;
  mPresetList = nullptr;
  mKeyboard = nullptr;
  mProgramCaption = nullptr;
}

bool ProductPanel::ShowsMidiActive() const {
  const IGraphics* ui = GetUI();
  // True only while an editor is open and its layout attached the indicator.
  return ui && ui->GetControlWithTag(kCtrlTagMidiActive);
}

void ProductPanel::ListPresetBank(int bank) {
  PresetList* list = mPresetList;
  if (!list) return;
  list->Clear();
  WDL_String name;
  for (int i = 0; i < kBankSize; ++i) {
    if (bank == 0) {
      list->Add(Def().factoryPresetNames[i]);
    } else {
      // The index is zero-padded to two digits: i=7 gives "07 - User".
      name.SetFormatted(32, "%0*d - User", 2, i);
      list->Add(name.Get());
    }
  }
  list->SetCurrent(bank == 0 ? mFactoryPresetIndex : mUserPresetIndex);
  // Recorded after filling, so OnEditorClose stores the current row under this bank.
  mListedBank = bank;
}

void ProductPanel::OnKeyboardOctave(int k) {
  if (!mKeyboard || !GetUI()) return;
  // k=3 gives notes 36 to 91.
  mKeyboard->SetNoteRange(12 * k, 12 * k + kKeyboardSpan, true);
}

void ProductPanel::Apply(const PanelEffect& e) {
  IGraphics* ui = GetUI();
  if (!ui) return;
  switch (e.kind) {
    case PanelEffect::kIndicator:
      if (IControl* c = ui->GetControlWithTag(kCtrlTagMidiActive)) {
        c->SetValue(e.value);
        c->SetDirty(true);
      }
      break;
    case PanelEffect::kWantsMidi:
      // Every control of the editor follows the value: any nonzero value sets mWantsMidi, 0 clears
      // it.
      ui->ForAllControls([&e](IControl& c) { c.mWantsMidi = e.value != 0.0; });
      break;
    case PanelEffect::kDelayUnit: {
      const IControl* page = ui->GetControlWithTag(Def().pageAddTag);
      // Only while the "add" page shows. Otherwise the page switch applies the rule through
      // ApplyDelayUnitRule.
      if (!page || page->GetValue() != 1.0) break;
      for (const DelayUnitSide& side : Def().delayUnits)
        if (side.param == e.tag) DelayUnitFollowUp(side, e.value);
      break;
    }
    case PanelEffect::kBankCaption:
      if (IControl* c = ui->GetControlWithTag(kCtrlTagPresetBank)) {
        c->SetValue(e.value);
        // SetDirty(false) redraws without running the caption's action.
        c->SetDirty(false);
      }
      break;
    case PanelEffect::kProgramFeedback:
      if (IControl* c = ui->GetControlWithTag(kCtrlTagProgram)) {
        // e.value carries the program number, which is normalised here. e.tag carries the
        // preset-list row made current.
        c->SetValue(e.value / kLastProgram);
        c->SetDirty(false);
        if (mPresetList) mPresetList->SetCurrent(e.tag);
      }
      break;
    case PanelEffect::kKeyboardRange:
      OnKeyboardOctave(static_cast<int>(e.value));
      break;
  }
}

void ProductPanel::ApplyDelayUnitRule() {
  if (!GetUI()) return;
  // Uses each side's current parameter value, as when the "add" page appears.
  for (const DelayUnitSide& side : Def().delayUnits) DelayUnitFollowUp(side, mCore.GetParam(side.param)->Value());
}

void ProductPanel::DelayUnitFollowUp(const DelayUnitSide& side, double value) {
  IGraphics* ui = GetUI();
  // Sides without a tag, or whose control the layout did not attach, are skipped.
  auto hide = [ui](int tag, bool h) {
    if (tag == kNoTag) return;
    if (IControl* c = ui->GetControlWithTag(tag)) c->Hide(h);
  };
  // A nonzero delay-unit value shows the note-value controls and their companions and hides the
  // millisecond ones. Zero does the reverse.
  const bool beats = value != 0.0;
  hide(side.beatsTag, !beats);
  hide(side.msTag, beats);
  hide(side.beatsCompanionTag, !beats);
  hide(side.msCompanionTag, beats);
}
