/*
 * Starts an Xvfb server for the tests and points DISPLAY at it, and plays the host's part for a
 * VST 2 plug-in loaded with dlopen. The host opens and configures the effect, opens its editor
 * inside a top-level X window the host owns, answers a few host callbacks, and pumps either the
 * plug-in's idle call or GLib's default main context. Tests drive the editor with XTest pointer
 * input and read it back with XGetImage. VirtualDisplay::Start has to run before any X11TestHost
 * is built, because the constructor opens whatever display DISPLAY names. gServer and gCurrentHost
 * are shared by the whole process.
 */
#include "tests/x11/X11TestHost.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "framework/platform/x11/X11FileDialog.h"

namespace x11test {

namespace {

// The Xvfb child's pid, or 0 when none runs. Start and Stop check it, so calling either one twice
// does nothing extra.
pid_t gServer = 0;
// The host under construction, for calls the plug-in makes from VSTPluginMain before mEffect->user
// is set.
X11TestHost* gCurrentHost = nullptr;

// GLib entry points looked up at run time, so GLib is needed only by tests that ask for the GLib
// loop. ok is true only when all four were found.
struct GLibFns {
  void* (*contextDefault)() = nullptr;
  int (*acquire)(void*) = nullptr;
  void (*release)(void*) = nullptr;
  int (*iteration)(void*, int) = nullptr;
  bool ok = false;
};

const GLibFns& GLib() {
  // A function-local static, so the library is opened and searched once, and a failure stays
  // recorded as ok false.
  static const GLibFns fns = [] {
    GLibFns f;
    void* lib = dlopen("libglib-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (!lib) return f;
    f.contextDefault = reinterpret_cast<void* (*)()>(dlsym(lib, "g_main_context_default"));
    f.acquire = reinterpret_cast<int (*)(void*)>(dlsym(lib, "g_main_context_acquire"));
    f.release = reinterpret_cast<void (*)(void*)>(dlsym(lib, "g_main_context_release"));
    f.iteration = reinterpret_cast<int (*)(void*, int)>(dlsym(lib, "g_main_context_iteration"));
    f.ok = f.contextDefault && f.acquire && f.release && f.iteration;
    return f;
  }();
  return fns;
}

}  // namespace

// --- Virtual display -------------------------------------------------------------------

std::string VirtualDisplay::Start() {
  if (gServer) return std::string();
  const std::string xvfb = fwk::FindProgramOnPath("Xvfb");
  if (xvfb.empty()) return "Xvfb is not installed (scripts/install-deps.sh installs xvfb)";
  int fds[2];
  if (pipe(fds) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    // The server goes when the test program does, however it ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    // -displayfd makes Xvfb choose a free display number and write it to that descriptor. The
    // screen is 1600x1200 at 24 bits, TCP listening is off, and -noreset keeps the server from
    // resetting when its last client leaves.
    execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
          "-noreset", static_cast<char*>(nullptr));
    // Reached only if execl fails.
    _exit(127);
  }
  // The parent closes its copy of the write end, so a read sees end-of-file if the child dies
  // without writing.
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return "fork failed";
  }
  // Xvfb writes the display number it chose once it accepts clients.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // Reads until a newline arrives. Each wait lasts up to 20 s, and a timeout, an error or
  // end-of-file ends the loop. For example "99\n" leads to DISPLAY ":99" below.
  while (number.find('\n') == std::string::npos && poll(&p, 1, 20000) > 0) {
    char buf[16];
    const ssize_t n = read(fds[0], buf, sizeof(buf));
    if (n <= 0) break;
    number.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (number.empty() || number.find('\n') == std::string::npos) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return "Xvfb did not start";
  }
  number.erase(number.find('\n'));
  gServer = pid;
  // Overwrites DISPLAY so every later XOpenDisplay(nullptr) in this process, including the host's
  // and the modal tests', reaches the virtual server.
  setenv("DISPLAY", (":" + number).c_str(), 1);
  return std::string();
}

void VirtualDisplay::Stop() {
  if (!gServer) return;
  kill(gServer, SIGTERM);
  waitpid(gServer, nullptr, 0);
  gServer = 0;
}

// --- GLib loop ---------------------------------------------------------------------------

bool GLibLoop::Available() { return GLib().ok; }

// Acquire makes the calling thread the owner of GLib's default context so Iterate may dispatch it;
// the host's destructor calls Release.
void GLibLoop::Acquire() { GLib().acquire(GLib().contextDefault()); }

