/*
 * Builds the action functions and message-box completions the layout attaches to controls: page
 * switching, view toggles that resize the window, mixer linking, preset and program navigation,
 * monitor scrolling and the outgoing MIDI commands. Every closure captures the ProductPanel by
 * reference, so the panel must outlive the controls that hold them. Controls are reached either by
 * tag through the control's graphics or through pointers the layout stores on the panel
 * (mPresetList, mMidiMonitor, mProgramCaption), and each closure returns early when the one it
 * needs is absent. Outgoing messages go through the core's SendMidiMsgFromUI on the core's
 * mMidiChannel.
 */
#include "panel/PanelActions.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/IGraphics.h"
#include "panel/MidiMonitor.h"
#include "panel/PresetList.h"

namespace {

// Null when the control is not attached to an editor, or when no control carries the tag.
IControl* Tagged(const IControl& from, int tag) {
  IGraphics* g = from.GetUI();
  return g ? g->GetControlWithTag(tag) : nullptr;
}

// A stepped parameter's whole value; a preset file may hand a control a value
// between two steps, which the parameter rounds and the control keeps as given.
int ParamInt(ProductPanel& panel, int paramIdx) { return panel.Core().GetParam(paramIdx)->Int(); }

// The link is read from the parameter, not from the switch control.
bool Linked(ProductPanel& panel) { return ParamInt(panel, kParamMixerLink) != 0; }

void SendProgramChange(ProductPanel& panel, int program) {
  IMidiMsg msg;
  msg.MakeProgramChange(program, kOwnMsgOffset, panel.Core().mMidiChannel);
  panel.Core().SendMidiMsgFromUI(msg);
}

// Asks before the instrument stores or resets the highlighted preset.
IActionFunction ConfirmPresetCommand(ProductPanel& panel, const char* verb, const char* title,
                                     IMsgBoxCompletionHandlerFunc (*handler)(ProductPanel&)) {
  // The message box's completion is built here, while the box is opened, from the handler function
  // the caller passed in. The text names the cursor row and the bank: "factory" when the bank
  // parameter is 0, otherwise "user".
  return [&panel, verb, title, handler](IControl* button) {
    IGraphics* g = button->GetUI();
    if (!g || !panel.mPresetList) return;
    WDL_String text;
    text.SetFormatted(100, "You are attempting to %s preset %d on %s bank. Please confirm!", verb,
                      panel.mPresetList->mCursor, ParamInt(panel, kParamPresetBank) == 0 ? "factory" : "user");
    g->ShowMessageBox(text.Get(), title, kMB_YESNO, handler(panel));
  };
}

// On Yes: the command's program change, then the highlighted row twice, as
// it stands when the box is answered. No bank select goes with it.
IMsgBoxCompletionHandlerFunc PresetCommand(ProductPanel& panel, int command) {
  return [&panel, command](EMsgBoxResult result) {
    // Any answer other than Yes sends nothing.
    if (result != kYES || !panel.mPresetList) return;
    const int row = panel.mPresetList->mCursor;
    SendProgramChange(panel, command);
    SendProgramChange(panel, row);
    SendProgramChange(panel, row);
  };
}

// Program + step through the program caption, held within the parameter's range.
IActionFunction StepProgram(ProductPanel& panel, int step) {
  // SetDirty(true) sends the new value to the parameter and runs the caption's own action
  // function, which the layout sets to ProgramCaptionAction so that the list's current row
  // follows. From program 5, a step of +1 sets the normalised value of 6.
  return [&panel, step](IControl*) {
    ICaptionControl* caption = panel.mProgramCaption;
    if (!caption) return;
    const IParam* p = panel.Core().GetParam(kParamProgram);
    caption->SetValue(p->ToNormalized(p->Value() + step));
    caption->SetDirty(true);
  };
}

}  // namespace

// --- Pages and views --------------------------------------------------------------

std::function<void(IControl&)> MainPageVisibility(const ProductPanel& panel, const IControl& pressed) {
  // The visibility is decided once, from the pressed button's tag, and applied to every control in
  // the group.
  const bool show = pressed.GetTag() == panel.Def().pageMainTag;
  return [show](IControl& c) { c.Hide(!show); };
}

std::function<void(IControl&)> AddPageVisibility(const ProductPanel& panel, const IControl& pressed) {
  const bool show = pressed.GetTag() == panel.Def().pageAddTag;
  return [show](IControl& c) { c.Hide(!show); };
}

