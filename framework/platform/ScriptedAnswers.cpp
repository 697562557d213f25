/*
 * Each Answer method takes the front of its own queue, or the dismissing answer when that queue is
 * empty, adjusts it the way the real dialog would, records the question with its answer, and
 * returns or delivers it. The four queues are independent, so answers for different kinds of
 * question can be queued in any order relative to each other.
 */
#include "framework/platform/ScriptedAnswers.h"

namespace fwk {

EMsgBoxResult ScriptedAnswers::AnswerMessageBox(const char* text, const char* title, EMsgBoxType type) {
  EMsgBoxResult result;
  if (!mBoxAnswers.empty()) {
    result = mBoxAnswers.front();
    mBoxAnswers.pop_front();
  } else {
    // With nothing queued, an OK-only box gets OK, a Yes/No box gets No, and every other type,
    // Yes/No/Cancel included, gets Cancel.
    switch (type) {
      case kMB_OK:
        result = kOK;
        break;
      case kMB_YESNO:
        result = kNO;
        break;
      default:
        result = kCANCEL;
        break;
    }
  }
  mBoxes.push_back(MessageBoxRecord{text ? text : "", title ? title : "", type, result});
  return result;
}

std::string ScriptedAnswers::AnswerFileDialog(EFileAction action, const char* ext) {
  std::string result;
  if (!mFileAnswers.empty()) {
    result = mFileAnswers.front();
    mFileAnswers.pop_front();
  }
  const std::string e = ext ? ext : "";
  // Only a non-empty Save answer gets the suffix: with ext "wav", "take1" becomes "take1.wav"
  // while "take1.wav" stays as it is, and an answer shorter than ".wav" always gets it.
  if (!result.empty() && action == kFileSave && !e.empty()) {
    const std::string suffix = "." + e;
    if (result.size() < suffix.size() || result.compare(result.size() - suffix.size(), suffix.size(), suffix) != 0)
      result += suffix;
  }
  mFiles.push_back(FileDialogRecord{action, e, result});
  return result;
}

int ScriptedAnswers::AnswerPopupMenu(const std::vector<std::string>& items, int checkedIdx, const IRECT& anchor) {
  int result = -1;
  if (!mMenuAnswers.empty()) {
    result = mMenuAnswers.front();
    mMenuAnswers.pop_front();
  }
  // An index past the last item, such as 3 for three items, becomes -1, so the caller sees a
  // dismissed menu.
  if (result >= static_cast<int>(items.size())) result = -1;
  mMenus.push_back(MenuRecord{items, checkedIdx, anchor, result});
  return result;
}

void ScriptedAnswers::AnswerTextEntry(const IRECT& bounds, const char* initial,
                                      const std::function<void(const char*)>& done) {
  std::pair<bool, std::string> answer{false, std::string()};
  if (!mTextAnswers.empty()) {
    answer = mTextAnswers.front();
    mTextAnswers.pop_front();
  }
  mTexts.push_back(TextEntryRecord{initial ? initial : "", bounds, answer.first, answer.second});
  // The record is stored before done runs, so done already finds this entry in TextEntries(); a
  // cancel leaves done uncalled.
  if (answer.first && done) done(answer.second.c_str());
}

}  // namespace fwk