void GLibLoop::Release() { GLib().release(GLib().contextDefault()); }

// With may_block 0, g_main_context_iteration returns whether it dispatched anything, so the loop
// runs until nothing is ready.
void GLibLoop::Iterate() {
  // Everything ready now, without blocking.
  while (GLib().iteration(GLib().contextDefault(), 0)) {
  }
}

// --- Host ----------------------------------------------------------------------------------

X11TestHost::X11TestHost(const std::string& pluginPath, Loop loop) : mLoop(loop) {
  // Each failure stores a message in mError and returns, leaving the later steps undone.
  mDisplay = XOpenDisplay(nullptr);
  if (!mDisplay) {
    mError = "no display";
    return;
  }
  if (mLoop == Loop::kGLib) {
    if (!GLibLoop::Available()) {
      mError = "GLib is not installed";
      return;
    }
    GLibLoop::Acquire();
  }
  // RTLD_LOCAL keeps the plug-in's symbols out of the lookups of other libraries.
  mLibrary = dlopen(pluginPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!mLibrary) {
    mError = dlerror();
    return;
  }
  using Main = vst2::AEffect* (*)(vst2::HostCallback);
  auto entry = reinterpret_cast<Main>(dlsym(mLibrary, "VSTPluginMain"));
  if (!entry) {
    mError = "no VSTPluginMain";
    return;
  }
  // Set before entry runs, because e->user is not yet set if the plug-in calls back from inside
  // VSTPluginMain.
  gCurrentHost = this;
  mEffect = entry(&X11TestHost::Callback);
  if (!mEffect) {
    mError = "VSTPluginMain gave no plug-in";
    return;
  }
  mEffect->user = this;
  // The effect is opened, given a sample rate of 44100 and a block size of 64, and switched on.
  // These are the same values Callback and ProcessBlock use.
  Dispatch(vst2::effOpen);
  Dispatch(vst2::effSetSampleRate, 0, 0, nullptr, 44100.f);
  Dispatch(vst2::effSetBlockSize, 0, 64);
  Dispatch(vst2::effMainsChanged, 0, 1);
}

// The editor is closed and the effect switched off and closed while the library is still loaded.
// The window is destroyed and the library unloaded before the display is closed.
X11TestHost::~X11TestHost() {
  if (mEffect) {
    CloseEditor();
    Dispatch(vst2::effMainsChanged, 0, 0);
    Dispatch(vst2::effClose);
  }
  if (mWindow) XDestroyWindow(mDisplay, mWindow);
  if (mLibrary) dlclose(mLibrary);
  if (mDisplay) XCloseDisplay(mDisplay);
  if (mLoop == Loop::kGLib && GLibLoop::Available()) GLibLoop::Release();
  if (gCurrentHost == this) gCurrentHost = nullptr;
}

intptr_t X11TestHost::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  return mEffect->dispatcher(mEffect, opcode, index, value, ptr, opt);
}

intptr_t X11TestHost::Callback(vst2::AEffect* e, int32_t opcode, int32_t index, intptr_t value, void* /*ptr*/,
                               float /*opt*/) {
  // The owner comes from e->user once set, otherwise from gCurrentHost.
  X11TestHost* host = e && e->user ? static_cast<X11TestHost*>(e->user) : gCurrentHost;
  switch (opcode) {
    case vst2::audioMasterVersion:
      // 2400 reports host version 2.4.
      return 2400;
    case vst2::audioMasterSizeWindow:
      if (!host) return 0;
      // Each request is kept as (index, value), that is (width, height), so tests can check what
      // the editor asked for.
      host->mSizeRequests.emplace_back(index, static_cast<int>(value));
      // The host's frame follows, as a DAW's plug-in window does.
      if (host->mWindow) {
        XResizeWindow(host->mDisplay, host->mWindow, static_cast<unsigned>(index), static_cast<unsigned>(value));
        XFlush(host->mDisplay);
      }
      return 1;
    case vst2::audioMasterGetSampleRate:
      return 44100;
    case vst2::audioMasterGetBlockSize:
      return 64;
    default:
      return 0;
  }
}

// effEditGetRect hands back a pointer to the plug-in's rectangle. A zero result or a null pointer
// counts as no editor. For example, left 0 and right 400 give a width of 400.
bool X11TestHost::EditorRect(int& width, int& height) {
  vst2::Rect* r = nullptr;
  if (Dispatch(vst2::effEditGetRect, 0, 0, &r) == 0 || !r) return false;
  width = r->right - r->left;
  height = r->bottom - r->top;
  return true;
}

