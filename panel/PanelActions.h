#pragma once
// The behaviour the layouts attach to buttons, switches, captions and
// scrollbars, the completions of the store and reset boxes, and the
// incoming-value maps. Every product uses them unchanged; what differs is
// read from the product's definition (page-button tags, delay companions,
// editor size, preset-list rows). Each action captures the product's
// ProductCore and reaches controls through the open editor.
//
// Everything here runs on the user-interface thread ([ui]): mouse events, the
// layout, message-box completions, and for the maps the timer tick.
#include "core/ProductCore.h"
#include "framework/graphics/IControl.h"
#include "framework/graphics/IGraphicsStructs.h"
#include "panel/MidiControls.h"

// Program-change numbers of the instrument's store and reset commands.
constexpr int kOverwriteProgram = 111;
constexpr int kResetProgram = 112;

// --- Pages and views --------------------------------------------------------------
// Click function of both page buttons: shows the pressed button's page, hides
// the other, and on the "add" page applies the delay-unit rule.
IActionFunction PageSwitchAction(ProductCore& core);
// Hide or show one control of a page by the pressed page button.
std::function<void(IControl&)> MainPageVisibility(const ProductCore& core, const IControl& pressed);
std::function<void(IControl&)> AddPageVisibility(const ProductCore& core, const IControl& pressed);
// The three view toggles: keep the view, size the window, show one strip.
IActionFunction ViewToggleAction(ProductCore& core);
void HideControl(IControl& control);
void ShowControl(IControl& control);
// Window size for a view: the monitor panel widens it, a strip lengthens it.
int ViewWidth(const ProductDefinition& def, bool monitor);
int ViewHeight(const ProductDefinition& def, bool strip);

// --- Mixer ------------------------------------------------------------------------
// The "Mixer Link" switch: linked, the pans go hard right and left and lock.
IActionFunction MixerLinkAction(ProductCore& core);
// While linked, the partner control takes this control's value.
IActionFunction LinkMirrorAction(ProductCore& core, int partnerTag);

// --- Presets ----------------------------------------------------------------------
IActionFunction PresetBankAction(ProductCore& core);
IActionFunction ProgramCaptionAction(ProductCore& core);
IActionFunction RecallPresetAction(ProductCore& core);
IActionFunction NextProgramAction(ProductCore& core);
IActionFunction PreviousProgramAction(ProductCore& core);
IActionFunction OverwritePresetAction(ProductCore& core);
IActionFunction ResetPresetAction(ProductCore& core);
IMsgBoxCompletionHandlerFunc OverwriteConfirmHandler(ProductCore& core);
IMsgBoxCompletionHandlerFunc ResetConfirmHandler(ProductCore& core);
IActionFunction PresetScrollAction(ProductCore& core);

// --- Monitor and keyboard ---------------------------------------------------------
IActionFunction MonitorScrollAction(ProductCore& core);
IActionFunction ClearMonitorAction(ProductCore& core);
IActionFunction AllNotesOffAction(ProductCore& core);

// --- Incoming-value maps (applied to the received value / 127) -----------------------
// 0 to 24 semitones onto "Bend Range".
double BendRangeMidiMap(double x);
// The 19 note values 0 to 18 onto "LFO Note".
double NoteValueMidiMap(double x);
