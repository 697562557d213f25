/*
 * Loads Xlib and GLX once with dlopen and fills X11Api with each function named in the macro
 * lists. GLib is looked up the same way, but only if the process has it loaded already. Every
 * registered Display shares one error list guarded by a mutex, with an error count for each
 * display. OnXError counts errors on registered displays and passes any other to the handler it
 * replaced. That handler is put in place on the first registration and taken out when the last
 * display unregisters.
 */
#include "framework/platform/x11/X11Api.h"

#include <dlfcn.h>

#include <mutex>
#include <utility>
#include <vector>

namespace fwk {

namespace {

// Casts the dlsym result to the member's own pointer type; false when the symbol is absent.
template <typename F>
bool Resolve(void* lib, F& fn, const char* name) {
  fn = reinterpret_cast<F>(dlsym(lib, name));
  return fn != nullptr;
}

// The fallback name is tried only when the first dlopen fails; null when both fail.
void* Open(const char* soname, const char* fallback, int flags) {
  void* lib = dlopen(soname, flags);
  if (!lib && fallback) lib = dlopen(fallback, flags);
  return lib;
}

struct Loaded {
  X11Api api;
  bool ok = false;
};

// displays pairs each registered connection with its error count; previous is the handler ours
// replaced; installed says whether ours is set.
struct ErrorState {
  std::mutex lock;
  std::vector<std::pair<Display*, int>> displays;
  XErrorHandler previous = nullptr;
  bool installed = false;
};

ErrorState& Errors() {
  static ErrorState state;
  return state;
}

// Returns 0 for a registered display, so the error is counted instead of ending the process; the
// previous handler is called after the lock is released.
int OnXError(Display* display, XErrorEvent* event) {
  ErrorState& s = Errors();
  XErrorHandler previous = nullptr;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    for (auto& d : s.displays) {
      if (d.first == display) {
        ++d.second;
        return 0;
      }
    }
    previous = s.previous;
  }
  return previous ? previous(display, event) : 0;
}

}  // namespace

const X11Api* X11() {
  // The libraries stay loaded once found: GLX drivers do not survive being unloaded.
  static const Loaded loaded = [] {
    Loaded l;
    void* x11 = Open("libX11.so.6", "libX11.so", RTLD_NOW | RTLD_LOCAL);
    void* gl = Open("libGL.so.1", "libGL.so", RTLD_NOW | RTLD_LOCAL);
    if (!x11 || !gl) return l;
    bool ok = true;
// Resolve comes before && ok, so every name is looked up even after one fails; ok ends false if
// any one is missing.
#define FWK_X11_RESOLVE(name) ok = Resolve(x11, l.api.name, #name) && ok;
#define FWK_GLX_RESOLVE(name) ok = Resolve(gl, l.api.name, #name) && ok;
    FWK_X11_FUNCS(FWK_X11_RESOLVE)
    FWK_GLX_FUNCS(FWK_GLX_RESOLVE)
#undef FWK_X11_RESOLVE
#undef FWK_GLX_RESOLVE
    l.ok = ok;
    return l;
  }();
  // A failed load is kept in the static, so later calls return null without trying again.
  return loaded.ok ? &loaded.api : nullptr;
}

const GLibApi* GLib() {
  static const std::pair<GLibApi, bool> loaded = [] {
    GLibApi g;
    // RTLD_NOLOAD: only a GLib that the host has loaded already.
    void* lib = dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (!lib) return std::make_pair(g, false);
    bool ok = true;
#define FWK_GLIB_RESOLVE(name) ok = Resolve(lib, g.name, #name) && ok;
    FWK_GLIB_RESOLVE(g_main_context_default)
    FWK_GLIB_RESOLVE(g_main_context_get_thread_default)
    FWK_GLIB_RESOLVE(g_main_context_is_owner)
    FWK_GLIB_RESOLVE(g_timeout_source_new)
    FWK_GLIB_RESOLVE(g_unix_fd_source_new)
    FWK_GLIB_RESOLVE(g_source_set_callback)
    FWK_GLIB_RESOLVE(g_source_set_priority)
    FWK_GLIB_RESOLVE(g_source_attach)
    FWK_GLIB_RESOLVE(g_source_destroy)
    FWK_GLIB_RESOLVE(g_source_unref)
#undef FWK_GLIB_RESOLVE
    return std::make_pair(g, ok);
  }();
  return loaded.second ? &loaded.first : nullptr;
}

void RegisterDisplay(Display* display) {
  const X11Api* x = X11();
  if (!x || !display) return;
  ErrorState& s = Errors();
  bool install = false;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    // A display registered twice gets two entries; each unregister removes one.
    s.displays.emplace_back(display, 0);
    install = !s.installed;
    s.installed = true;
  }
  if (install) {
    XErrorHandler previous = x->XSetErrorHandler(&OnXError);
    std::lock_guard<std::mutex> guard(s.lock);
    s.previous = previous;
  }
}

void UnregisterDisplay(Display* display) {
  const X11Api* x = X11();
  if (!x || !display) return;
  ErrorState& s = Errors();
  XErrorHandler previous = nullptr;
  bool uninstall = false;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    for (std::size_t i = 0; i < s.displays.size(); ++i) {
      if (s.displays[i].first == display) {
        s.displays.erase(s.displays.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    // Only the last display's removal takes the handler out.
    uninstall = s.installed && s.displays.empty();
    if (uninstall) s.installed = false;
    previous = s.previous;
  }
  if (!uninstall) return;
  // Our handler goes only if it is still the one installed: a handler set
  // after ours stays.
  XErrorHandler current = x->XSetErrorHandler(previous);
  // If a handler H was set after ours, XSetErrorHandler returns H rather than OnXError, and H is
  // set again.
  if (current != &OnXError) x->XSetErrorHandler(current);
}

int DisplayErrors(Display* display) {
  ErrorState& s = Errors();
  std::lock_guard<std::mutex> guard(s.lock);
  for (const auto& d : s.displays)
    if (d.first == display) return d.second;
  // An unregistered display reads 0, the same as one with no errors.
  return 0;
}

}  // namespace fwk
