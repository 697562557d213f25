/*
 * Loads a plug-in binary and resolves its exports, with one branch for Windows and one for other
 * systems. The handle lives as long as the PluginModule and is released in its destructor, so any
 * symbol taken from it is only usable while the module lives. The Windows branch also owns at most
 * one editor parent window at a time. Elsewhere no window is made, so the plug-in's editor gets a
 * null parent.
 */
#include "tools/fwkhost/PluginModule.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <vector>

std::unique_ptr<PluginModule> PluginModule::Load(const std::string& path, std::string& error) {
  // With a length of -1 the count includes the terminating null. If the conversion fails, `wide`
  // holds a single null, the load fails, and the error code is reported.
  const int n = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
  std::vector<wchar_t> wide(static_cast<std::size_t>(n > 0 ? n : 1), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), n);
  HMODULE h = LoadLibraryW(wide.data());
  if (!h) {
    error = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
    return nullptr;
  }
  return std::unique_ptr<PluginModule>(new PluginModule(reinterpret_cast<void*>(h)));
}

PluginModule::~PluginModule() { FreeLibrary(reinterpret_cast<HMODULE>(mHandle)); }

void* PluginModule::Symbol(const char* name) const {
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(mHandle), name));
}

// Binary mode keeps the runtime from turning "\n" into "\r\n" on both streams.
void UseBinaryStdout() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

namespace {

// Only one editor window exists at a time, and opening a new one destroys the previous one.
HWND gEditorWindow = nullptr;

LRESULT CALLBACK EditorWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

// AdjustWindowRect grows the rectangle by the frame and caption, so the client area is exactly
// width by height. A zero or negative size becomes 1.
void* OpenEditorWindow(int width, int height) {
  CloseEditorWindow();
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = EditorWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = L"FwkHostEditorWindow";
  RegisterClassExW(&wc);  // fails harmlessly when already registered
  RECT r{0, 0, width > 0 ? width : 1, height > 0 ? height : 1};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  AdjustWindowRect(&r, style, FALSE);
  gEditorWindow = CreateWindowExW(0, wc.lpszClassName, L"fwkhost", style | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                                  r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
  return gEditorWindow;
}

// Safe to call repeatedly: with no window it only clears the handle.
void CloseEditorWindow() {
  if (gEditorWindow) DestroyWindow(gEditorWindow);
  gEditorWindow = nullptr;
}

#else
#include <dlfcn.h>

std::unique_ptr<PluginModule> PluginModule::Load(const std::string& path, std::string& error) {
  // A bare file name would make dlopen search the library path, not the
  // current folder.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  // RTLD_NOW resolves all the binary's symbols at load, so a missing one fails here and not at
  // first call. RTLD_LOCAL keeps its symbols out of the global namespace.
  void* h = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    const char* why = dlerror();
    error = why ? why : ("cannot load " + path);
    return nullptr;
  }
  return std::unique_ptr<PluginModule>(new PluginModule(h));
}

PluginModule::~PluginModule() { dlclose(mHandle); }

void* PluginModule::Symbol(const char* name) const { return dlsym(mHandle, name); }

void UseBinaryStdout() {}

// No parent window is ever made here, so effEditOpen always receives null.
void* OpenEditorWindow(int /*width*/, int /*height*/) { return nullptr; }

void CloseEditorWindow() {}

#endif
