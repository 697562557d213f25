#pragma once
// Answers to an editor's modal pieces (message boxes, file dialogs, pop-up
// menus, text entries) that a test or tool gives beforehand, in order, and a
// record of every question with the answer it got. A question with no
// answer queued gets the answer of a user who dismisses it: No (or Cancel, or
// OK for a box with only OK), a cancelled file dialog, a dismissed menu, a
// cancelled text entry. The headless view always answers this way; a
// windowed view does when a tool drives its editor.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/graphics/IGraphicsStructs.h"
#include "framework/plugin/IPlugConstants.h"

namespace fwk {

class ScriptedAnswers {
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

  // --- The questions, answered from the queues -----------------------------------
  EMsgBoxResult AnswerMessageBox(const char* text, const char* title, EMsgBoxType type);
  // As the system dialog does, a saved name given without the extension gets it.
  std::string AnswerFileDialog(EFileAction action, const char* ext);
  int AnswerPopupMenu(const std::vector<std::string>& items, int checkedIdx, const IRECT& anchor);
  // Runs done with the queued text unless the entry is cancelled.
  void AnswerTextEntry(const IRECT& bounds, const char* initial, const std::function<void(const char*)>& done);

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

 private:
  std::deque<EMsgBoxResult> mBoxAnswers;
  std::deque<std::string> mFileAnswers;
  std::deque<int> mMenuAnswers;
  std::deque<std::pair<bool, std::string>> mTextAnswers;
  std::vector<MessageBoxRecord> mBoxes;
  std::vector<FileDialogRecord> mFiles;
  std::vector<MenuRecord> mMenus;
  std::vector<TextEntryRecord> mTexts;
};

}  // namespace fwk
