#pragma once
// The editor's modal pieces on Windows: message box, file dialogs and pop-up
// menu. Each runs its own message loop and returns the user's answer.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>
#include <vector>

#include "framework/graphics/IGraphicsStructs.h"
#include "framework/plugin/IPlugConstants.h"

namespace fwk {

// MessageBoxA with the buttons of type; the button pressed.
EMsgBoxResult RunMessageBox(HWND owner, const char* text, const char* title, EMsgBoxType type);

// GetOpenFileNameW or GetSaveFileNameW listing files with extension ext (no
// dot; empty: every file), starting at fileName in dir. Open accepts only an
// existing file. Save appends ext to a name given without it and asks before
// replacing a file. The full path in UTF-8, or empty when cancelled.
std::string RunFileDialog(HWND owner, EFileAction action, const std::string& ext, const std::string& fileName,
                          const std::string& dir);

// TrackPopupMenu below anchor (window pixels of window), checkedIdx marked;
// the chosen index, or -1 when dismissed.
int RunPopupMenu(HWND window, const std::vector<std::string>& items, int checkedIdx, const IRECT& anchor);

}  // namespace fwk