bool X11TestHost::OpenEditor() {
  int w = 0, h = 0;
  if (!EditorRect(w, h)) return false;
  if (!mWindow) {
    // The host window is created once at the editor's size and reused by later opens.
    // StructureNotifyMask asks for its configure events, which RunLoop drains.
    mWindow = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 10, 10, static_cast<unsigned>(w),
                                  static_cast<unsigned>(h), 0, 0, 0x202020);
    XSelectInput(mDisplay, mWindow, StructureNotifyMask);
    XMapWindow(mDisplay, mWindow);
    XSync(mDisplay, False);
  }
  return OpenEditorInto(mWindow);
}

// Opens the editor into any window, and mEditorOpen follows the plug-in's answer.
bool X11TestHost::OpenEditorInto(uintptr_t window) {
  mEditorOpen = Dispatch(vst2::effEditOpen, 0, 0, reinterpret_cast<void*>(window)) != 0;
  return mEditorOpen;
}

// The flag makes a second close, including the one in the destructor, do nothing.
void X11TestHost::CloseEditor() {
  if (!mEditorOpen) return;
  Dispatch(vst2::effEditClose);
  mEditorOpen = false;
}

// The editor is not closed first. XSync makes the destruction reach the server before the test
// goes on.
void X11TestHost::DestroyHostWindow() {
  if (!mWindow) return;
  XDestroyWindow(mDisplay, mWindow);
  XSync(mDisplay, False);
  mWindow = 0;
}

// Each round drains the host's queued X events, then either iterates GLib or, with an editor open,
// calls effEditIdle and counts it in mIdleCalls. Returns true as soon as done reports true, and
// false once ms has passed. At least one round always runs. Rounds sleep 2 ms with GLib and 20 ms
// with idle calls.
bool X11TestHost::RunLoop(int ms, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    // The host's own window events.
    while (XPending(mDisplay) > 0) {
      XEvent e;
      XNextEvent(mDisplay, &e);
    }
    if (mLoop == Loop::kGLib) {
      GLibLoop::Iterate();
    } else if (mEditorOpen) {
      Dispatch(vst2::effEditIdle);
      ++mIdleCalls;
    }
    if (done && done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(mLoop == Loop::kGLib ? 2 : 20));
  }
}

void X11TestHost::ReceiveMidi(uint8_t status, uint8_t data1, uint8_t data2) {
  // A single three-byte MIDI message is passed with effProcessEvents, and one block is then
  // processed so the plug-in runs an audio cycle with the event.
  vst2::MidiEvent ev{};
  ev.type = 1;  // MIDI
  ev.byteSize = sizeof(ev);
  ev.midiData[0] = static_cast<char>(status);
  ev.midiData[1] = static_cast<char>(data1);
  ev.midiData[2] = static_cast<char>(data2);
  vst2::Events list{};
  list.numEvents = 1;
  list.events[0] = reinterpret_cast<vst2::Event*>(&ev);
  Dispatch(vst2::effProcessEvents, 0, 0, &list);
  ProcessBlock();
}

void X11TestHost::ProcessBlock() {
  // Two input and two output channels of 64 zeroed samples, matching the block size given at open.
  // The output is thrown away.
  std::vector<float> out[2] = {std::vector<float>(64), std::vector<float>(64)};
  std::vector<float> in[2] = {std::vector<float>(64), std::vector<float>(64)};
  float* outs[2] = {out[0].data(), out[1].data()};
  float* ins[2] = {in[0].data(), in[1].data()};
  mEffect->processReplacing(mEffect, ins, outs, 64);
}

std::vector<Window> X11TestHost::Children() const {
  std::vector<Window> out;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  // The windows inside the host window, such as the editor's own. The result is empty when there
  // is no host window or the query fails.
  if (mWindow && XQueryTree(mDisplay, mWindow, &root, &parent, &children, &n)) {
    out.assign(children, children + n);
    if (children) XFree(children);
  }
  return out;
}

bool X11TestHost::WindowSize(Window w, int& width, int& height, bool* viewable) const {
  XWindowAttributes wa{};
  if (!XGetWindowAttributes(mDisplay, w, &wa)) return false;
  width = wa.width;
  height = wa.height;
  if (viewable) *viewable = wa.map_state == IsViewable;
  return true;
}

