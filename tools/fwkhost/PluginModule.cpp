#include "PluginModule.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <vector>

std::unique_ptr<PluginModule> PluginModule::Load(const std::string& path, std::string& error) {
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

void UseBinaryStdout() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

#else
#include <dlfcn.h>

std::unique_ptr<PluginModule> PluginModule::Load(const std::string& path, std::string& error) {
  // A bare file name would make dlopen search the library path, not the
  // current folder.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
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

#endif