IActionFunction PageSwitchAction(ProductPanel& panel) {
  return [&panel](IControl* pressed) {
    // Pressing the page already shown leaves its button on.
    pressed->SetValue(1.0);
    // The button's value is set even when it has no editor, so it always reads as on.
    IGraphics* g = pressed->GetUI();
    if (!g) return;
    const ProductDefinition& def = panel.Def();
    for (int tag : {def.pageMainTag, def.pageAddTag})
      if (pressed->GetTag() != tag)
        if (IControl* other = g->GetControlWithTag(tag)) other->SetValueFromUserInput(0.0);
    g->ForControlInGroup("main", MainPageVisibility(panel, *pressed));
    g->ForControlInGroup("add", AddPageVisibility(panel, *pressed));
    const IControl* add = g->GetControlWithTag(def.pageAddTag);
    // The delay-unit rule is applied only when the add page is the one now shown.
    if (add && add->GetValue() == 1.0) panel.ApplyDelayUnitRule();
  };
}

void HideControl(IControl& control) { control.Hide(true); }

void ShowControl(IControl& control) { control.Hide(false); }

int ViewWidth(const ProductDefinition& def, bool monitor) {
  // The monitor panel adds kMonitorPanelWidth to the base editor width.
  return def.editorWidth + (monitor ? kMonitorPanelWidth : 0);
}

int ViewHeight(const ProductDefinition& def, bool strip) { return def.editorHeight + (strip ? kBottomStripHeight : 0); }

IActionFunction ViewToggleAction(ProductPanel& panel) {
  return [&panel](IControl* toggle) {
    IGraphics* g = toggle->GetUI();
    if (!g) return;
    // A missing toggle counts as off. Values are truncated to 0 or 1.
    auto flag = [g](int tag) {
      const IControl* c = g->GetControlWithTag(tag);
      return c ? static_cast<int>(c->GetValue()) : 0;
    };
    // All three flags are reread from the toggles on every click, not only the flag of the clicked
    // toggle.
    panel.mShowKeyboard = flag(kCtrlTagKeyboardToggle);
    panel.mShowMonitor = flag(kCtrlTagMonitorToggle);
    panel.mShowMixer = flag(kCtrlTagMixerToggle);
    // Sized before the other strip's toggle goes off: going straight from one
    // strip to the other keeps the strip's height.
    const ProductDefinition& def = panel.Def();
    g->Resize(ViewWidth(def, panel.mShowMonitor == 1),
              ViewHeight(def, panel.mShowKeyboard == 1 || panel.mShowMixer == 1), 1.f);

    const int tag = toggle->GetTag();
    // The mixer and keyboard strips share the same space below the editor: the clicked strip's
    // group is shown, the other's is hidden, and the other toggle is switched off with SetValue
    // and SetDirty(false), so its own action does not run.
    if (tag == kCtrlTagMixerToggle || tag == kCtrlTagKeyboardToggle) {
      const bool mixer = tag == kCtrlTagMixerToggle;
      g->ForControlInGroup(mixer ? "keyboard" : "Mixer", HideControl);
      g->ForControlInGroup(mixer ? "Mixer" : "keyboard", ShowControl);
      IControl* other = g->GetControlWithTag(mixer ? kCtrlTagKeyboardToggle : kCtrlTagMixerToggle);
      if (other && other->GetValue() == 1.0) {
        other->SetValue(0.0);
        other->SetDirty(false);
      }
      (mixer ? panel.mShowKeyboard : panel.mShowMixer) = 0;
    }
    // Redraws the clicked toggle without running its action again.
    toggle->SetDirty(false);
  };
}

// --- Mixer ------------------------------------------------------------------------

IActionFunction MixerLinkAction(ProductPanel& panel) {
  return [&panel](IControl* link) {
    IControl* panL = Tagged(*link, kCtrlTagPanInL);
    IControl* panR = Tagged(*link, kCtrlTagPanInR);
    // Linking drives the pans through SetValueFromUserInput, so the pan parameters change too, and
    // then locks them. Unlinking only unlocks them, and they keep their hard right and left
    // values.
    if (Linked(panel)) {
      if (panR) {
        panR->SetValueFromUserInput(1.0);
        panR->SetDisabled(true);
      }
      if (panL) {
        panL->SetValueFromUserInput(0.0);
        panL->SetDisabled(true);
      }
    } else {
      if (panL) panL->SetDisabled(false);
      if (panR) panR->SetDisabled(false);
    }
  };
}

IActionFunction LinkMirrorAction(ProductPanel& panel, int partnerTag) {
  return [&panel, partnerTag](IControl* control) {
    // Does nothing while a preset file is being applied or the link parameter is off.
    if (panel.mApplyingPresetFile || !Linked(panel)) return;
    // The partner's own mirror finds the value already there and stops.
    if (IControl* partner = Tagged(*control, partnerTag)) partner->SetValueFromUserInput(control->GetValue());
  };
}

