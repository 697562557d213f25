#pragma once
// This binary's module and the window class of its editor windows.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace fwk {

// The DLL (or program) this code is linked into.
HMODULE ThisModule();

// The editor window class, registered on first use with proc as its window
// procedure. Its name carries the module's address, so two of our plug-ins in
// one host never share a class (and so a procedure). Null on failure.
const wchar_t* AcquireWindowClass(WNDPROC proc);
// Unregisters the class when its last user releases it, so a host that
// unloads and loads the DLL again gets a fresh one.
void ReleaseWindowClass();

}  // namespace fwk
