#pragma once
// The parts of turning X events into editor input that need no display, so
// they can be checked anywhere: key symbols to the Windows key numbering the
// controls use, the text a key types, and double clicks (X reports none).
#include <string>

namespace fwk {

// The Windows virtual-key code of an X key symbol; 0 for keys the controls
// know no code for (they may still type text).
int VirtualKeyFromKeySym(unsigned long keysym);
// The UTF-8 text a key symbol types; empty for keys that type nothing
// (control keys, function keys, modifiers).
std::string TextFromKeySym(unsigned long keysym);

// Two presses of the same button close in time and place make a double
// click; a third press starts over.
class ClickCounter {
 public:
  static constexpr unsigned long kIntervalMs = 400;
  static constexpr int kSlopPixels = 4;

  // A press at window pixel (x, y) at time ms (the server's time stamp).
  // True when it completes a double click.
  bool Press(int button, int x, int y, unsigned long timeMs) {
    const bool dbl = mHas && button == mButton && timeMs - mTime <= kIntervalMs && Near(x, mX) && Near(y, mY);
    mHas = !dbl;
    mButton = button;
    mX = x;
    mY = y;
    mTime = timeMs;
    return dbl;
  }
  void Reset() { mHas = false; }

 private:
  static bool Near(int a, int b) { return a - b <= kSlopPixels && b - a <= kSlopPixels; }
  bool mHas = false;
  int mButton = 0;
  int mX = 0, mY = 0;
  unsigned long mTime = 0;
};

// Wheel buttons: 4 away from the user, 5 towards; 6 and 7 (sideways) are not
// used by the panel. Notches for a button, 0 when it is no vertical wheel.
inline int WheelNotches(unsigned button) { return button == 4 ? 1 : button == 5 ? -1 : 0; }

// Editing of the text entry's one line, in bytes of UTF-8 with the caret
// kept on character boundaries.
class LineEdit {
 public:
  explicit LineEdit(std::string text = std::string()) : mText(std::move(text)), mCaret(mText.size()) {}
  const std::string& Text() const { return mText; }
  std::size_t Caret() const { return mCaret; }
  void Insert(const std::string& s);
  void Backspace();
  void Delete();
  void Left();
  void Right();
  void Home() { mCaret = 0; }
  void End() { mCaret = mText.size(); }
  // A key pressed in the line: the editing keys move or delete, any other
  // key inserts the text it types unless Control is held.
  void Key(unsigned long keysym, const std::string& text, bool control);

 private:
  std::size_t PrevBoundary(std::size_t i) const;
  std::size_t NextBoundary(std::size_t i) const;
  std::string mText;
  std::size_t mCaret;
};

}  // namespace fwk
