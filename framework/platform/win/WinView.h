#pragma once
// The Windows backend: the editor is a child window of the host's window with
// its own WGL context (given no host window, a hidden top-level window). Its messages become IGraphics input in panel
// coordinates (mouse with capture, wheel notches, double clicks, leaving,
// keys as virtual-key codes); a window timer drives the editor's frames; the
// modal pieces are the system's menus, message boxes, file dialogs and an edit
// box. Every operation runs on the host's user-interface thread, the thread
// that owns the window.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <functional>
#include <memory>

#include "framework/platform/IPlatformView.h"
#include "framework/platform/ScriptedAnswers.h"
#include "framework/platform/win/WinInput.h"

namespace fwk {

class WinTextEntry;

class WinView : public IPlatformView {
 public:
  WinView();
  ~WinView() override;

  void SetEditor(IGraphics* graphics) override { mGraphics = graphics; }

  bool Open(void* parent, int width, int height) override;
  void Close() override;
  bool IsOpen() const override { return mHwnd != nullptr; }
  void SetSize(int width, int height) override;
  bool MakeCurrent() override;
  void SwapBuffers() override;
  void* GetProcAddress(const char* name) override;
  unsigned long ShareGroup() const override { return mGroup; }
  void StartTimer(int periodMs, std::function<void()> tick) override;
  void StopTimer() override;
  EMsgBoxResult ShowMessageBox(const char* text, const char* title, EMsgBoxType type) override;
  std::string PromptForFile(EFileAction action, const char* ext, const char* fileName, const char* dir) override;
  int ShowPopupMenu(const std::vector<std::string>& items, int checkedIdx, const IRECT& anchor) override;
  void ShowTextEntry(const IRECT& bounds, const IText& style, const char* initial,
                     std::function<void(const char*)> done) override;
  void HideMouseCursor(bool hide) override;
  ScriptedAnswers* UseScriptedAnswers() override {
    mScripted = true;
    return &mAnswers;
  }

  HWND Window() const { return mHwnd; }

 private:
  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void MouseButton(UINT msg, WPARAM wParam, LPARAM lParam);
  void MouseMove(WPARAM wParam, LPARAM lParam);
  void MouseWheel(WPARAM wParam, LPARAM lParam);
  bool Key(UINT msg, WPARAM wParam, LPARAM lParam);
  void Redraw(bool everything);
  // Window pixels to panel coordinates.
  float PanelX(int x) const;
  float PanelY(int y) const;
  bool CreateContext();
  void DestroyContext();

  IGraphics* mGraphics = nullptr;
  HWND mHwnd = nullptr;
  HDC mDC = nullptr;
  HGLRC mGL = nullptr;
  unsigned long mGroup = 0;
  HMODULE mOpenGL = nullptr;
  std::function<void()> mTick;
  bool mHoldsClass = false;
  bool mTimerRunning = false;
  bool mTrackingLeave = false;
  bool mCursorHidden = false;
  bool mForwardingKey = false;
  ButtonState mButtons;
  WheelAccumulator mWheel;
  std::unique_ptr<WinTextEntry> mTextEntry;
  // Set when a tool drives the editor: menus, boxes, dialogs and text entries
  // are answered from mAnswers and never shown.
  bool mScripted = false;
  ScriptedAnswers mAnswers;
  // Without a host window the editor lives in a hidden top-level window.
  bool mOwnWindow = false;
};

}  // namespace fwk
