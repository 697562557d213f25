#pragma once
// Xlib, GLX and (when the host already runs it) GLib, reached through
// pointers loaded at run time. A plug-in linked against none of them loads in
// a host without a display or without these libraries; the editor then fails
// to open and everything else keeps working.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// GLX's header pulls in gl.h; the drawing layer reaches GL through FwkGL.h.
#include <GL/glx.h>

namespace fwk {

#define FWK_X11_FUNCS(X)   \
  X(XOpenDisplay)          \
  X(XCloseDisplay)         \
  X(XCreateWindow)         \
  X(XCreateSimpleWindow)   \
  X(XDestroyWindow)        \
  X(XMapWindow)            \
  X(XMapRaised)            \
  X(XSelectInput)          \
  X(XPending)              \
  X(XNextEvent)            \
  X(XResizeWindow)         \
  X(XMoveResizeWindow)     \
  X(XFlush)                \
  X(XSync)                 \
  X(XCreateColormap)       \
  X(XFreeColormap)         \
  X(XLookupString)         \
  X(XInternAtom)           \
  X(XGrabPointer)          \
  X(XUngrabPointer)        \
  X(XGrabKeyboard)         \
  X(XUngrabKeyboard)       \
  X(XDefineCursor)         \
  X(XUndefineCursor)       \
  X(XCreateBitmapFromData) \
  X(XCreatePixmapCursor)   \
  X(XFreeCursor)           \
  X(XFreePixmap)           \
  X(XSetInputFocus)        \
  X(XGetWindowAttributes)  \
  X(XTranslateCoordinates) \
  X(XFree)                 \
  X(XCreateGC)             \
  X(XFreeGC)               \
  X(XSetForeground)        \
  X(XFillRectangle)        \
  X(XDrawRectangle)        \
  X(XDrawLine)             \
  X(XDrawString)           \
  X(XLoadQueryFont)        \
  X(XFreeFont)             \
  X(XTextWidth)            \
  X(XSetFont)              \
  X(XSetWMProtocols)       \
  X(XStoreName)            \
  X(XSetTransientForHint)  \
  X(XSetErrorHandler)      \
  X(XChangeProperty)       \
  X(XSendEvent)            \
  X(XConnectionNumber)     \
  X(XSetWMNormalHints)

#define FWK_GLX_FUNCS(X)   \
  X(glXChooseVisual)       \
  X(glXCreateContext)      \
  X(glXDestroyContext)     \
  X(glXMakeCurrent)        \
  X(glXSwapBuffers)        \
  X(glXGetProcAddressARB)  \
  X(glXGetCurrentContext)  \
  X(glXGetCurrentDrawable) \
  X(glXGetCurrentDisplay)  \
  X(glXQueryExtension)     \
  X(glXQueryExtensionsString)

struct X11Api {
#define FWK_X11_MEMBER(name) decltype(&::name) name = nullptr;
  FWK_X11_FUNCS(FWK_X11_MEMBER)
  FWK_GLX_FUNCS(FWK_X11_MEMBER)
#undef FWK_X11_MEMBER
};

// [ui] Xlib and GLX, loaded on first use; null when either library or one of
// their functions is missing.
const X11Api* X11();

// The few GLib functions that let the editor's timer run in the host's main
// loop. GLib is never loaded by the plug-in: these are found only when the
// host has it already (GTK and Qt hosts, REAPER).
struct GLibApi {
  using Context = void;
  using Source = void;
  using SourceFunc = int (*)(void* data);
  Context* (*g_main_context_default)() = nullptr;
  Context* (*g_main_context_get_thread_default)() = nullptr;
  int (*g_main_context_is_owner)(Context*) = nullptr;
  Source* (*g_timeout_source_new)(unsigned intervalMs) = nullptr;
  Source* (*g_unix_fd_source_new)(int fd, int condition) = nullptr;
  void (*g_source_set_callback)(Source*, SourceFunc, void* data, void (*notify)(void*)) = nullptr;
  void (*g_source_set_priority)(Source*, int priority) = nullptr;
  unsigned (*g_source_attach)(Source*, Context*) = nullptr;
  void (*g_source_destroy)(Source*) = nullptr;
  void (*g_source_unref)(Source*) = nullptr;
};

// [ui] GLib's functions when the process has GLib loaded, else null.
const GLibApi* GLib();

// X errors on our own connections are counted, not fatal: a host may destroy
// its window (and ours with it) before it closes the editor. Errors of other
// connections in the process go on to the handler that was there before.
// Each open connection registers; the handler is installed while any is.
void RegisterDisplay(Display* display);    // [ui]
void UnregisterDisplay(Display* display);  // [ui]
// Errors seen on display since it was registered.
int DisplayErrors(Display* display);

}  // namespace fwk
