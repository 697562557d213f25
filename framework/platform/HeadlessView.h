#pragma once
// The headless backend: an offscreen OSMesa surface, a frame timer that only
// fires when the caller says so, and dialogs, menus and text entries answered
// from queues that a test or tool fills beforehand. Each question asked is
// recorded with the answer it got. A question with no queued answer gets the
// answer of a user who dismisses it: No (or Cancel, or OK for a box with only
// OK), a cancelled file dialog, a dismissed menu, a cancelled text entry.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "IPlatformView.h"

namespace fwk {

class HeadlessView : public IPlatformView {
 public:
  struct MessageBoxRecord {
    std::string text;
    std::string title;
    EMsgBoxType type;
    EMsgBoxResult result;
  };
  struct FileDialogRecord {
    EFileAction action;
    std::string ext;
    std::string result;  // empty: cancelled
  };
  struct MenuRecord {
    std::vector<std::string> items;
    int checkedIdx;
    IRECT anchor;
    int result;  // -1: dismissed
  };
  struct TextEntryRecord {
    std::string initial;
    IRECT bounds;
    bool committed;
    std::string result;
  };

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
  void StartTimer(int periodMs, std::function<void()> tick) override;
  void StopTimer() override;
  EMsgBoxResult ShowMessageBox(const char* text, const char* title, EMsgBoxType type) override;
  std::string PromptForFile(EFileAction action, const char* ext, const char* fileName, const char* dir) override;
  int ShowPopupMenu(const std::vector<std::string>& items, int checkedIdx, const IRECT& anchor) override;
  void ShowTextEntry(const IRECT& bounds, const IText& style, const char* initial,
                     std::function<void(const char*)> done) override;
  void HideMouseCursor(bool hide) override { mCursorHidden = hide; }

  // --- For tests and tools --------------------------------------------------------
  void QueueMessageBoxAnswer(EMsgBoxResult result) { mBoxAnswers.push_back(result); }
  // An empty path answers like a cancelled dialog.
  void QueueFileAnswer(const std::string& path) { mFileAnswers.push_back(path); }
  // -1 answers like a dismissed menu.
  void QueueMenuAnswer(int itemIdx) { mMenuAnswers.push_back(itemIdx); }
  void QueueTextEntryAnswer(const std::string& text) { mTextAnswers.push_back({true, text}); }
  void QueueTextEntryCancel() { mTextAnswers.push_back({false, std::string()}); }
  // Answers not used yet.
  std::size_t PendingAnswers() const {
    return mBoxAnswers.size() + mFileAnswers.size() + mMenuAnswers.size() + mTextAnswers.size();
  }

  const std::vector<MessageBoxRecord>& MessageBoxes() const { return mBoxes; }
  const std::vector<FileDialogRecord>& FileDialogs() const { return mFiles; }
  const std::vector<MenuRecord>& Menus() const { return mMenus; }
  const std::vector<TextEntryRecord>& TextEntries() const { return mTexts; }
  bool CursorHidden() const { return mCursorHidden; }
  int TimerPeriodMs() const { return mTimerPeriod; }
  // Runs the frame timer's function once, if it is running.
  void FireTimer();

 private:
  struct Impl;
  Impl* mImpl;
  std::deque<EMsgBoxResult> mBoxAnswers;
  std::deque<std::string> mFileAnswers;
  std::deque<int> mMenuAnswers;
  std::deque<std::pair<bool, std::string>> mTextAnswers;
  std::vector<MessageBoxRecord> mBoxes;
  std::vector<FileDialogRecord> mFiles;
  std::vector<MenuRecord> mMenus;
  std::vector<TextEntryRecord> mTexts;
  std::function<void()> mTimer;
  int mTimerPeriod = 0;
  bool mCursorHidden = false;
};

}  // namespace fwk
