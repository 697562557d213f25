#pragma once
// The headless backend: an offscreen OSMesa surface, a frame timer that only
// fires when the caller says so, and dialogs, menus and text entries answered
// from queues that a test or tool fills beforehand (ScriptedAnswers). Each
// question asked is recorded with the answer it got. A question with no
// queued answer gets the answer of a user who dismisses it: No (or Cancel, or
// OK for a box with only OK), a cancelled file dialog, a dismissed menu, a
// cancelled text entry.
#include <functional>
#include <string>
#include <vector>

#include "framework/platform/IPlatformView.h"
#include "framework/platform/ScriptedAnswers.h"

namespace fwk {

class HeadlessView : public IPlatformView, public ScriptedAnswers {
 public:
  HeadlessView();
  ~HeadlessView() override;

  bool Open(void* parent, int width, int height) override;
  void Close() override;
  bool IsOpen() const override;
  void SetSize(int width, int height) override;
  bool MakeCurrent() override;
  void SwapBuffers() override {}
  bool HasVisibleSurface() const override { return false; }
  void* GetProcAddress(const char* name) override;
  unsigned long ShareGroup() const override;
  void StartTimer(int periodMs, std::function<void()> tick) override;
  void StopTimer() override;
  EMsgBoxResult ShowMessageBox(const char* text, const char* title, EMsgBoxType type) override;
  std::string PromptForFile(EFileAction action, const char* ext, const char* fileName, const char* dir) override;
  int ShowPopupMenu(const std::vector<std::string>& items, int checkedIdx, const IRECT& anchor) override;
  void ShowTextEntry(const IRECT& bounds, const IText& style, const char* initial,
                     std::function<void(const char*)> done) override;
  void HideMouseCursor(bool hide) override { mCursorHidden = hide; }

  // The answers to the modal pieces come from the queues of ScriptedAnswers.
  ScriptedAnswers* UseScriptedAnswers() override { return this; }

  // --- For tests and tools --------------------------------------------------------
  bool CursorHidden() const { return mCursorHidden; }
  int TimerPeriodMs() const { return mTimerPeriod; }
  // Runs the frame timer's function once, if it is running.
  void FireTimer();

 private:
  struct Impl;
  Impl* mImpl;
  std::function<void()> mTimer;
  int mTimerPeriod = 0;
  bool mCursorHidden = false;
};

}  // namespace fwk
