#pragma once
// The editor's modal pieces on X11, in the plainest form: small
// override-redirect windows drawn with the core X font by the framework
// itself. The menu, the message box and the path prompt grab the pointer and
// keyboard and run their own event loop on the view's connection until
// answered; the text entry is a child window of the view, fed by the view's
// own event handling. Every function runs on the view's thread.
#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "framework/graphics/IGraphicsStructs.h"
#include "framework/platform/x11/X11Input.h"
#include "framework/plugin/IPlugConstants.h"

namespace fwk {

// Core-X drawing into one window with the server's "fixed" font.
class X11Canvas {
 public:
  X11Canvas(Display* display, Window window);
  ~X11Canvas();
  X11Canvas(const X11Canvas&) = delete;
  X11Canvas& operator=(const X11Canvas&) = delete;

  void Fill(unsigned long rgb, int x, int y, int w, int h);
  void Frame(unsigned long rgb, int x, int y, int w, int h);
  // Text with its baseline at y.
  void Text(unsigned long rgb, int x, int y, const std::string& text);
  int TextWidth(const std::string& text) const;
  int Ascent() const;
  int Descent() const;
  int LineHeight() const { return Ascent() + Descent(); }

 private:
  Display* mDisplay;
  Window mWindow;
  GC mGC;
  XFontStruct* mFont;
};

// Pop-up menu below anchor (window pixels of view), checkedIdx marked. The
// chosen index, or -1 when dismissed (Escape, a click outside).
int RunX11Menu(Display* display, Window view, const std::vector<std::string>& items, int checkedIdx,
               const IRECT& anchor);

// Message box over view with the buttons of type. Escape or a click outside
// answers as a user who dismisses it: No (or Cancel, or OK for OK alone).
EMsgBoxResult RunX11MessageBox(Display* display, Window view, const std::string& text, const std::string& title,
                               EMsgBoxType type);

// One-line prompt over view holding text; true with the edited text on OK or
// Return, false on Cancel or Escape.
bool RunX11Prompt(Display* display, Window view, const std::string& title, std::string& text);

// Text entry over bounds (window pixels of parent), with the style's colours.
class X11TextEntry {
 public:
  enum class State { kEditing, kCommitted, kCancelled };

  X11TextEntry(Display* display, Window parent, const IRECT& bounds, const IText& style, const std::string& initial);
  ~X11TextEntry();
  X11TextEntry(const X11TextEntry&) = delete;
  X11TextEntry& operator=(const X11TextEntry&) = delete;

  Window Handle() const { return mWindow; }
  // An event of the entry's window. Return commits, Escape cancels, losing
  // the keyboard focus commits.
  State HandleEvent(XEvent& event);
  State GetState() const { return mState; }
  const std::string& Text() const { return mEdit.Text(); }

 private:
  void Draw();

  Display* mDisplay;
  Window mWindow = 0;
  int mWidth, mHeight;
  unsigned long mBack, mFore;
  LineEdit mEdit;
  State mState = State::kEditing;
  X11Canvas* mCanvas = nullptr;
};

// The answer a dismissed box of type gets.
EMsgBoxResult DismissedAnswer(EMsgBoxType type);

}  // namespace fwk
