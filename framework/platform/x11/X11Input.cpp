/*
 * Translates X key symbols into the controls' Windows-style key codes and into the UTF-8 text they
 * type, and edits a single line held as UTF-8 bytes. LineEdit keeps its caret as a byte offset on
 * a character boundary. Every move and deletion goes through PrevBoundary or NextBoundary. Key
 * routes the editing keysyms to those operations and sends any other key's text to Insert.
 */
#include "framework/platform/x11/X11Input.h"

#include <X11/keysym.h>

#include "framework/graphics/IGraphicsStructs.h"

namespace fwk {

int VirtualKeyFromKeySym(unsigned long ks) {
  // Letter keysyms are contiguous within each case, so a and A map to the same code; XK_c gives
  // kVK_A + 2.
  if (ks >= XK_a && ks <= XK_z) return kVK_A + static_cast<int>(ks - XK_a);
  if (ks >= XK_A && ks <= XK_Z) return kVK_A + static_cast<int>(ks - XK_A);
  if (ks >= XK_0 && ks <= XK_9) return kVK_0 + static_cast<int>(ks - XK_0);
  if (ks >= XK_KP_0 && ks <= XK_KP_9) return kVK_NUMPAD0 + static_cast<int>(ks - XK_KP_0);
  // F1 through F24 are consecutive keysyms, so XK_F5 gives kVK_F1 + 4.
  if (ks >= XK_F1 && ks <= XK_F24) return kVK_F1 + static_cast<int>(ks - XK_F1);
  switch (ks) {
    case XK_BackSpace:
      return kVK_BACK;
    case XK_Tab:
    // Shift+Tab arrives as ISO_Left_Tab and is still Tab to the controls.
    case XK_ISO_Left_Tab:
      return kVK_TAB;
    case XK_Return:
    case XK_KP_Enter:
      return kVK_RETURN;
    case XK_Shift_L:
    case XK_Shift_R:
      return kVK_SHIFT;
    case XK_Control_L:
    case XK_Control_R:
      return kVK_CONTROL;
    case XK_Alt_L:
    case XK_Alt_R:
      return kVK_MENU;
    case XK_Escape:
      return kVK_ESCAPE;
    case XK_space:
      return kVK_SPACE;
    case XK_Prior:
    case XK_KP_Prior:
      return kVK_PRIOR;
    case XK_Next:
    case XK_KP_Next:
      return kVK_NEXT;
    case XK_End:
    case XK_KP_End:
      return kVK_END;
    case XK_Home:
    case XK_KP_Home:
      return kVK_HOME;
    case XK_Left:
    case XK_KP_Left:
      return kVK_LEFT;
    case XK_Up:
    case XK_KP_Up:
      return kVK_UP;
    case XK_Right:
    case XK_KP_Right:
      return kVK_RIGHT;
    case XK_Down:
    case XK_KP_Down:
      return kVK_DOWN;
    case XK_Insert:
    case XK_KP_Insert:
      return kVK_INSERT;
    case XK_Delete:
    case XK_KP_Delete:
      return kVK_DELETE;
    default:
      return kVK_NONE;
  }
}

namespace {

std::string Utf8(unsigned long cp) {
  std::string s;
  // Encodes by range. For example, 0xE9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
  // Values of 0x110000 or more give an empty string.
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x110000) {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

}  // namespace

std::string TextFromKeySym(unsigned long ks) {
  // Latin-1 key symbols are their own code points; newer ones carry the code
  // point above 0x1000000.
  if ((ks >= 0x20 && ks <= 0x7E) || (ks >= 0xA0 && ks <= 0xFF)) return Utf8(ks);
  // Keypad digits type their digit, so XK_KP_7 gives "7".
  if (ks >= XK_KP_0 && ks <= XK_KP_9) return Utf8('0' + (ks - XK_KP_0));
  // For example, 0x10020AC yields code point 0x20AC, three bytes of UTF-8.
  if (ks >= 0x1000100 && ks <= 0x110FFFF) return Utf8(ks - 0x1000000);
  return std::string();
}

void LineEdit::Insert(const std::string& s) {
  // s is inserted whole at the caret, so it must hold complete characters for the caret to stay on
  // a boundary.
  mText.insert(mCaret, s);
  mCaret += s.size();
}

void LineEdit::Backspace() {
  if (mCaret == 0) return;
  // Removes the whole character before the caret, whatever its byte length.
  const std::size_t from = PrevBoundary(mCaret);
  mText.erase(from, mCaret - from);
  mCaret = from;
}

void LineEdit::Delete() {
  if (mCaret >= mText.size()) return;
  // The caret stays put while the bytes after it shift left.
  mText.erase(mCaret, NextBoundary(mCaret) - mCaret);
}

void LineEdit::Key(unsigned long keysym, const std::string& text, bool control) {
  switch (keysym) {
    case XK_BackSpace:
      Backspace();
      break;
    case XK_Delete:
      Delete();
      break;
    case XK_Left:
      Left();
      break;
    case XK_Right:
      Right();
      break;
    case XK_Home:
      Home();
      break;
    case XK_End:
      End();
      break;
    default:
      // Text typed with Control held, such as Ctrl+A, inserts nothing. Keys with no text, such as
      // Up or Down, change nothing.
      if (!text.empty() && !control) Insert(text);
      break;
  }
}

void LineEdit::Left() { mCaret = PrevBoundary(mCaret); }

void LineEdit::Right() { mCaret = NextBoundary(mCaret); }

std::size_t LineEdit::PrevBoundary(std::size_t i) const {
  if (i == 0) return 0;
  // Steps back one byte, then over continuation bytes (10xxxxxx) to the lead byte. For "aé", bytes
  // 61 C3 A9, caret 3 goes to 1.
  --i;
  while (i > 0 && (static_cast<unsigned char>(mText[i]) & 0xC0) == 0x80) --i;
  return i;
}

std::size_t LineEdit::NextBoundary(std::size_t i) const {
  if (i >= mText.size()) return mText.size();
  // Mirrors PrevBoundary by skipping the lead byte's continuation bytes: caret 1 in "aé" goes to
  // 3.
  ++i;
  while (i < mText.size() && (static_cast<unsigned char>(mText[i]) & 0xC0) == 0x80) ++i;
  return i;
}

}  // namespace fwk
