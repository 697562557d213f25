/*
 * Draws and runs the framework's own modal popups on X11: a choice menu, a message box and a
 * one-line prompt, plus the inline text entry placed over the view. The menu and the box create an
 * override-redirect window on the root with MakePopup, grab pointer and keyboard with Grab, and
 * run ModalLoop until the handler returns true. They then Ungrab and destroy the window. All
 * drawing goes through X11Canvas, which owns a GC and a font for one window and takes pixels as
 * 0xRRGGBB. X11TextEntry is instead a child of the view, and its events must be passed to
 * HandleEvent by whoever reads the connection.
 */
#include "framework/platform/x11/X11Modal.h"

#include <X11/keysym.h>

#include <algorithm>
#include <sstream>

#include "framework/platform/x11/X11Api.h"

namespace fwk {

namespace {

// These raw pixel values read as intended only on the true colour visual noted in MakePopup.
constexpr unsigned long kBack = 0xF0F0F0;
constexpr unsigned long kText = 0x101010;
constexpr unsigned long kBorder = 0x505050;
constexpr unsigned long kHighlight = 0x3070C0;
constexpr unsigned long kHighlightText = 0xFFFFFF;
constexpr unsigned long kTitleBack = 0x404850;
constexpr long kModalEvents =
    ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask | StructureNotifyMask;

// Keeps the low 8 bits of each channel and packs them as 0xRRGGBB: R=255, G=128, B=0 gives
// 0xFF8000.
unsigned long Rgb(const IColor& c) {
  return (static_cast<unsigned long>(c.R & 0xFF) << 16) | (static_cast<unsigned long>(c.G & 0xFF) << 8) |
         static_cast<unsigned long>(c.B & 0xFF);
}

// A borderless window on the root at (x, y), kept on the screen, above the
// host's windows and outside the window manager's hands.
Window MakePopup(Display* d, int x, int y, int w, int h) {
  const X11Api* x11 = X11();
  const int screen = DefaultScreen(d);
  // Clamps the window fully onto the screen. On a 1920-wide screen, a 300-wide popup asked at
  // x=1800 moves to 1620, and one wider than the screen sits at 0.
  x = std::max(0, std::min(x, DisplayWidth(d, screen) - w));
  y = std::max(0, std::min(y, DisplayHeight(d, screen) - h));
  XSetWindowAttributes attrs{};
  attrs.override_redirect = True;
  attrs.background_pixel = kBack;
  attrs.border_pixel = kBorder;
  attrs.event_mask = kModalEvents;
  // The server's default visual is true colour on every display we meet;
  // pixel values are then 0xRRGGBB.
  Window win = x11->XCreateWindow(d, RootWindow(d, screen), x, y, static_cast<unsigned>(w), static_cast<unsigned>(h), 1,
                                  CopyFromParent, InputOutput, CopyFromParent,
                                  CWOverrideRedirect | CWBackPixel | CWBorderPixel | CWEventMask, &attrs);
  x11->XMapRaised(d, win);
  return win;
}

// Pointer and keyboard go to win until released, so that the piece is modal.
void Grab(Display* d, Window win) {
  const X11Api* x11 = X11();
  // The window must be viewable before it can be grabbed.
  x11->XSync(d, False);
  // With owner events False, every pointer event is reported to win in win's coordinates, even
  // outside it. This lets the menu and the box see presses beyond their bounds.
  x11->XGrabPointer(d, win, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                    GrabModeAsync, None, None, CurrentTime);
  x11->XGrabKeyboard(d, win, False, GrabModeAsync, GrabModeAsync, CurrentTime);
}

void Ungrab(Display* d) {
  const X11Api* x11 = X11();
  // Releases both grabs and flushes, so the server lets go before the caller continues.
  x11->XUngrabPointer(d, CurrentTime);
  x11->XUngrabKeyboard(d, CurrentTime);
  x11->XFlush(d);
}

// The view's top-left corner in root coordinates.
void ViewOrigin(Display* d, Window view, int& x, int& y) {
  Window child = 0;
  // x and y start at 0 so they hold a value whatever the translation does.
  x = y = 0;
  X11()->XTranslateCoordinates(d, view, RootWindow(d, DefaultScreen(d)), 0, 0, &x, &y, &child);
}

void ViewSize(Display* d, Window view, int& w, int& h) {
  XWindowAttributes wa{};
  w = h = 0;
  // On failure the size stays 0 by 0, and RunBox then centres the box around the view's corner
  // before MakePopup clamps it.
  if (X11()->XGetWindowAttributes(d, view, &wa)) {
    w = wa.width;
    h = wa.height;
  }
}

// Runs handle on every event of win until it returns true. Events of other
// windows of the connection (the view's) wait: the view redraws fully after.
template <typename F>
void ModalLoop(Display* d, Window win, F handle) {
  const X11Api* x11 = X11();
  for (;;) {
    XEvent e;
    // Blocks for the next event. Events for other windows are taken off the queue here and not
    // handled.
    x11->XNextEvent(d, &e);
    if (e.xany.window != win) continue;
    if (handle(e)) return;
  }
}

KeySym LookupKey(XKeyEvent& key, std::string* text = nullptr) {
  char buf[8];
  KeySym ks = 0;
  // The keysym already reflects Shift. The bytes in buf go unused, and the text comes from the
  // keysym instead.
  X11()->XLookupString(&key, buf, sizeof(buf), &ks, nullptr);
  if (text) *text = TextFromKeySym(ks);
  return ks;
}

struct Button {
  const char* label;
  EMsgBoxResult result;
  int x, y, w, h;
  // Half-open bounds: a point at x + w is already outside.
  bool Hit(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// Positions start at zero and RunBox lays them out. The first button is the one Return picks and
// is drawn highlighted.
std::vector<Button> ButtonsOf(EMsgBoxType type) {
  switch (type) {
    case kMB_OKCANCEL:
      return {{"OK", kOK, 0, 0, 0, 0}, {"Cancel", kCANCEL, 0, 0, 0, 0}};
    case kMB_YESNOCANCEL:
      return {{"Yes", kYES, 0, 0, 0, 0}, {"No", kNO, 0, 0, 0, 0}, {"Cancel", kCANCEL, 0, 0, 0, 0}};
    case kMB_YESNO:
      return {{"Yes", kYES, 0, 0, 0, 0}, {"No", kNO, 0, 0, 0, 0}};
    case kMB_RETRYCANCEL:
      return {{"Retry", kRETRY, 0, 0, 0, 0}, {"Cancel", kCANCEL, 0, 0, 0, 0}};
    default:
      return {{"OK", kOK, 0, 0, 0, 0}};
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  // Empty text still yields one blank line, so the box keeps a text row.
  if (lines.empty()) lines.emplace_back();
  return lines;
}

void DrawButton(X11Canvas& c, const Button& b, bool isDefault) {
  c.Fill(0xE0E0E0, b.x, b.y, b.w, b.h);
  c.Frame(isDefault ? kHighlight : kBorder, b.x, b.y, b.w - 1, b.h - 1);
  const int tw = c.TextWidth(b.label);
  // Centres the label across the button and centres the glyph box by height. With h 26, ascent 11
  // and descent 2, the baseline is (26+11-2)/2 = 17 below the top.
  c.Text(kText, b.x + (b.w - tw) / 2, b.y + (b.h + c.Ascent() - c.Descent()) / 2, b.label);
}

}  // namespace

// Gives what a box returns when closed with Escape: OK for an OK box, No for Yes/No, and Cancel
// for every other type.
EMsgBoxResult DismissedAnswer(EMsgBoxType type) {
  switch (type) {
    case kMB_OK:
      return kOK;
    case kMB_YESNO:
      return kNO;
    default:
      return kCANCEL;
  }
}

// --- Canvas ---------------------------------------------------------------------

X11Canvas::X11Canvas(Display* display, Window window) : mDisplay(display), mWindow(window) {
  const X11Api* x11 = X11();
  // Uses a GC with default values. The named 13-pixel fixed font is tried first, then the server's
  // alias fixed; with neither, mFont stays null and the metrics fall back to fixed guesses.
  mGC = x11->XCreateGC(display, window, 0, nullptr);
  mFont = x11->XLoadQueryFont(display, "-misc-fixed-medium-r-normal--13-*-*-*-*-*-iso8859-1");
  if (!mFont) mFont = x11->XLoadQueryFont(display, "fixed");
  if (mFont) x11->XSetFont(display, mGC, mFont->fid);
}

X11Canvas::~X11Canvas() {
  const X11Api* x11 = X11();
  if (mFont) x11->XFreeFont(mDisplay, mFont);
  x11->XFreeGC(mDisplay, mGC);
}

void X11Canvas::Fill(unsigned long rgb, int x, int y, int w, int h) {
  // Empty or negative sizes draw nothing, since the unsigned casts below would make them huge.
  if (w <= 0 || h <= 0) return;
  X11()->XSetForeground(mDisplay, mGC, rgb);
  X11()->XFillRectangle(mDisplay, mWindow, mGC, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
}

void X11Canvas::Frame(unsigned long rgb, int x, int y, int w, int h) {
  X11()->XSetForeground(mDisplay, mGC, rgb);
  // X outlines cover w+1 by h+1 pixels, so callers pass w-1 and h-1 to frame a w by h area.
  X11()->XDrawRectangle(mDisplay, mWindow, mGC, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
}

void X11Canvas::Text(unsigned long rgb, int x, int y, const std::string& text) {
  X11()->XSetForeground(mDisplay, mGC, rgb);
  // Bytes go to the server as single-byte characters in the font's encoding, not decoded as UTF-8.
  X11()->XDrawString(mDisplay, mWindow, mGC, x, y, text.data(), static_cast<int>(text.size()));
}

int X11Canvas::TextWidth(const std::string& text) const {
  // Without a font, each byte is taken as 6 pixels wide.
  if (!mFont) return static_cast<int>(text.size()) * 6;
  return X11()->XTextWidth(mFont, text.data(), static_cast<int>(text.size()));
}

int X11Canvas::Ascent() const { return mFont ? mFont->ascent : 11; }

int X11Canvas::Descent() const { return mFont ? mFont->descent : 2; }

// --- Menu -------------------------------------------------------------------------

int RunX11Menu(Display* d, Window view, const std::vector<std::string>& items, int checkedIdx, const IRECT& anchor) {
  // An empty list shows nothing and reports no choice.
  if (items.empty()) return -1;
  const X11Api* x11 = X11();
  int vx = 0, vy = 0;
  ViewOrigin(d, view, vx, vy);
  // Measured with a canvas on the view, which has the same font.
  int itemH = 0, colW = 0;
  {
    X11Canvas measure(d, view);
    itemH = measure.LineHeight() + 6;
    for (const auto& s : items) colW = std::max(colW, measure.TextWidth(s));
  }
  // The text starts 22 pixels into a column and the check square sits at 7, so 30 extra pixels
  // leave room for both.
  colW += 30;
  const int n = static_cast<int>(items.size());
  // Lists taller than the screen go on in further columns.
  const int rowsFit = std::max(1, (DisplayHeight(d, DefaultScreen(d)) - 8) / itemH);
  const int rows = std::min(n, rowsFit);
  const int cols = (n + rows - 1) / rows;
  const int w = cols * colW + 2, h = rows * itemH + 2;
  // Opens below the anchor's bottom-left corner, turned into root coordinates, and MakePopup then
  // clamps it onto the screen.
  const Window win = MakePopup(d, vx + static_cast<int>(anchor.L), vy + static_cast<int>(anchor.B), w, h);
  X11Canvas canvas(d, win);
  // Hover starts on the checked item. An out-of-range checkedIdx gives neither hover nor check
  // mark.
  int hover = checkedIdx >= 0 && checkedIdx < n ? checkedIdx : -1;
  auto itemAt = [&](int px, int py) {
    if (px < 1 || py < 1 || px >= w - 1 || py >= h - 1) return -1;
    // Inverts draw's layout inside the 1-pixel border. With colW 100, itemH 20 and 53 rows, point
    // (150, 41) is column 1, row 2, item 55. Empty cells of the last column give -1.
    const int i = ((px - 1) / colW) * rows + (py - 1) / itemH;
    return i < n ? i : -1;
  };
  auto draw = [&] {
    canvas.Fill(kBack, 0, 0, w, h);
    for (int i = 0; i < n; ++i) {
      const int x = 1 + (i / rows) * colW, y = 1 + (i % rows) * itemH;
      const bool hi = i == hover;
      if (hi) canvas.Fill(kHighlight, x, y, colW, itemH);
      // The check square takes the contrasting colour on a highlighted row.
      if (i == checkedIdx) canvas.Fill(hi ? kHighlightText : kText, x + 7, y + itemH / 2 - 3, 6, 6);
      canvas.Text(hi ? kHighlightText : kText, x + 22, y + 3 + canvas.Ascent(), items[static_cast<std::size_t>(i)]);
    }
    canvas.Frame(kBorder, 0, 0, w - 1, h - 1);
  };
  Grab(d, win);
  int chosen = -1;
  ModalLoop(d, win, [&](XEvent& e) {
    switch (e.type) {
      case Expose:
        // Redraws once per batch of exposes, on the last one.
        if (e.xexpose.count == 0) draw();
        return false;
      case MotionNotify: {
        const int i = itemAt(e.xmotion.x, e.xmotion.y);
        // Moving off every item keeps the last hover rather than clearing it.
        if (i != hover && i >= 0) {
          hover = i;
          draw();
        }
        return false;
      }
      case ButtonPress:
        // A press outside dismisses; inside, the release chooses.
        if (e.xbutton.button <= 3 && itemAt(e.xbutton.x, e.xbutton.y) < 0) return true;
        return false;
      case ButtonRelease: {
        // The release of the press that opened the menu lands outside it.
        const int i = itemAt(e.xbutton.x, e.xbutton.y);
        // Wheel releases and releases off any item leave the menu open.
        if (i < 0 || e.xbutton.button > 3) return false;
        chosen = i;
        return true;
      }
      case KeyPress: {
        const KeySym ks = LookupKey(e.xkey);
        // Escape leaves chosen at -1.
        if (ks == XK_Escape) return true;
        if (ks == XK_Return || ks == XK_KP_Enter) {
          // Enter picks the hovered item, or gives -1 when nothing is hovered.
          chosen = hover;
          return true;
        }
        if (ks == XK_Down || ks == XK_Up) {
          // Up and Down wrap: adding n - 1 modulo n steps back without going negative, so with 5
          // items Up from 0 goes to 4.
          hover = hover < 0 ? 0 : (hover + (ks == XK_Down ? 1 : n - 1)) % n;
          draw();
        }
        return false;
      }
      default:
        return false;
    }
  });
  // Releases the grab before destroying the window, and the flush hands the pointer back to the
  // host at once.
  Ungrab(d);
  x11->XDestroyWindow(d, win);
  x11->XFlush(d);
  return chosen;
}

// --- Message box and prompt ---------------------------------------------------------

namespace {

// A box centred over the view: a title strip, lines of text, an optional
// edit line, and a row of buttons. Returns the button's result, or the
// dismissed answer.
EMsgBoxResult RunBox(Display* d, Window view, const std::string& title, const std::vector<std::string>& lines,
                     LineEdit* edit, std::vector<Button> buttons, EMsgBoxResult dismissed) {
  const X11Api* x11 = X11();
  int lineH = 0, textW = 0;
  {
    X11Canvas measure(d, view);
    lineH = measure.LineHeight() + 4;
    textW = measure.TextWidth(title);
    for (const auto& l : lines) textW = std::max(textW, measure.TextWidth(l));
  }
  const int pad = 14, buttonW = 80, buttonH = 26, titleH = lineH + 6;
  // Buttons are 80 wide with 10-pixel gaps, so three make 3*90-10 = 260.
  const int buttonsW = static_cast<int>(buttons.size()) * (buttonW + 10) - 10;
  const int editH = edit ? lineH + 8 : 0;
  // A prompt is at least 420 wide for its edit line, plus 14 pixels of padding on each side.
  const int w = std::max({textW, buttonsW, edit ? 420 : 0}) + 2 * pad;
  const int h = titleH + pad + static_cast<int>(lines.size()) * lineH + (edit ? editH + pad : 0) + pad + buttonH + pad;
  int vx = 0, vy = 0, vw = 0, vh = 0;
  ViewOrigin(d, view, vx, vy);
  ViewSize(d, view, vw, vh);
  const Window win = MakePopup(d, vx + (vw - w) / 2, vy + (vh - h) / 2, w, h);
  int bx = (w - buttonsW) / 2;
  for (auto& b : buttons) {
    b.x = bx;
    // All buttons share one row, pad above the bottom edge.
    b.y = h - pad - buttonH;
    b.w = buttonW;
    b.h = buttonH;
    bx += buttonW + 10;
  }
  // The edit line starts just below the last text line. The prompt passes no lines, so it sits
  // right under the title strip's padding.
  const int editY = titleH + pad + static_cast<int>(lines.size()) * lineH;
  X11Canvas c(d, win);
  auto draw = [&] {
    c.Fill(kBack, 0, 0, w, h);
    c.Fill(kTitleBack, 0, 0, w, titleH);
    c.Text(kHighlightText, pad, (titleH + c.Ascent() - c.Descent()) / 2, title);
    int y = titleH + pad + c.Ascent();
    for (const auto& l : lines) {
      c.Text(kText, pad, y, l);
      y += lineH;
    }
    if (edit) {
      c.Fill(0xFFFFFF, pad, editY, w - 2 * pad, editH);
      c.Frame(kBorder, pad, editY, w - 2 * pad - 1, editH - 1);
      // The end of a long path stays in view.
      std::string shown = edit->Text();
      std::size_t caret = edit->Caret();
      // Drops leading bytes until the text fits inside the box minus 12 pixels, but never past the
      // caret, so the caret stays in view. With caret 3, at most three bytes go.
      while (!shown.empty() && c.TextWidth(shown) > w - 2 * pad - 12 && caret > 0) {
        shown.erase(0, 1);
        --caret;
      }
      const int tx = pad + 4, ty = editY + (editH + c.Ascent() - c.Descent()) / 2;
      c.Text(kText, tx, ty, shown);
      const int cx = tx + c.TextWidth(shown.substr(0, caret));
      c.Fill(kText, cx, editY + 3, 1, editH - 6);
    }
    // Only the first button gets the highlighted frame, matching the Return key.
    for (std::size_t i = 0; i < buttons.size(); ++i) DrawButton(c, buttons[i], i == 0);
    c.Frame(kBorder, 0, 0, w - 1, h - 1);
  };
  Grab(d, win);
  EMsgBoxResult result = dismissed;
  ModalLoop(d, win, [&](XEvent& e) {
    switch (e.type) {
      case Expose:
        if (e.xexpose.count == 0) draw();
        return false;
      case ButtonPress:
        // The grab reports presses anywhere. Presses outside the box or between buttons are
        // ignored rather than dismissing it.
        if (e.xbutton.x < 0 || e.xbutton.y < 0 || e.xbutton.x >= w || e.xbutton.y >= h) return false;
        for (const auto& b : buttons) {
          if (b.Hit(e.xbutton.x, e.xbutton.y)) {
            result = b.result;
            return true;
          }
        }
        return false;
      case KeyPress: {
        std::string text;
        const KeySym ks = LookupKey(e.xkey, &text);
        // Escape keeps the dismissed answer set above.
        if (ks == XK_Escape) return true;
        if (ks == XK_Return || ks == XK_KP_Enter) {
          result = buttons.front().result;
          return true;
        }
        // With an edit line, every other key goes to it, so letter shortcuts work only in plain
        // message boxes.
        if (edit) {
          edit->Key(ks, text, (e.xkey.state & ControlMask) != 0);
          draw();
          return false;
        }
        // Y, N, O, C answer the button they begin.
        if (text.size() == 1) {
          // Matches the uppercased key against each label's first letter, so R also answers Retry.
          const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
          for (const auto& b : buttons) {
            if (b.label[0] == k) {
              result = b.result;
              return true;
            }
          }
        }
        return false;
      }
      default:
        return false;
    }
  });
  Ungrab(d);
  x11->XDestroyWindow(d, win);
  x11->XFlush(d);
  return result;
}

}  // namespace

EMsgBoxResult RunX11MessageBox(Display* d, Window view, const std::string& text, const std::string& title,
                               EMsgBoxType type) {
  return RunBox(d, view, title, Lines(text), nullptr, ButtonsOf(type), DismissedAnswer(type));
}

bool RunX11Prompt(Display* d, Window view, const std::string& title, std::string& text) {
  LineEdit edit(text);
  const EMsgBoxResult r = RunBox(d, view, title, {}, &edit, ButtonsOf(kMB_OKCANCEL), kCANCEL);
  // Only OK updates text. Escape and Cancel leave the caller's string untouched.
  if (r != kOK) return false;
  text = edit.Text();
  return true;
}

// --- Text entry ------------------------------------------------------------------------

X11TextEntry::X11TextEntry(Display* display, Window parent, const IRECT& bounds, const IText& style,
                           const std::string& initial)
    : mDisplay(display),
      mWidth(std::max(8, static_cast<int>(bounds.W()))),
      mHeight(std::max(8, static_cast<int>(bounds.H()))),
      mBack(Rgb(style.mTextEntryBGColor)),
      mFore(Rgb(style.mTextEntryFGColor)),
      mEdit(initial) {
  const X11Api* x11 = X11();
  // A plain child of the view's own: the view's visual is a GLX one, so the
  // entry gets the parent's depth and a background set by drawing.
  mWindow = x11->XCreateSimpleWindow(display, parent, static_cast<int>(bounds.L), static_cast<int>(bounds.T),
                                     static_cast<unsigned>(mWidth), static_cast<unsigned>(mHeight), 0, 0, 0);
  // Selects keyboard, focus, expose and press events; they reach the entry only when passed to
  // HandleEvent.
  x11->XSelectInput(display, mWindow, ExposureMask | KeyPressMask | FocusChangeMask | ButtonPressMask);
  x11->XMapRaised(display, mWindow);
  mCanvas = new X11Canvas(display, mWindow);
  // Syncs so the window is mapped before focus moves to it, since X refuses focus on a window that
  // is not viewable.
  x11->XSync(display, False);
  x11->XSetInputFocus(display, mWindow, RevertToParent, CurrentTime);
}

X11TextEntry::~X11TextEntry() {
  delete mCanvas;
  // Deletes the canvas first, because it frees its GC and font for this window.
  if (mWindow) X11()->XDestroyWindow(mDisplay, mWindow);
  X11()->XFlush(mDisplay);
}

void X11TextEntry::Draw() {
  X11Canvas& c = *mCanvas;
  c.Fill(mBack, 0, 0, mWidth, mHeight);
  // Places the baseline so the glyph box is centred in the entry's height.
  const int ty = (mHeight + c.Ascent() - c.Descent()) / 2;
  c.Text(mFore, 3, ty, mEdit.Text());
  const int cx = 3 + c.TextWidth(mEdit.Text().substr(0, mEdit.Caret()));
  // The caret bar is one line height tall, starting at the top of the glyphs but no higher than
  // row 1.
  c.Fill(mFore, cx, std::max(1, ty - c.Ascent()), 1, c.LineHeight());
}

X11TextEntry::State X11TextEntry::HandleEvent(XEvent& e) {
  // Once committed or cancelled, the entry ignores further events and keeps reporting that state.
  if (mState != State::kEditing) return mState;
  switch (e.type) {
    case Expose:
      if (e.xexpose.count == 0) Draw();
      break;
    case FocusOut:
      // Focus that moves within the entry's own grab changes nothing.
      if (e.xfocus.mode == NotifyNormal && e.xfocus.detail != NotifyInferior) mState = State::kCommitted;
      break;
    case KeyPress: {
      std::string text;
      const KeySym ks = LookupKey(e.xkey, &text);
      switch (ks) {
        case XK_Return:
        case XK_KP_Enter:
          mState = State::kCommitted;
          // Returns at once, without redrawing.
          return mState;
        case XK_Escape:
          mState = State::kCancelled;
          return mState;
        default:
          // Other keys edit the text, and the entry redraws after each one.
          mEdit.Key(ks, text, (e.xkey.state & ControlMask) != 0);
          break;
      }
      Draw();
      break;
    }
    default:
      break;
  }
  return mState;
}

}  // namespace fwk
