#pragma once
// A small Linux VST2 host for the editor tests, as a DAW is one: it loads a
// product's .so, owns a top-level X11 window on a virtual display of its own
// (Xvfb, started here), opens the editor into it, and runs its user-interface
// loop either as a GLib main loop (GTK and Qt hosts) or with effEditIdle calls.
#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/vst2/vst2_abi.h"

namespace x11test {

// An Xvfb of our own for the whole test program; DISPLAY names it.
class VirtualDisplay {
 public:
  // Why it cannot run (no Xvfb), or empty once it runs.
  static std::string Start();
  static void Stop();
};

// The process's GLib main loop, as a GTK or Qt host runs it on its
// user-interface thread (GLib is loaded from the system at run time).
class GLibLoop {
 public:
  static bool Available();
  // This thread runs the default context from now on (as gtk_main does).
  static void Acquire();
  static void Release();
  // One non-blocking pass of the loop.
  static void Iterate();
};

class X11TestHost {
 public:
  enum class Loop { kGLib, kIdleCalls };

  explicit X11TestHost(const std::string& pluginPath, Loop loop);
  ~X11TestHost();
  X11TestHost(const X11TestHost&) = delete;
  X11TestHost& operator=(const X11TestHost&) = delete;

  bool Loaded() const { return mEffect != nullptr; }
  std::string Error() const { return mError; }
  vst2::AEffect* Effect() const { return mEffect; }
  bool HasEditor() const { return mEffect && (mEffect->flags & vst2::kFlagHasEditor) != 0; }
  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.f);

  // The editor's size (effEditGetRect).
  bool EditorRect(int& width, int& height);
  // effEditOpen into the host's window (made at the editor's size), or into
  // the window given.
  bool OpenEditor();
  bool OpenEditorInto(uintptr_t window);
  void CloseEditor();
  // Destroys the host's window (and the editor's with it), as a host that
  // closes its plug-in window before it closes the editor does.
  void DestroyHostWindow();

  // Runs the host's loop for ms milliseconds, or until done() holds. True
  // when done() held.
  bool RunLoop(int ms, const std::function<bool()>& done = nullptr);
  int IdleCalls() const { return mIdleCalls; }

  // An event from the instrument, as effProcessEvents delivers it.
  void ReceiveMidi(uint8_t status, uint8_t data1, uint8_t data2);
  void ProcessBlock();

  Display* HostDisplay() const { return mDisplay; }
  Window HostWindow() const { return mWindow; }
  // The host window's children (the editor's window).
  std::vector<Window> Children() const;
  bool WindowSize(Window w, int& width, int& height, bool* viewable = nullptr) const;
  // The window's pixels as RGB, top row first.
  bool Grab(Window w, std::vector<uint8_t>& rgb, int& width, int& height) const;
  // A real pointer click at window pixel (x, y) of w (XTest).
  void Click(Window w, int x, int y);
  // A left-button press at (x, y) of w; moves in steps from the pointer's
  // place to (x, y) of w (which may lie outside the window), running the
  // loop between them; the release.
  void Press(Window w, int x, int y);
  void MoveTo(Window w, int x, int y, int steps);
  void Release();
  // Wheel notches at (x, y) of w: buttons 4 (away from the user) or 5.
  void Wheel(Window w, int x, int y, int notches);
  // Sizes the plug-in asked for through audioMasterSizeWindow.
  const std::vector<std::pair<int, int>>& SizeRequests() const { return mSizeRequests; }

 private:
  static intptr_t Callback(vst2::AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

  Loop mLoop;
  void* mLibrary = nullptr;
  vst2::AEffect* mEffect = nullptr;
  std::string mError;
  Display* mDisplay = nullptr;
  Window mWindow = 0;
  bool mEditorOpen = false;
  int mIdleCalls = 0;
  std::vector<std::pair<int, int>> mSizeRequests;
};

}  // namespace x11test
