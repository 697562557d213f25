#pragma once
// Everything in fwkhost that differs by operating system: loading a plug-in
// file and finding its entry, putting standard output into a mode that
// writes the same bytes everywhere, and the window an editor opens in.
#include <memory>
#include <string>

class PluginModule {
 public:
  // Loads the file; null and a message in `error` when it cannot be loaded.
  static std::unique_ptr<PluginModule> Load(const std::string& path, std::string& error);
  ~PluginModule();
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  // The exported function of that name, or null.
  void* Symbol(const char* name) const;

 private:
  explicit PluginModule(void* handle) : mHandle(handle) {}
  void* mHandle;
};

// Standard output and error write "\n" as one byte on every system, so a run
// on Windows prints byte for byte what a run on Linux prints.
void UseBinaryStdout();

// The window the plug-in's editor opens in, of the editor's size: on Windows
// a top-level window of fwkhost's own, shown; null elsewhere, where editors
// open headless. One at a time; CloseEditorWindow destroys it.
void* OpenEditorWindow(int width, int height);
void CloseEditorWindow();
