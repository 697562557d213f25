#pragma once
// The behaviour the layouts attach to buttons, switches, captions and
// scrollbars, and the completions of the store and reset boxes. Every product
// uses them unchanged; what differs is read from the product's definition
// (page-button tags, delay companions, editor size, preset-list rows). Each
// action captures the product's ProductPanel and reaches controls through the
// open editor or the panel's own pointers to them.
//
// Everything here runs on the user-interface thread ([ui]): mouse events, the
// layout and message-box completions.
#include "framework/graphics/IControl.h"
#include "framework/graphics/IGraphicsStructs.h"
#include "panel/MidiControls.h"
#include "panel/ProductPanel.h"

// Program-change numbers of the instrument's store and reset commands.
constexpr int kOverwriteProgram = 111;
constexpr int kResetProgram = 112;

// --- Pages and views --------------------------------------------------------------
// Click function of both page buttons: shows the pressed button's page, hides
// the other, and on the "add" page applies the delay-unit rule.
IActionFunction PageSwitchAction(ProductPanel& panel);
// Hide or show one control of a page by the pressed page button.
std::function<void(IControl&)> MainPageVisibility(const ProductPanel& panel, const IControl& pressed);
std::function<void(IControl&)> AddPageVisibility(const ProductPanel& panel, const IControl& pressed);
// The three view toggles: keep the view, size the window, show one strip.
IActionFunction ViewToggleAction(ProductPanel& panel);
void HideControl(IControl& control);
void ShowControl(IControl& control);
// Window size for a view: the monitor panel widens it, a strip lengthens it.
int ViewWidth(const ProductDefinition& def, bool monitor);
int ViewHeight(const ProductDefinition& def, bool strip);

// --- Mixer ------------------------------------------------------------------------
// The "Mixer Link" switch: linked, the pans go hard right and left and lock.
IActionFunction MixerLinkAction(ProductPanel& panel);
// While linked, the partner control takes this control's value.
IActionFunction LinkMirrorAction(ProductPanel& panel, int partnerTag);

// --- Presets ----------------------------------------------------------------------
IActionFunction PresetBankAction(ProductPanel& panel);
IActionFunction ProgramCaptionAction(ProductPanel& panel);
IActionFunction RecallPresetAction(ProductPanel& panel);
IActionFunction NextProgramAction(ProductPanel& panel);
IActionFunction PreviousProgramAction(ProductPanel& panel);
IActionFunction OverwritePresetAction(ProductPanel& panel);
IActionFunction ResetPresetAction(ProductPanel& panel);
IMsgBoxCompletionHandlerFunc OverwriteConfirmHandler(ProductPanel& panel);
IMsgBoxCompletionHandlerFunc ResetConfirmHandler(ProductPanel& panel);
IActionFunction PresetScrollAction(ProductPanel& panel);

// --- Monitor and keyboard ---------------------------------------------------------
IActionFunction MonitorScrollAction(ProductPanel& panel);
IActionFunction ClearMonitorAction(ProductPanel& panel);
IActionFunction AllNotesOffAction(ProductPanel& panel);
