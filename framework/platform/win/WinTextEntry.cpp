/*
 * Puts a native edit box over the control being edited, styled from the text's colours, size and
 * alignment, and ends it on Return (commit), Escape (cancel) or loss of focus (commit). Finish
 * acts at most once: it reads the text, hides the box, posts endMessage to the parent so the owner
 * can destroy this object later, and then calls done. Colors gives the box's text and background
 * colours and its brush.
 */
#include "framework/platform/win/WinTextEntry.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "framework/platform/win/WinModule.h"
#include "framework/platform/win/WinStrings.h"

namespace fwk {

namespace {

// EditProc is installed and removed under this id; the procedure together with the id identifies
// the subclass.
constexpr UINT_PTR kSubclassId = 1;

COLORREF ToColorRef(const IColor& c) {
  // Only red, green and blue go into the COLORREF; the alpha of the style colour is dropped.
  return RGB(static_cast<BYTE>(c.R), static_cast<BYTE>(c.G), static_cast<BYTE>(c.B));
}

// Any alignment other than Near or Far centres the text.
DWORD AlignStyle(EAlign align) {
  switch (align) {
    case EAlign::Near:
      return ES_LEFT;
    case EAlign::Far:
      return ES_RIGHT;
    case EAlign::Center:
    default:
      return ES_CENTER;
  }
}

}  // namespace

WinTextEntry::WinTextEntry(HWND parent, const IRECT& bounds, const IText& style, float scale,
                           const std::string& initial, std::function<void(const char*)> done, UINT endMessage)
    : mParent(parent),
      mTextColor(ToColorRef(style.mTextEntryFGColor)),
      mBackColor(ToColorRef(style.mTextEntryBGColor)),
      mDone(std::move(done)),
      mEndMessage(endMessage) {
  // The style's size is scaled to window pixels and held at 8 or more, e.g. size 12 at scale 1.5
  // gives 18; the negative height asks for character height rather than cell height.
  const int fontPx = std::max(8, static_cast<int>(std::lround(style.mSize * scale)));
  mFont = CreateFontW(-fontPx, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Segoe UI");
  mBrush = CreateSolidBrush(mBackColor);

  // An edit box draws its line at the top; a box one line high, centred on
  // bounds, puts the text where the control showed it.
  const int left = static_cast<int>(std::lround(bounds.L));
  // Height is capped at one line plus 8 pixels: bounds 40 high with fontPx 18 give 26, with the
  // top at the middle minus 13.
  const int width = std::max(1, static_cast<int>(std::lround(bounds.W())));
  const int height = std::min(std::max(1, static_cast<int>(std::lround(bounds.H()))), fontPx + 8);
  const int top = static_cast<int>(std::lround(bounds.MH())) - height / 2;
  mEdit = CreateWindowExW(0, L"EDIT", Widen(initial).c_str(),
                          WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | AlignStyle(style.mAlign), left, top,
                          width, height, parent, nullptr, ThisModule(), nullptr);
  // Without a box the entry counts as finished at once, and done never runs.
  if (!mEdit) {
    mFinished = true;
    return;
  }
  SendMessageW(mEdit, WM_SETFONT, reinterpret_cast<WPARAM>(mFont), TRUE);
  // The object's address is the subclass data, which is how EditProc finds it; the destructor
  // removes the subclass before the object goes away.
  SetWindowSubclass(mEdit, &WinTextEntry::EditProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  // Selecting all the text lets typing replace the initial value.
  SendMessageW(mEdit, EM_SETSEL, 0, -1);
  SetFocus(mEdit);
}

WinTextEntry::~WinTextEntry() {
  // Setting finished first and removing the subclass before DestroyWindow keeps the focus loss
  // from destroying the box from committing.
  mFinished = true;
  if (mEdit) {
    RemoveWindowSubclass(mEdit, &WinTextEntry::EditProc, kSubclassId);
    const bool hadFocus = GetFocus() == mEdit;
    DestroyWindow(mEdit);
    // Focus goes back to the parent only if the box had it, so focus elsewhere is left alone.
    if (hadFocus && IsWindow(mParent)) SetFocus(mParent);
  }
  if (mFont) DeleteObject(mFont);
  if (mBrush) DeleteObject(mBrush);
}

HBRUSH WinTextEntry::Colors(HDC dc, HWND edit) const {
  // Any other window, or a failed brush, gets null.
  if (edit != mEdit || !mBrush) return nullptr;
  SetTextColor(dc, mTextColor);
  SetBkColor(dc, mBackColor);
  return mBrush;
}

void WinTextEntry::Finish(bool commit) {
  if (mFinished) return;
  mFinished = true;
  std::string text;
  if (commit) {
    const int n = GetWindowTextLengthW(mEdit);
    std::vector<wchar_t> buf(static_cast<std::size_t>(n) + 1, L'\0');
    GetWindowTextW(mEdit, buf.data(), n + 1);
    text = Narrow(buf.data());
  }
  // done is moved out before it runs, so a done that destroys this object or starts another entry
  // never touches a callback still held here.
  std::function<void(const char*)> done = std::move(mDone);
  mDone = nullptr;
  // The box goes away at once; the object once the parent handles the message.
  ShowWindow(mEdit, SW_HIDE);
  if (GetFocus() == mEdit) SetFocus(mParent);
  // Posting rather than destroying here lets EditProc, still on the stack, return through a living
  // object.
  PostMessageW(mParent, mEndMessage, 0, 0);
  if (commit && done) done(text.c_str());
}

LRESULT CALLBACK WinTextEntry::EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                        DWORD_PTR data) {
  WinTextEntry* self = reinterpret_cast<WinTextEntry*>(data);
  switch (msg) {
    case WM_GETDLGCODE:
      // Asking for all keys stops a dialog host from taking Return or Escape for its own
      // navigation.
      return DLGC_WANTALLKEYS | DefSubclassProc(hwnd, msg, wParam, lParam);
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        self->Finish(true);
        return 0;
      }
      if (wParam == VK_ESCAPE) {
        self->Finish(false);
        return 0;
      }
      break;
    case WM_CHAR:
      // Return and Escape were handled as keys; as characters they would beep.
      if (wParam == L'\r' || wParam == 0x1B) return 0;
      break;
    case WM_KILLFOCUS:
      // Losing focus commits; after Return or Escape mFinished is already set, so the focus change
      // Finish causes does nothing more.
      self->Finish(true);
      break;
    default:
      break;
  }
  return DefSubclassProc(hwnd, msg, wParam, lParam);
}

}  // namespace fwk
