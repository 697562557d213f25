#include "panel/PanelActions.h"

#include <algorithm>
#include <cmath>

#include "framework/graphics/IGraphics.h"
#include "panel/MidiMonitor.h"
#include "panel/PresetList.h"

namespace {

IControl* Tagged(const IControl& from, int tag) {
  IGraphics* g = from.GetUI();
  return g ? g->GetControlWithTag(tag) : nullptr;
}

// A stepped parameter's whole value; a preset file may hand a control a value
// between two steps, which the parameter rounds and the control keeps as given.
int ParamInt(ProductCore& core, int paramIdx) { return core.Plug().GetParam(paramIdx)->Int(); }

bool Linked(ProductCore& core) { return ParamInt(core, kParamMixerLink) != 0; }

void SendProgramChange(ProductCore& core, int program) {
  IMidiMsg msg;
  msg.MakeProgramChange(program, kOwnMsgOffset, core.mMidiChannel);
  core.Plug().SendMidiMsgFromUI(msg);
}

// The list's current row is the program: highlighted, in view, scrollbar along.
void ShowCurrentRow(PresetList& list, int row) {
  list.mCurrent = row;
  list.mCursor = row;
  list.ScrollIntoView(row);
  list.SetDirty(false);
  list.SyncScrollbar();
}

// Asks before the instrument stores or resets the highlighted preset.
IActionFunction ConfirmPresetCommand(ProductCore& core, const char* verb, const char* title,
                                     IMsgBoxCompletionHandlerFunc (*handler)(ProductCore&)) {
  return [&core, verb, title, handler](IControl* button) {
    IGraphics* g = button->GetUI();
    if (!g || !core.mPresetList) return;
    WDL_String text;
    text.SetFormatted(100, "You are attempting to %s preset %d on %s bank. Please confirm!", verb,
                      core.mPresetList->mCursor, ParamInt(core, kParamPresetBank) == 0 ? "factory" : "user");
    g->ShowMessageBox(text.Get(), title, kMB_YESNO, handler(core));
  };
}

// On Yes: the command's program change, then the highlighted row twice, as
// it stands when the box is answered. No bank select goes with it.
IMsgBoxCompletionHandlerFunc PresetCommand(ProductCore& core, int command) {
  return [&core, command](EMsgBoxResult result) {
    if (result != kYES || !core.mPresetList) return;
    const int row = core.mPresetList->mCursor;
    SendProgramChange(core, command);
    SendProgramChange(core, row);
    SendProgramChange(core, row);
  };
}

// Program + step through the program caption, held within the parameter's range.
IActionFunction StepProgram(ProductCore& core, int step) {
  return [&core, step](IControl*) {
    ICaptionControl* caption = core.mProgramCaption;
    if (!caption) return;
    const IParam* p = core.Plug().GetParam(kParamProgram);
    caption->SetValue(p->ToNormalized(p->Value() + step));
    caption->SetDirty(true);
  };
}

}  // namespace

// --- Pages and views --------------------------------------------------------------

std::function<void(IControl&)> MainPageVisibility(const ProductCore& core, const IControl& pressed) {
  const bool show = pressed.GetTag() == core.Def().pageMainTag;
  return [show](IControl& c) { c.Hide(!show); };
}

std::function<void(IControl&)> AddPageVisibility(const ProductCore& core, const IControl& pressed) {
  const bool show = pressed.GetTag() == core.Def().pageAddTag;
  return [show](IControl& c) { c.Hide(!show); };
}

IActionFunction PageSwitchAction(ProductCore& core) {
  return [&core](IControl* pressed) {
    // Pressing the page already shown leaves its button on.
    pressed->SetValue(1.0);
    IGraphics* g = pressed->GetUI();
    if (!g) return;
    const ProductDefinition& def = core.Def();
    for (int tag : {def.pageMainTag, def.pageAddTag})
      if (pressed->GetTag() != tag)
        if (IControl* other = g->GetControlWithTag(tag)) other->SetValueFromUserInput(0.0);
    g->ForControlInGroup("main", MainPageVisibility(core, *pressed));
    g->ForControlInGroup("add", AddPageVisibility(core, *pressed));
    const IControl* add = g->GetControlWithTag(def.pageAddTag);
    if (add && add->GetValue() == 1.0) core.ApplyDelayUnitRule();
  };
}

void HideControl(IControl& control) { control.Hide(true); }

void ShowControl(IControl& control) { control.Hide(false); }

int ViewWidth(const ProductDefinition& def, bool monitor) {
  return def.editorWidth + (monitor ? kMonitorPanelWidth : 0);
}

int ViewHeight(const ProductDefinition& def, bool strip) { return def.editorHeight + (strip ? kBottomStripHeight : 0); }

