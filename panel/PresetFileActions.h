#pragma once
// The save and load buttons of the right-hand panel: a preset file holds
// every parameter's normalised value keyed by its name (PresetFile.h). A
// loaded value goes through the panel's controls as a user's edit does, in
// parameter order, so the host hears of it and the instrument receives it.
// User-interface thread only ([ui]), with the editor open.
#include <string>

#include "framework/graphics/IControl.h"
#include "panel/ProductPanel.h"

// Asks for a file with the extension "fwkpreset" and writes it; a cancelled
// dialog or a file that cannot be written changes nothing.
void SavePresetFile(ProductPanel& panel);
// Asks for a file and gives its values to the controls of each parameter, in
// index order, until a parameter is missing or not a number. A cancelled
// dialog, an unreadable file or one that is not JSON changes nothing.
void LoadPresetFile(ProductPanel& panel);
// The same with the file's text already read (the fuzz target's way in).
void LoadPresetText(ProductPanel& panel, const std::string& text);

// What LoadPresetFile hands each control of a parameter.
struct ApplyLoadedValue {
  double value;
  void operator()(IControl& control) const { control.SetValueFromUserInput(value); }
};
