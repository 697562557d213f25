#include "framework/platform/x11/X11View.h"

#include <cstdint>

#include "framework/graphics/IGraphics.h"
#include "framework/platform/PluginTimer.h"
#include "framework/platform/x11/X11Api.h"
#include "framework/platform/x11/X11FileDialog.h"
#include "framework/platform/x11/X11Modal.h"

namespace fwk {

namespace {

using Clock = std::chrono::steady_clock;

// How often the host's GLib loop runs the view: half the plug-in timer's
// period, so that the 20 ms tick keeps its rate.
constexpr unsigned kHostLoopIntervalMs = 10;
constexpr int kGlibPriorityDefault = 0;
constexpr int kGlibIoIn = 1;
constexpr int kGlibContinue = 1;

constexpr long kViewEvents = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask |
                             KeyPressMask | KeyReleaseMask | StructureNotifyMask | FocusChangeMask;

IMouseMod Modifiers(unsigned state, bool left = false, bool right = false) {
  return IMouseMod(left, right, (state & ShiftMask) != 0, (state & ControlMask) != 0, (state & Mod1Mask) != 0);
}

}  // namespace

struct X11View::X {
  Display* display = nullptr;
  ::Window parent = 0;
  ::Window window = 0;
  bool windowGone = false;
  Colormap colormap = 0;
  XVisualInfo* visual = nullptr;
  GLXContext context = nullptr;
  Cursor blankCursor = 0;
  void* loopTimeout = nullptr;
  void* loopInput = nullptr;
  // The context that was current before ours, put back after drawing so
  // that a host drawing with OpenGL on the same thread keeps its own.
  bool saved = false;
  Display* savedDisplay = nullptr;
  GLXDrawable savedDrawable = 0;
  GLXContext savedContext = nullptr;
  std::unique_ptr<X11TextEntry> entry;
  std::function<void(const char*)> entryDone;
};

X11View::X11View() = default;

X11View::~X11View() { Close(); }

bool X11View::Open(void* parent, int width, int height) {
  if (IsOpen()) return true;
  if (!parent) return HeadlessView::Open(parent, width, height);
  const X11Api* x11 = X11();
  if (!x11) return false;
  Display* d = x11->XOpenDisplay(nullptr);
  if (!d) return false;
  mX = std::make_unique<X>();
  mX->display = d;
  mX->parent = static_cast<::Window>(reinterpret_cast<uintptr_t>(parent));
  RegisterDisplay(d);
  mThread = std::this_thread::get_id();

  int errorBase = 0, eventBase = 0;
  int attrs[] = {GLX_RGBA,
                 GLX_DOUBLEBUFFER,
                 GLX_RED_SIZE,
                 8,
                 GLX_GREEN_SIZE,
                 8,
                 GLX_BLUE_SIZE,
                 8,
                 GLX_ALPHA_SIZE,
                 8,
                 GLX_STENCIL_SIZE,
                 8,
                 None};
  if (x11->glXQueryExtension(d, &errorBase, &eventBase)) {
    mX->visual = x11->glXChooseVisual(d, DefaultScreen(d), attrs);
    if (!mX->visual) {
      // Some servers offer no visual with alpha; the panel needs none.
      attrs[8] = GLX_STENCIL_SIZE;
      attrs[9] = 8;
      attrs[10] = None;
      mX->visual = x11->glXChooseVisual(d, DefaultScreen(d), attrs);
    }
  }
  if (!mX->visual) {
    Close();
    return false;
  }
  mX->colormap = x11->XCreateColormap(d, mX->parent, mX->visual->visual, AllocNone);
  XSetWindowAttributes swa{};
  swa.colormap = mX->colormap;
  swa.event_mask = kViewEvents;
  swa.border_pixel = 0;
  swa.background_pixmap = None;
  mX->window = x11->XCreateWindow(d, mX->parent, 0, 0, static_cast<unsigned>(width > 0 ? width : 1),
                                  static_cast<unsigned>(height > 0 ? height : 1), 0, mX->visual->depth, InputOutput,
                                  mX->visual->visual, CWColormap | CWEventMask | CWBorderPixel | CWBackPixmap, &swa);
  x11->XSync(d, False);
  // A parent that is no window shows as an error here.
  if (DisplayErrors(d) > 0) {
    mX->window = 0;
    Close();
    return false;
  }
  mX->context = x11->glXCreateContext(d, mX->visual, nullptr, True);
  if (!mX->context) {
    Close();
    return false;
  }
  x11->XMapWindow(d, mX->window);
  x11->XSync(d, False);
  if (DisplayErrors(d) > 0 || !MakeCurrent()) {
    Close();
    return false;
  }
  NoSwapWait();
  AttachToHostLoop();
  // While no editor was open no timer ran: what the plug-in queued for a
  // panel meanwhile goes now, before the new panel reads the plug-in's
  // state, as the Windows timer drops it while the editor is closed.
  RunDuePluginTimers(true);
  return true;
}

void X11View::NoSwapWait() {
  // A swap that waits for the screen's refresh would hold the host's
  // user-interface thread for up to a frame each time.
  const X11Api* x11 = X11();
  const char* exts = x11->glXQueryExtensionsString(mX->display, DefaultScreen(mX->display));
  const std::string list = exts ? std::string(" ") + exts + " " : std::string();
  auto proc = [x11](const char* name) { return x11->glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)); };
  if (list.find(" GLX_EXT_swap_control ") != std::string::npos) {
    if (auto set = reinterpret_cast<void (*)(Display*, GLXDrawable, int)>(proc("glXSwapIntervalEXT")))
      set(mX->display, mX->window, 0);
  } else if (list.find(" GLX_MESA_swap_control ") != std::string::npos) {
    if (auto set = reinterpret_cast<int (*)(unsigned)>(proc("glXSwapIntervalMESA"))) set(0);
  }
}

