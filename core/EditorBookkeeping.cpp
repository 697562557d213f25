// What the plug-in object does when its editor opens and closes, and the
// panel effects that reach the preset list and the on-screen keyboard.
#include "core/ProductCore.h"
#include "framework/graphics/IGraphics.h"
#include "framework/graphics/IVKeyboardControl.h"
#include "panel/MidiMonitor.h"
#include "panel/PresetList.h"

namespace {

constexpr int kKeyboardSpan = 55;  // highest note above the lowest

}  // namespace

void ProductCore::OnUIOpen() {
  mPlug.SendCurrentParamValuesFromDelegate();
  ListPresetBank(mPlug.GetParam(kParamPresetBank)->Int() == 0 ? 0 : 1);
  if (mMidiMonitor) {
    mMidiMonitor->mHistory = mSavedMonitorRows;
    mMidiMonitor->mWriteIndex = mSavedMonitorIndex;
    mMidiMonitor->SetDirty(false);
  }
  // The layout makes the keyboard at the default octave; the panel must play
  // the octave its "Keyb Oct" caption shows.
  OnKeyboardOctave(static_cast<int>(mPlug.GetParam(kParamKeybOct)->Value()));
  mEditorOpen.store(true, std::memory_order_release);
}

void ProductCore::OnUIClose() {
  mEditorOpen.store(false, std::memory_order_release);
  if (mPresetList) (mListedBank == 0 ? mFactoryPresetIndex : mUserPresetIndex) = mPresetList->mCurrent;
  if (mMidiMonitor) {
    mSavedMonitorRows = mMidiMonitor->mHistory;
    mSavedMonitorIndex = mMidiMonitor->mWriteIndex;
  }
  // A key held while the editor goes away would otherwise sound on.
  if (mKeyboard && mKeyboard->GetTouchedKey() >= 0) {
    IMidiMsg off;
    off.MakeNoteOffMsg(mKeyboard->GetMinNote() + mKeyboard->GetTouchedKey(), kOwnMsgOffset, mMidiChannel);
    SendOwnMsg(off);
  }
  // The controls die with the graphics context.
  mMidiMonitor = nullptr;
  mPresetList = nullptr;
  mKeyboard = nullptr;
  mProgramCaption = nullptr;
}

void ProductCore::ListPresetBank(int bank) {
  PresetList* list = mPresetList;
  if (!list) return;
  list->Clear();
  WDL_String name;
  for (int i = 0; i < kBankSize; ++i) {
    if (bank == 0) {
      list->Add(mFactoryPresetNames[static_cast<std::size_t>(i)].Get());
    } else {
      name.SetFormatted(32, "%0*d - User", 2, i);
      list->Add(name.Get());
    }
  }
  const int row = bank == 0 ? mFactoryPresetIndex : mUserPresetIndex;
  list->mCurrent = row;
  list->mCursor = row;
  list->ScrollIntoView(row);
  list->SetDirty(false);
  list->SyncScrollbar();
  mListedBank = bank;
}

void ProductCore::OnProgramFeedback(int row) {
  if (mPresetList) mPresetList->SetCurrent(row);
}

void ProductCore::OnKeyboardOctave(int k) {
  if (!mKeyboard || !mPlug.GetUI()) return;
  mKeyboard->SetNoteRange(12 * k, 12 * k + kKeyboardSpan, true);
}