// --- Presets ----------------------------------------------------------------------

IActionFunction PresetBankAction(ProductPanel& panel) {
  // The row is saved into the index for the bank being left, and then the list is refilled for the
  // bank the parameter now selects: 0 is the factory bank and any other value is the user bank.
  return [&panel](IControl*) {
    PresetList* list = panel.mPresetList;
    if (!list) return;
    // The row goes to the bank the list holds, which the instrument's bank
    // feedback may have left behind the parameter.
    (panel.mListedBank == 0 ? panel.mFactoryPresetIndex : panel.mUserPresetIndex) = list->mCurrent;
    panel.ListPresetBank(ParamInt(panel, kParamPresetBank) == 0 ? 0 : 1);
  };
}

IActionFunction ProgramCaptionAction(ProductPanel& panel) {
  return [&panel](IControl*) {
    // The list's current row is the program.
    if (PresetList* list = panel.mPresetList) list->SetCurrent(ParamInt(panel, kParamProgram));
  };
}

IActionFunction RecallPresetAction(ProductPanel& panel) {
  return [&panel](IControl* button) {
    PresetList* list = panel.mPresetList;
    IControl* program = Tagged(*button, kCtrlTagProgram);
    if (!list || !program) return;
    // The highlighted row becomes the current one, and its normalised program value is mCurrent /
    // kLastProgram.
    list->mCurrent = list->mCursor;
    // Sent even when that program is already selected.
    program->SetValue(static_cast<double>(list->mCurrent) / kLastProgram);
    // SetDirty(true) sends the value to the program parameter and runs the caption's
    // ProgramCaptionAction.
    program->SetDirty(true);
  };
}

IActionFunction NextProgramAction(ProductPanel& panel) { return StepProgram(panel, 1); }

IActionFunction PreviousProgramAction(ProductPanel& panel) { return StepProgram(panel, -1); }

IMsgBoxCompletionHandlerFunc OverwriteConfirmHandler(ProductPanel& panel) {
  return PresetCommand(panel, kOverwriteProgram);
}

IMsgBoxCompletionHandlerFunc ResetConfirmHandler(ProductPanel& panel) { return PresetCommand(panel, kResetProgram); }

IActionFunction OverwritePresetAction(ProductPanel& panel) {
  return ConfirmPresetCommand(panel, "overwrite", "Overwrite Preset", &OverwriteConfirmHandler);
}

IActionFunction ResetPresetAction(ProductPanel& panel) {
  return ConfirmPresetCommand(panel, "reset", "Reset Preset", &ResetConfirmHandler);
}

IActionFunction PresetScrollAction(ProductPanel& panel) {
  return [&panel](IControl* bar) {
    PresetList* list = panel.mPresetList;
    if (!list) return;
    // d counts the rows that do not fit. A bar at 1 (the top) shows row 0, and a bar at 0 shows
    // row d; with 20 rows, 8 visible and a value of 0.5, d is 12 and the first visible row is 6.
    const int d = std::max(0, list->mCount - list->mVisibleRows);
    list->mFirstVisible = static_cast<int>(std::lround(d - d * bar->GetValue()));
    list->SetDirty(false);
  };
}

// --- Monitor and keyboard ---------------------------------------------------------

IActionFunction MonitorScrollAction(ProductPanel& panel) {
  return [&panel](IControl* bar) {
    MidiMonitor* monitor = panel.mMidiMonitor;
    if (!monitor) return;
    // This reverses ScrollbarPosition but truncates: with 15 rows and a bar at 0.5, the offset is
    // 5. With fewer than five rows the product is negative, and max clamps it to 0.
    const double back = (1.0 - bar->GetValue()) * (monitor->mRowCount - kMonitorVisibleRows);
    monitor->mScrollOffset = std::max(0, static_cast<int>(back));
    monitor->SetDirty(true);
  };
}

IActionFunction ClearMonitorAction(ProductPanel& panel) {
  return [&panel](IControl*) {
    if (panel.mMidiMonitor) panel.mMidiMonitor->Clear();
  };
}

IActionFunction AllNotesOffAction(ProductPanel& panel) {
  return [&panel](IControl*) {
    IMidiMsg msg;
    // Controller 123 with value 0 is the MIDI All Notes Off message.
    msg.MakeControlChangeMsg(123, 0, kOwnMsgOffset, panel.Core().mMidiChannel);
    panel.Core().SendMidiMsgFromUI(msg);
  };
}
