#pragma once
// The preset files' open and save dialogs on X11. When a desktop helper is
// installed (zenity, else kdialog) it shows the desktop's own dialog; it runs
// as a child process given its arguments as a vector (no shell), and its
// answer comes back on a pipe. Otherwise the framework's own prompt asks for
// the path. The rules are those of the Windows dialogs either way: Open
// accepts only an existing file; Save adds the extension to a name typed
// without it and asks before replacing a file.
#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "framework/graphics/IGraphicsStructs.h"

namespace fwk {

std::string RunX11FileDialog(Display* display, Window view, EFileAction action, const std::string& ext,
                             const std::string& fileName, const std::string& dir);

// The full path of the executable name in a folder of PATH, or empty.
std::string FindProgramOnPath(const char* name);
// The helper's full path (searched on PATH), or empty when none is installed.
// FWK_FILE_DIALOG_HELPER=none turns the helpers off (the framework's prompt).
std::string FindFileDialogHelper();
// The helper's argument vector for the dialog (argv[0] is the helper).
std::vector<std::string> FileDialogHelperArgs(const std::string& helper, EFileAction action, const std::string& ext,
                                              const std::string& start);
// Runs argv without a shell; its standard output, and whether it exited 0.
bool RunHelper(const std::vector<std::string>& argv, std::string& output);

}  // namespace fwk
