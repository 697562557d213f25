#pragma once
// The panel side of one plug-in: what core asks of an open editor (panel
// effects, bookkeeping when the editor opens and closes) and the panel state
// that outlives the editor (the view, the remembered preset rows, the
// monitor's history). One per plug-in, made by InstallProductPanel from the
// product's definition; the layout and the actions reach the plug-in through
// it. User-interface thread only ([ui]).
#include <array>
#include <memory>

#include "core/PanelHooks.h"
#include "core/ProductCore.h"
#include "panel/MidiMonitor.h"
#include "panel/PanelValues.h"

class PresetList;
class IVKeyboardControl;
class ICaptionControl;
class IGraphics;

class ProductPanel final : public IPanelHooks {
 public:
  explicit ProductPanel(ProductCore& product);

  ProductCore& Core() const { return mCore; }
  const ProductDefinition& Def() const { return mCore.Def(); }
  const PanelValues& Values() const { return *mCore.Def().panel; }
  // The open editor's graphics context, or null.
  IGraphics* GetUI() const;

  // --- IPanelHooks --------------------------------------------------------------
  void OnEditorOpen() override;
  void OnEditorClose() override;
  bool ShowsMidiActive() const override;
  void Apply(const PanelEffect& effect) override;

  // Shows each side's millisecond or note-value delay controls by its
  // delay-unit parameter; the page switch applies it when it shows "add".
  void ApplyDelayUnitRule();
  // Fills the open editor's preset list with one bank's 50 names (0 factory,
  // 1 user) and makes that bank's remembered row current, in view.
  void ListPresetBank(int bank);

  // Controls of the open editor the panel acts on; null while closed.
  MidiMonitor* mMidiMonitor = nullptr;
  PresetList* mPresetList = nullptr;
  IVKeyboardControl* mKeyboard = nullptr;
  ICaptionControl* mProgramCaption = nullptr;

  // The view the editor reopens at.
  int mShowMonitor = 0;
  int mShowKeyboard = 0;
  int mShowMixer = 0;
  // The preset-list row each bank had last.
  int mUserPresetIndex = 0;
  int mFactoryPresetIndex = 0;
  // The bank whose names the open editor's preset list holds (0 factory, 1
  // user). The instrument's bank feedback moves the "Preset Bank" parameter
  // without refilling the list, so the parameter alone does not tell which
  // remembered row the list's current row belongs to.
  int mListedBank = 0;
  // The monitor's rows while no editor is open; made when the first editor
  // closes (until then there is nothing to keep).
  std::unique_ptr<std::array<MonitorRow, kMonitorHistorySize>> mSavedMonitorRows;
  int mSavedMonitorIndex = 0;
  // While a preset file's values go through the controls, the mixer link's
  // mirrors keep still: each side takes its own value from the file.
  bool mApplyingPresetFile = false;

 private:
  void DelayUnitFollowUp(const DelayUnitSide& side, double value);
  // The keyboard octave setting k (0 to 6) moves the keyboard's range.
  void OnKeyboardOctave(int k);

  ProductCore& mCore;
};

// The installer a product's definition names when it has a panel: gives the
// plug-in its editor (resources, graphics context, layout from the
// definition's PanelValues) and returns its ProductPanel.
std::unique_ptr<IPanelHooks> InstallProductPanel(ProductCore& product);
// The panel of a product that has one.
ProductPanel& PanelOf(ProductCore& product);