void X11View::Close() {
  if (!mX) {
    HeadlessView::Close();
    return;
  }
  const X11Api* x11 = X11();
  Display* d = mX->display;
  StopTimer();
  DetachFromHostLoop();
  // An entry still open when the view goes is dropped without its answer.
  mX->entry.reset();
  mX->entryDone = nullptr;
  if (mX->context) {
    if (x11->glXGetCurrentContext() == mX->context) x11->glXMakeCurrent(d, None, nullptr);
    x11->glXDestroyContext(d, mX->context);
    mX->context = nullptr;
  }
  RestoreHostContext();
  if (mX->blankCursor) x11->XFreeCursor(d, mX->blankCursor);
  if (mX->window && !mX->windowGone) x11->XDestroyWindow(d, mX->window);
  if (mX->colormap) x11->XFreeColormap(d, mX->colormap);
  if (mX->visual) x11->XFree(mX->visual);
  x11->XSync(d, False);
  UnregisterDisplay(d);
  x11->XCloseDisplay(d);
  mX.reset();
  mButtons.ReleaseAll();
  mButtons.ForgetPosition();
  mClicks.Reset();
  mCursorHidden = false;
}

bool X11View::IsOpen() const { return mX ? mX->context != nullptr : HeadlessView::IsOpen(); }

void X11View::SetSize(int width, int height) {
  if (!mX) {
    HeadlessView::SetSize(width, height);
    return;
  }
  if (!mX->window || mX->windowGone) return;
  X11()->XResizeWindow(mX->display, mX->window, static_cast<unsigned>(width > 0 ? width : 1),
                       static_cast<unsigned>(height > 0 ? height : 1));
  X11()->XFlush(mX->display);
}

bool X11View::MakeCurrent() {
  if (!mX) return HeadlessView::MakeCurrent();
  if (!mX->context || mX->windowGone) return false;
  const X11Api* x11 = X11();
  if (x11->glXGetCurrentContext() == mX->context && x11->glXGetCurrentDrawable() == mX->window) return true;
  if (!mX->saved) {
    mX->saved = true;
    mX->savedDisplay = x11->glXGetCurrentDisplay();
    mX->savedDrawable = x11->glXGetCurrentDrawable();
    mX->savedContext = x11->glXGetCurrentContext();
  }
  return x11->glXMakeCurrent(mX->display, mX->window, mX->context) == True;
}

void X11View::RestoreHostContext() {
  if (!mX || !mX->saved) return;
  mX->saved = false;
  // With no context of the host's, ours stays current until the view closes.
  if (mX->savedContext && mX->savedDisplay)
    X11()->glXMakeCurrent(mX->savedDisplay, mX->savedDrawable, mX->savedContext);
}

