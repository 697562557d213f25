#pragma once
// The Linux backend. Given the host's window (an X11 Window id, as VST2's
// effEditOpen passes it), the editor is a child window of it on a connection
// of its own, with a GLX context, drawn by the same NanoVG renderer as
// everywhere. Given no window (tests and command-line tools), it is the
// headless view: an offscreen OSMesa surface with scripted dialogs.
//
// The window's events and the editor's frame timer run on the thread that
// opened the editor (the host's user-interface thread), from two sources:
// - the host's GLib main loop, when the opening thread runs one (GTK and Qt
//   hosts, REAPER): a source on the connection's file descriptor and a
//   10 ms timeout source are attached to that loop, so input, frames and the
//   plug-in timers run with no help from the host;
// - the host's idle calls (effEditIdle), which every other VST2 host on
//   Linux sends to open editors.
// Each pass dispatches the pending X events, then runs the plug-in timers
// that are due (the 20 ms tick that brings MIDI and automation to the panel)
// and the editor's frame when its period has passed.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/platform/HeadlessView.h"
#include "framework/platform/win/WinInput.h"
#include "framework/platform/x11/X11Input.h"

namespace fwk {

class X11View : public HeadlessView {
 public:
  X11View();
  ~X11View() override;

  void SetEditor(IGraphics* graphics) override { mGraphics = graphics; }

  bool Open(void* parent, int width, int height) override;
  void Close() override;
  bool IsOpen() const override;
  void SetSize(int width, int height) override;
  bool MakeCurrent() override;
  void SwapBuffers() override;
  bool HasVisibleSurface() const override { return mX != nullptr; }
  void* GetProcAddress(const char* name) override;
  void StartTimer(int periodMs, std::function<void()> tick) override;
  void StopTimer() override;
  bool HostIdle() override;
  EMsgBoxResult ShowMessageBox(const char* text, const char* title, EMsgBoxType type) override;
  std::string PromptForFile(EFileAction action, const char* ext, const char* fileName, const char* dir) override;
  int ShowPopupMenu(const std::vector<std::string>& items, int checkedIdx, const IRECT& anchor) override;
  void ShowTextEntry(const IRECT& bounds, const IText& style, const char* initial,
                     std::function<void(const char*)> done) override;
  void HideMouseCursor(bool hide) override;
  ScriptedAnswers* UseScriptedAnswers() override {
    mScripted = true;
    return HeadlessView::UseScriptedAnswers();
  }

  // --- For tests --------------------------------------------------------------------
  // The editor's own X window, 0 when it is headless or closed.
  unsigned long Window() const;
  // Whether the window's events and timer run in the host's GLib main loop.
  bool RunsInHostLoop() const;

 private:
  struct X;
  // Dispatches pending events, then runs what is due of the timers.
  void Pump();
  void HandleEvent(void* event);
  void MouseButton(void* event, bool press);
  void EndTextEntry();
  void RestoreHostContext();
  void NoSwapWait();
  void AttachToHostLoop();
  void DetachFromHostLoop();
  static int OnHostLoopTimeout(void* self);
  static int OnHostLoopInput(int fd, int condition, void* self);
  float Panel(int v) const;

  IGraphics* mGraphics = nullptr;
  std::unique_ptr<X> mX;
  std::function<void()> mTick;
  std::chrono::steady_clock::duration mTickPeriod{};
  std::chrono::steady_clock::time_point mLastTick;
  bool mInPump = false;
  bool mScripted = false;
  bool mCursorHidden = false;
  ButtonState mButtons;
  ClickCounter mClicks;
  std::thread::id mThread;
};

}  // namespace fwk