// Copies each pixel as three bytes, row by row, taking bits 16–23, 8–15 and 0–7 of the pixel
// value, e.g. 0x112233 becomes 0x11, 0x22, 0x33. This takes red from the high byte, as on the
// 24-bit screen started above.
bool X11TestHost::Grab(Window w, std::vector<uint8_t>& rgb, int& width, int& height) const {
  if (!WindowSize(w, width, height)) return false;
  XImage* img =
      XGetImage(mDisplay, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!img) return false;
  rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned long p = XGetPixel(img, x, y);
      uint8_t* o =
          &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
      o[0] = static_cast<uint8_t>((p >> 16) & 0xFF);
      o[1] = static_cast<uint8_t>((p >> 8) & 0xFF);
      o[2] = static_cast<uint8_t>(p & 0xFF);
    }
  }
  XDestroyImage(img);
  return true;
}

// x and y are relative to w and are turned into root coordinates, since XTest moves the pointer on
// the screen. Click does not run the loop, so callers do that.
void X11TestHost::Click(Window w, int x, int y) {
  int rx = 0, ry = 0;
  Window child = 0;
  XTranslateCoordinates(mDisplay, w, DefaultRootWindow(mDisplay), x, y, &rx, &ry, &child);
  XTestFakeMotionEvent(mDisplay, DefaultScreen(mDisplay), rx, ry, CurrentTime);
  XTestFakeButtonEvent(mDisplay, 1, True, CurrentTime);
  XTestFakeButtonEvent(mDisplay, 1, False, CurrentTime);
  XFlush(mDisplay);
}

// Leaves button 1 held and runs the loop 20 ms so the press is handled. With MoveTo and Release it
// forms a drag.
void X11TestHost::Press(Window w, int x, int y) {
  int rx = 0, ry = 0;
  Window child = 0;
  XTranslateCoordinates(mDisplay, w, DefaultRootWindow(mDisplay), x, y, &rx, &ry, &child);
  XTestFakeMotionEvent(mDisplay, DefaultScreen(mDisplay), rx, ry, CurrentTime);
  XTestFakeButtonEvent(mDisplay, 1, True, CurrentTime);
  XFlush(mDisplay);
  RunLoop(20);
}

// Walks from the pointer's current position to the target in equal steps, using integer division:
// from 0 to 100 in 3 steps gives 33, 66, 100. After each step the loop runs 10 ms so every move is
// handled. steps below 1 sends no motion.
void X11TestHost::MoveTo(Window w, int x, int y, int steps) {
  Window root = 0, child = 0;
  int fromX = 0, fromY = 0, wx = 0, wy = 0, toX = 0, toY = 0;
  unsigned mask = 0;
  XQueryPointer(mDisplay, DefaultRootWindow(mDisplay), &root, &child, &fromX, &fromY, &wx, &wy, &mask);
  XTranslateCoordinates(mDisplay, w, DefaultRootWindow(mDisplay), x, y, &toX, &toY, &child);
  for (int i = 1; i <= steps; ++i) {
    XTestFakeMotionEvent(mDisplay, DefaultScreen(mDisplay), fromX + (toX - fromX) * i / steps,
                         fromY + (toY - fromY) * i / steps, CurrentTime);
    XFlush(mDisplay);
    RunLoop(10);
  }
}

void X11TestHost::Release() {
  XTestFakeButtonEvent(mDisplay, 1, False, CurrentTime);
  XFlush(mDisplay);
  RunLoop(20);
}

// Positive notches press button 4 that many times and negative notches press button 5, the reverse
// of WheelNotches; zero sends only the motion. The loop is not run here.
void X11TestHost::Wheel(Window w, int x, int y, int notches) {
  int rx = 0, ry = 0;
  Window child = 0;
  XTranslateCoordinates(mDisplay, w, DefaultRootWindow(mDisplay), x, y, &rx, &ry, &child);
  XTestFakeMotionEvent(mDisplay, DefaultScreen(mDisplay), rx, ry, CurrentTime);
  const unsigned button = notches > 0 ? 4 : 5;
  for (int i = 0; i < (notches > 0 ? notches : -notches); ++i) {
    XTestFakeButtonEvent(mDisplay, button, True, CurrentTime);
    XTestFakeButtonEvent(mDisplay, button, False, CurrentTime);
  }
  XFlush(mDisplay);
}

}  // namespace x11test
