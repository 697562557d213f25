#pragma once
// A single-line edit box over part of the editor window for typing a value.
// Return or leaving the box commits the text; Escape cancels it.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <functional>
#include <string>

#include "framework/graphics/IGraphicsStructs.h"

namespace fwk {

class WinTextEntry {
 public:
  // Shows the box over bounds (window pixels of parent) holding initial, all
  // selected, with the keyboard. When the entry ends, endMessage is posted to
  // parent, which then destroys this object.
  WinTextEntry(HWND parent, const IRECT& bounds, const IText& style, float scale, const std::string& initial,
               std::function<void(const char*)> done, UINT endMessage);
  // Removes the box; done does not run if the entry had not ended.
  ~WinTextEntry();
  WinTextEntry(const WinTextEntry&) = delete;
  WinTextEntry& operator=(const WinTextEntry&) = delete;

  bool Finished() const { return mFinished; }
  // The brush and colours for the parent's WM_CTLCOLOREDIT, or null when
  // edit is not this box.
  HBRUSH Colors(HDC dc, HWND edit) const;

 private:
  static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data);
  void Finish(bool commit);

  HWND mParent;
  HWND mEdit = nullptr;
  HFONT mFont = nullptr;
  HBRUSH mBrush = nullptr;
  COLORREF mTextColor;
  COLORREF mBackColor;
  std::function<void(const char*)> mDone;
  UINT mEndMessage;
  bool mFinished = false;
};

}  // namespace fwk
