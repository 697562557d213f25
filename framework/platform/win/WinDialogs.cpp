/*
 * Wraps the Win32 message box, common file dialogs and tracked pop-up menu, converting the
 * editor's enums, UTF-8 strings and window-pixel anchors to Win32 flags, wide strings and screen
 * coordinates, and back. The file dialog builds a double-null filter and seeds its path buffer
 * with the start name. After a save it enforces the extension and does its own replace question
 * for the renamed file.
 */
#include "framework/platform/win/WinDialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <cmath>

#include "framework/platform/FileNames.h"
#include "framework/platform/win/WinStrings.h"

namespace fwk {

namespace {

// Any type without its own case, kMB_OK included, gets a box with only an OK button.
UINT MessageBoxFlags(EMsgBoxType type) {
  switch (type) {
    case kMB_OKCANCEL:
      return MB_OKCANCEL;
    case kMB_YESNOCANCEL:
      return MB_YESNOCANCEL;
    case kMB_YESNO:
      return MB_YESNO;
    case kMB_RETRYCANCEL:
      return MB_RETRYCANCEL;
    case kMB_OK:
    default:
      return MB_OK;
  }
}

// An id with no matching enum, including the 0 MessageBoxA returns on failure, maps to kNoResult.
EMsgBoxResult MessageBoxAnswer(int id) {
  switch (id) {
    case IDOK:
      return kOK;
    case IDCANCEL:
      return kCANCEL;
    case IDABORT:
      return kABORT;
    case IDRETRY:
      return kRETRY;
    case IDIGNORE:
      return kIGNORE;
    case IDYES:
      return kYES;
    case IDNO:
      return kNO;
    default:
      return kNoResult;
  }
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  // A directory with the same name does not count, so it never triggers the replace question.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// "fwkpreset files (*.fwkpreset)\0*.fwkpreset\0\0", or every file.
std::wstring Filter(const std::string& ext) {
  // The filter is pairs of description and pattern, each ending in a null inside the string; the
  // final extra null ends the list, giving two nulls in a row.
  std::wstring filter;
  if (ext.empty()) {
    filter = L"All files (*.*)";
    filter.push_back(L'\0');
    filter += L"*.*";
  } else {
    filter = Widen(ext + " files (*." + ext + ")");
    filter.push_back(L'\0');
    filter += Widen("*." + ext);
  }
  filter.push_back(L'\0');
  filter.push_back(L'\0');
  return filter;
}

}  // namespace

EMsgBoxResult RunMessageBox(HWND owner, const char* text, const char* title, EMsgBoxType type) {
  return MessageBoxAnswer(MessageBoxA(owner, text ? text : "", title ? title : "", MessageBoxFlags(type)));
}

std::string RunFileDialog(HWND owner, EFileAction action, const std::string& ext, const std::string& fileName,
                          const std::string& dir) {
  const std::wstring filter = Filter(ext);
  const std::wstring defaultExt = Widen(ext);
  // Without a dir, the folder part of fileName is the start, so a full path given as fileName
  // opens where that file lies.
  const std::wstring startDir = Widen(dir.empty() ? FolderPart(fileName) : dir);
  // 32768 wide characters covers the longest extended-length path; the start name is cut short if
  // needed to leave room for the terminating null.
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring startName = Widen(FileNamePart(fileName));
  startName.copy(file.data(), std::min(startName.size(), file.size() - 1));

  OPENFILENAMEW ofn{};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter.c_str();
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = startDir.empty() ? nullptr : startDir.c_str();
  // The dialog appends this to a name typed without an extension.
  ofn.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
  // OFN_NOCHANGEDIR keeps the dialog from changing the host's current directory.
  ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  ofn.Flags |= action == kFileOpen ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT;

  const BOOL ok = action == kFileOpen ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
  // A cancel and a dialog error both give the empty path.
  if (!ok) return std::string();
  std::string path = Narrow(file.data());
  if (action == kFileSave && !HasExtension(path, ext)) {
    // A name typed with another extension keeps it in the dialog; the file is
    // saved under the name with ours, which the dialog has not asked about.
    path = WithExtension(path, ext);
    // Only an existing file is asked about; any answer but Yes cancels the whole save with an
    // empty path.
    if (FileExists(path)) {
      const std::wstring question = Widen(FileNamePart(path) + " already exists.\nDo you want to replace it?");
      if (MessageBoxW(owner, question.c_str(), L"Confirm Save As", MB_YESNO | MB_ICONWARNING) != IDYES)
        return std::string();
    }
  }
  return path;
}

int RunPopupMenu(HWND window, const std::vector<std::string>& items, int checkedIdx, const IRECT& anchor) {
  // No items means no menu, and the dismissed answer.
  if (items.empty()) return -1;
  HMENU menu = CreatePopupMenu();
  if (!menu) return -1;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const UINT flags = MF_STRING | (static_cast<int>(i) == checkedIdx ? MF_CHECKED : MF_UNCHECKED);
    AppendMenuW(menu, flags, static_cast<UINT_PTR>(i + 1), Widen(items[i]).c_str());
  }
  // The menu's top-left corner goes at the anchor's bottom-left, converted from client to screen
  // coordinates, so it opens just below the anchor.
  POINT pt{static_cast<LONG>(std::lround(anchor.L)), static_cast<LONG>(std::lround(anchor.B))};
  ClientToScreen(window, &pt);
  // Item ids are index + 1, so 0 means dismissed.
  const int id = static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_TOPALIGN,
                                                 pt.x, pt.y, 0, window, nullptr));
  DestroyMenu(menu);
  // TPM_RETURNCMD makes TrackPopupMenu return the chosen id instead of posting a command, so id 3
  // gives index 2 and 0 gives -1.
  return id > 0 ? id - 1 : -1;
}

}  // namespace fwk