IActionFunction ViewToggleAction(ProductCore& core) {
  return [&core](IControl* toggle) {
    IGraphics* g = toggle->GetUI();
    if (!g) return;
    auto flag = [g](int tag) {
      const IControl* c = g->GetControlWithTag(tag);
      return c ? static_cast<int>(c->GetValue()) : 0;
    };
    core.mShowKeyboard = flag(kCtrlTagKeyboardToggle);
    core.mShowMonitor = flag(kCtrlTagMonitorToggle);
    core.mShowMixer = flag(kCtrlTagMixerToggle);
    // Sized before the other strip's toggle goes off: going straight from one
    // strip to the other keeps the strip's height.
    const ProductDefinition& def = core.Def();
    g->Resize(ViewWidth(def, core.mShowMonitor == 1), ViewHeight(def, core.mShowKeyboard == 1 || core.mShowMixer == 1),
              1.f);

    const int tag = toggle->GetTag();
    if (tag == kCtrlTagMixerToggle || tag == kCtrlTagKeyboardToggle) {
      const bool mixer = tag == kCtrlTagMixerToggle;
      g->ForControlInGroup(mixer ? "keyboard" : "Mixer", HideControl);
      g->ForControlInGroup(mixer ? "Mixer" : "keyboard", ShowControl);
      IControl* other = g->GetControlWithTag(mixer ? kCtrlTagKeyboardToggle : kCtrlTagMixerToggle);
      if (other && other->GetValue() == 1.0) {
        other->SetValue(0.0);
        other->SetDirty(false);
      }
      (mixer ? core.mShowKeyboard : core.mShowMixer) = 0;
    }
    toggle->SetDirty(false);
  };
}

// --- Mixer ------------------------------------------------------------------------

IActionFunction MixerLinkAction(ProductCore& core) {
  return [&core](IControl* link) {
    IControl* panL = Tagged(*link, kCtrlTagPanInL);
    IControl* panR = Tagged(*link, kCtrlTagPanInR);
    if (Linked(core)) {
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

IActionFunction LinkMirrorAction(ProductCore& core, int partnerTag) {
  return [&core, partnerTag](IControl* control) {
    if (core.mApplyingPresetFile || !Linked(core)) return;
    // The partner's own mirror finds the value already there and stops.
    if (IControl* partner = Tagged(*control, partnerTag)) partner->SetValueFromUserInput(control->GetValue());
  };
}

// --- Presets ----------------------------------------------------------------------

IActionFunction PresetBankAction(ProductCore& core) {
  return [&core](IControl*) {
    PresetList* list = core.mPresetList;
    if (!list) return;
    // The row goes to the bank the list holds, which the instrument's bank
    // feedback may have left behind the parameter.
    (core.mListedBank == 0 ? core.mFactoryPresetIndex : core.mUserPresetIndex) = list->mCurrent;
    core.ListPresetBank(ParamInt(core, kParamPresetBank) == 0 ? 0 : 1);
  };
}

IActionFunction ProgramCaptionAction(ProductCore& core) {
  return [&core](IControl*) {
    if (PresetList* list = core.mPresetList) ShowCurrentRow(*list, ParamInt(core, kParamProgram));
  };
}

IActionFunction RecallPresetAction(ProductCore& core) {
  return [&core](IControl* button) {
    PresetList* list = core.mPresetList;
    IControl* program = Tagged(*button, kCtrlTagProgram);
    if (!list || !program) return;
    list->mCurrent = list->mCursor;
    // Sent even when that program is already selected.
    program->SetValue(static_cast<double>(list->mCurrent) / 49.0);
    program->SetDirty(true);
  };
}

IActionFunction NextProgramAction(ProductCore& core) { return StepProgram(core, 1); }

IActionFunction PreviousProgramAction(ProductCore& core) { return StepProgram(core, -1); }

IMsgBoxCompletionHandlerFunc OverwriteConfirmHandler(ProductCore& core) {
  return PresetCommand(core, kOverwriteProgram);
}

IMsgBoxCompletionHandlerFunc ResetConfirmHandler(ProductCore& core) { return PresetCommand(core, kResetProgram); }

IActionFunction OverwritePresetAction(ProductCore& core) {
  return ConfirmPresetCommand(core, "overwrite", "Overwrite Preset", &OverwriteConfirmHandler);
}

IActionFunction ResetPresetAction(ProductCore& core) {
  return ConfirmPresetCommand(core, "reset", "Reset Preset", &ResetConfirmHandler);
}

IActionFunction PresetScrollAction(ProductCore& core) {
  return [&core](IControl* bar) {
    PresetList* list = core.mPresetList;
    if (!list) return;
    const int d = std::max(0, list->mCount - list->mVisibleRows);
    list->mFirstVisible = static_cast<int>(std::lround(d - d * bar->GetValue()));
    list->SetDirty(false);
  };
}

// --- Monitor and keyboard ---------------------------------------------------------

IActionFunction MonitorScrollAction(ProductCore& core) {
  return [&core](IControl* bar) {
    MidiMonitor* monitor = core.mMidiMonitor;
    if (!monitor) return;
    const double back = (1.0 - bar->GetValue()) * (monitor->mRowCount - kMonitorVisibleRows);
    monitor->mScrollOffset = std::max(0, static_cast<int>(back));
    monitor->SetDirty(true);
  };
}

IActionFunction ClearMonitorAction(ProductCore& core) {
  return [&core](IControl*) {
    if (core.mMidiMonitor) core.mMidiMonitor->Clear();
  };
}

IActionFunction AllNotesOffAction(ProductCore& core) {
  return [&core](IControl*) {
    IMidiMsg msg;
    msg.MakeControlChangeMsg(123, 0, kOwnMsgOffset, core.mMidiChannel);
    core.Plug().SendMidiMsgFromUI(msg);
  };
}

// --- Incoming-value maps ----------------------------------------------------------

double BendRangeMidiMap(double x) { return x * 127.0 / 24.0; }

double NoteValueMidiMap(double x) { return x * 127.0 / 18.0; }
