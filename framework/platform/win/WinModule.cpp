#include "framework/platform/win/WinModule.h"

#include <cwchar>
#include <string>

namespace fwk {

namespace {

// Editor windows are made and destroyed on the host's user-interface thread
// only, so the count needs no lock.
int gClassUsers = 0;
std::wstring gClassName;

}  // namespace

HMODULE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

const wchar_t* AcquireWindowClass(WNDPROC proc) {
  if (gClassUsers == 0) {
    wchar_t name[64];
    std::swprintf(name, 64, L"FwkEditor%p", static_cast<void*>(ThisModule()));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // Own DC: the OpenGL context stays bound to one device context for the
    // window's life. Double clicks arrive as their own messages.
    wc.style = CS_OWNDC | CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.hInstance = ThisModule();
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.lpszClassName = name;
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
    gClassName = name;
  }
  ++gClassUsers;
  return gClassName.c_str();
}

void ReleaseWindowClass() {
  if (gClassUsers <= 0) return;
  if (--gClassUsers == 0) UnregisterClassW(gClassName.c_str(), ThisModule());
}

}  // namespace fwk