void X11View::SwapBuffers() {
  if (!mX) {
    HeadlessView::SwapBuffers();
    return;
  }
  if (mX->context && !mX->windowGone) X11()->glXSwapBuffers(mX->display, mX->window);
}

void* X11View::GetProcAddress(const char* name) {
  if (!mX) return HeadlessView::GetProcAddress(name);
  return reinterpret_cast<void*>(X11()->glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

void X11View::StartTimer(int periodMs, std::function<void()> tick) {
  if (!mX) {
    HeadlessView::StartTimer(periodMs, std::move(tick));
    return;
  }
  mTick = std::move(tick);
  mTickPeriod = std::chrono::milliseconds(periodMs > 0 ? periodMs : 1);
  mLastTick = Clock::now() - mTickPeriod;
  // The editor is made: the context the host had before goes back.
  RestoreHostContext();
}

void X11View::StopTimer() {
  if (!mX) {
    HeadlessView::StopTimer();
    return;
  }
  mTick = nullptr;
}

bool X11View::HostIdle() {
  if (!mX) return false;
  Pump();
  return true;
}

// --- Event sources -------------------------------------------------------------------

void X11View::AttachToHostLoop() {
  const GLibApi* g = GLib();
  if (!g) return;
  void* context = g->g_main_context_get_thread_default();
  if (!context) context = g->g_main_context_default();
  // Only a loop that this thread runs: one run by another thread would call
  // the editor there.
  if (!context || !g->g_main_context_is_owner(context)) return;
  mX->loopTimeout = g->g_timeout_source_new(kHostLoopIntervalMs);
  g->g_source_set_callback(mX->loopTimeout, &X11View::OnHostLoopTimeout, this, nullptr);
  g->g_source_set_priority(mX->loopTimeout, kGlibPriorityDefault);
  g->g_source_attach(mX->loopTimeout, context);
  mX->loopInput = g->g_unix_fd_source_new(X11()->XConnectionNumber(mX->display), kGlibIoIn);
  // GLib calls a descriptor source's callback with the descriptor and condition first.
  // (GLib's own headers cast it the same way, through a generic function type.)
  g->g_source_set_callback(
      mX->loopInput, reinterpret_cast<GLibApi::SourceFunc>(reinterpret_cast<void (*)()>(&X11View::OnHostLoopInput)),
      this, nullptr);
  g->g_source_attach(mX->loopInput, context);
}

void X11View::DetachFromHostLoop() {
  const GLibApi* g = GLib();
  if (!g || !mX) return;
  for (void** source : {&mX->loopTimeout, &mX->loopInput}) {
    if (!*source) continue;
    g->g_source_destroy(*source);
    g->g_source_unref(*source);
    *source = nullptr;
  }
}

bool X11View::RunsInHostLoop() const { return mX && mX->loopTimeout; }

unsigned long X11View::Window() const { return mX ? mX->window : 0; }

int X11View::OnHostLoopTimeout(void* self) {
  static_cast<X11View*>(self)->Pump();
  return kGlibContinue;
}

int X11View::OnHostLoopInput(int /*fd*/, int /*condition*/, void* self) {
  static_cast<X11View*>(self)->Pump();
  return kGlibContinue;
}

void X11View::Pump() {
  if (!mX || mInPump || std::this_thread::get_id() != mThread) return;
  mInPump = true;
  const X11Api* x11 = X11();
  while (mX && x11->XPending(mX->display) > 0) {
    XEvent e;
    x11->XNextEvent(mX->display, &e);
    HandleEvent(&e);
  }
  if (mX) {
    // The plug-in timers first, so that what they bring is in this frame.
    RunDuePluginTimers();
    const Clock::time_point now = Clock::now();
    if (mTick && now - mLastTick >= mTickPeriod) {
      mLastTick = now;
      // A copy: the tick may stop or restart the timer.
      std::function<void()> tick = mTick;
      tick();
    }
    RestoreHostContext();
  }
  mInPump = false;
}

// --- Input ---------------------------------------------------------------------------

float X11View::Panel(int v) const {
  const float scale = mGraphics ? mGraphics->GetDrawScale() : 1.f;
  return static_cast<float>(v) / scale;
}

void X11View::HandleEvent(void* event) {
  XEvent& e = *static_cast<XEvent*>(event);
  if (mX->entry && e.xany.window == mX->entry->Handle()) {
    if (mX->entry->HandleEvent(e) != X11TextEntry::State::kEditing) EndTextEntry();
    return;
  }
  if (e.xany.window != mX->window) return;
  switch (e.type) {
    case Expose:
      if (e.xexpose.count == 0 && mGraphics && MakeCurrent()) mGraphics->RepaintWindow();
      break;
    case DestroyNotify:
      // The host destroyed its window, and ours with it, before closing the
      // editor: nothing more is drawn; Close still frees the rest.
      mX->windowGone = true;
      mX->entry.reset();
      break;
    case ButtonPress:
    case ButtonRelease:
      MouseButton(&e, e.type == ButtonPress);
      break;
    case MotionNotify: {
      const float x = Panel(e.xmotion.x), y = Panel(e.xmotion.y);
      float dX = 0.f, dY = 0.f;
      mButtons.MoveTo(x, y, dX, dY);
      if (!mGraphics) break;
      if (mButtons.AnyHeld()) {
        if (dX == 0.f && dY == 0.f) break;
        mGraphics->OnMouseDrag(
            x, y, dX, dY,
            Modifiers(e.xmotion.state, mButtons.Held(ButtonState::kLeft), mButtons.Held(ButtonState::kRight)));
      } else {
        mGraphics->OnMouseOver(x, y, Modifiers(e.xmotion.state));
      }
      break;
    }
    case LeaveNotify:
      // Into the text entry is not out of the panel; during a press the
      // pointer still belongs to the panel.
      if (e.xcrossing.detail == NotifyInferior || mButtons.AnyHeld()) break;
      mButtons.ForgetPosition();
      if (mGraphics) mGraphics->OnMouseOut();
      break;
    case KeyPress:
    case KeyRelease: {
      char buf[16];
      KeySym ks = 0;
      X11()->XLookupString(&e.xkey, buf, sizeof(buf), &ks, nullptr);
      const std::string text = TextFromKeySym(ks);
      const unsigned s = e.xkey.state;
      const IKeyPress key(text.c_str(), VirtualKeyFromKeySym(ks), (s & ShiftMask) != 0, (s & ControlMask) != 0,
                          (s & Mod1Mask) != 0);
      bool handled = false;
      if (mGraphics) {
        const float x = mGraphics->GetMouseX(), y = mGraphics->GetMouseY();
        handled = e.type == KeyPress ? mGraphics->OnKeyDown(x, y, key) : mGraphics->OnKeyUp(x, y, key);
      }
      // Keys the panel does not use go on to the host's window (transport,
      // shortcuts).
      if (!handled && mX && mX->parent) {
        XEvent forward = e;
        forward.xkey.window = mX->parent;
        X11()->XSendEvent(mX->display, mX->parent, True, e.type == KeyPress ? KeyPressMask : KeyReleaseMask, &forward);
      }
      break;
    }
    default:
      break;
  }
}

void X11View::MouseButton(void* event, bool press) {
  const XButtonEvent& b = static_cast<XEvent*>(event)->xbutton;
  const float x = Panel(b.x), y = Panel(b.y);
  if (press) {
    if (const int notches = WheelNotches(b.button)) {
      if (mGraphics) mGraphics->OnMouseWheel(x, y, Modifiers(b.state), static_cast<float>(notches));
      return;
    }
  }
  if (b.button != Button1 && b.button != Button3) return;
  const bool left = b.button == Button1;
  const ButtonState::Button button = left ? ButtonState::kLeft : ButtonState::kRight;
  float dX = 0.f, dY = 0.f;
  mButtons.MoveTo(x, y, dX, dY);
  if (press) {
    // Keys go to the focused window: clicking the panel gives it the keyboard
    // (and ends an open text entry, which loses it).
    X11()->XSetInputFocus(mX->display, mX->window, RevertToParent, b.time);
    const bool dbl = mClicks.Press(static_cast<int>(b.button), b.x, b.y, b.time);
    // While a button is down the server sends every move and the release to
    // this window (its implicit grab): the capture.
    mButtons.Press(button);
    if (!mGraphics) return;
    if (dbl)
      mGraphics->OnMouseDblClick(x, y, Modifiers(b.state, left, !left));
    else
      mGraphics->OnMouseDown(x, y, Modifiers(b.state, left, !left));
    return;
  }
  if (!mButtons.Held(button)) return;
  mButtons.Release(button);
  if (mGraphics) mGraphics->OnMouseUp(x, y, Modifiers(b.state, left, !left));
}

void X11View::HideMouseCursor(bool hide) {
  if (!mX) {
    HeadlessView::HideMouseCursor(hide);
    return;
  }
  if (hide == mCursorHidden || mX->windowGone) return;
  mCursorHidden = hide;
  const X11Api* x11 = X11();
  Display* d = mX->display;
  if (hide) {
    if (!mX->blankCursor) {
      static const char kNoBits[1] = {0};
      Pixmap empty = x11->XCreateBitmapFromData(d, mX->window, kNoBits, 1, 1);
      XColor black{};
      mX->blankCursor = x11->XCreatePixmapCursor(d, empty, empty, &black, &black, 0, 0);
      x11->XFreePixmap(d, empty);
    }
    x11->XDefineCursor(d, mX->window, mX->blankCursor);
  } else {
    x11->XUndefineCursor(d, mX->window);
  }
  x11->XFlush(d);
}

// --- Modal pieces ----------------------------------------------------------------------

namespace {

// After a modal piece the press that opened it is over (the piece took its
// release) and the panel under it is drawn again.
template <typename F>
auto Modal(IGraphics* g, ButtonState& buttons, ClickCounter& clicks, F run) {
  auto result = run();
  buttons.ReleaseAll();
  clicks.Reset();
  if (g) g->SetAllControlsDirty();
  return result;
}

}  // namespace

EMsgBoxResult X11View::ShowMessageBox(const char* text, const char* title, EMsgBoxType type) {
  if (!mX || mScripted || mX->windowGone) return HeadlessView::ShowMessageBox(text, title, type);
  return Modal(mGraphics, mButtons, mClicks,
               [&] { return RunX11MessageBox(mX->display, mX->window, text ? text : "", title ? title : "", type); });
}

std::string X11View::PromptForFile(EFileAction action, const char* ext, const char* fileName, const char* dir) {
  if (!mX || mScripted || mX->windowGone) return HeadlessView::PromptForFile(action, ext, fileName, dir);
  return Modal(mGraphics, mButtons, mClicks, [&] {
    return RunX11FileDialog(mX->display, mX->window, action, ext ? ext : "", fileName ? fileName : "", dir ? dir : "");
  });
}

int X11View::ShowPopupMenu(const std::vector<std::string>& items, int checkedIdx, const IRECT& anchor) {
  if (!mX || mScripted || mX->windowGone) return HeadlessView::ShowPopupMenu(items, checkedIdx, anchor);
  return Modal(mGraphics, mButtons, mClicks,
               [&] { return RunX11Menu(mX->display, mX->window, items, checkedIdx, anchor); });
}

void X11View::ShowTextEntry(const IRECT& bounds, const IText& style, const char* initial,
                            std::function<void(const char*)> done) {
  if (!mX || mScripted) {
    HeadlessView::ShowTextEntry(bounds, style, initial, std::move(done));
    return;
  }
  if (mX->windowGone) return;
  // A new entry replaces an open one, which is dropped without its answer.
  mX->entry.reset();
  mX->entry = std::make_unique<X11TextEntry>(mX->display, mX->window, bounds, style, initial ? initial : "");
  mX->entryDone = std::move(done);
}

void X11View::EndTextEntry() {
  std::unique_ptr<X11TextEntry> entry = std::move(mX->entry);
  std::function<void(const char*)> done = std::move(mX->entryDone);
  mX->entryDone = nullptr;
  const bool committed = entry->GetState() == X11TextEntry::State::kCommitted;
  const std::string text = entry->Text();
  entry.reset();
  if (!mX->windowGone) X11()->XSetInputFocus(mX->display, mX->window, RevertToParent, CurrentTime);
  if (committed && done) done(text.c_str());
}

std::unique_ptr<IPlatformView> CreatePlatformView() { return std::make_unique<X11View>(); }

}  // namespace fwk
