// Checks the Windows editor backend the way a host and a user reach it: a
// small plug-in's editor opens in a top-level window of this program through
// the VST2 editor calls, and real window messages (mouse, wheel, keys, the
// system's menus and dialogs, answered by a helper thread) go to it. A probe
// control records what reaches the editor. Prints "ok <check>" or
// "FAIL <check>: <why>" per check and exits with the number of failures.
//
//   fwk_winview_check [screenshot.png]
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "framework/graphics/IControls.h"
#include "framework/graphics/IGraphics.h"
#include "framework/headless/PngWriter.h"
#include "framework/platform/IPlatformView.h"
#include "framework/vst2/IPlugVST2.h"
#include "framework/vst2/vst2_abi.h"

namespace {

// The size of the editor. ChildWindow, ResizeFollowsAndTellsHost and FrameDrawn expect the child's
// client area and the read-back frame to match it exactly.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// The probe covers the left half; the slider stands in the right half.
const IRECT kProbeRect(0.f, 0.f, 160.f, 240.f);
const IRECT kSliderRect(220.f, 20.f, 260.f, 220.f);
// FrameDrawn samples (80,120) inside the probe and (190,120) between the probe and the slider. It
// expects these two colours there, within 3 per channel.
const IColor kProbeColor(255, 200, 40, 40);
const IColor kBackColor(255, 20, 40, 160);

// The names of kMode's enum values are also the items that PopupMenu shows.
enum EParams { kLevel = 0, kMode, kNumParams };

// --- What reaches the editor ----------------------------------------------------------

struct Event {
  std::string what;
  float x = 0.f, y = 0.f, dX = 0.f, dY = 0.f, d = 0.f;
  IMouseMod mod;
  int vk = 0;
  std::string text;
};

class ProbeControl : public IControl {
 public:
  // Wanting MIDI lets the host's events that the plug-in timer hands over reach OnMidi, which
  // PluginTimerDrainsQueues relies on.
  explicit ProbeControl(const IRECT& r) : IControl(r) { SetWantsMidi(true); }
  void Draw(IGraphics& g) override { g.FillRect(kProbeColor, mRECT); }
  void OnMouseDown(float x, float y, const IMouseMod& mod) override { Add("down", x, y, mod); }
  void OnMouseUp(float x, float y, const IMouseMod& mod) override { Add("up", x, y, mod); }
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override {
    Event& e = Add("drag", x, y, mod);
    e.dX = dX;
    e.dY = dY;
  }
  void OnMouseDblClick(float x, float y, const IMouseMod& mod) override { Add("dblclick", x, y, mod); }
  void OnMouseWheel(float x, float y, const IMouseMod& mod, float d) override { Add("wheel", x, y, mod).d = d; }
  // The base call comes first, so GetMouseIsOver is already false when MouseLeave looks.
  void OnMouseOut() override {
    IControl::OnMouseOut();
    Add("out", 0.f, 0.f, IMouseMod());
  }
  bool OnKeyDown(float x, float y, const IKeyPress& key) override {
    Event& e = Add("key", x, y, IMouseMod(false, false, key.S, key.C, key.A));
    e.vk = key.VK;
    e.text = key.utf8;
    // Keys expects 'A' to stay here and F5 to arrive at the host window's WM_KEYDOWN.
    return key.VK == 'A';  // other keys go on to the host
  }
  void OnMidi(const IMidiMsg& msg) override {
    Event& e = Add("midi", 0.f, 0.f, IMouseMod());
    e.vk = msg.mData1;
  }

  std::vector<Event> events;

 private:
  // The returned reference is into the vector, so it is valid only until the next push_back.
  Event& Add(const char* what, float x, float y, const IMouseMod& mod) {
    Event e;
    e.what = what;
    e.x = x;
    e.y = y;
    e.mod = mod;
    events.push_back(e);
    return events.back();
  }
};

// --- The plug-in and the host ---------------------------------------------------------

ProbeControl* gProbe = nullptr;

Config MakeConfig() {
  Config c;
  c.nParams = kNumParams;
  c.pluginName = "WinViewCheck";
  c.mfrName = "Fennelwick";
  c.uniqueID = 0x46775743;
  c.plugHasUI = true;
  c.plugWidth = kWidth;
  c.plugHeight = kHeight;
  return c;
}

class CheckPlugin : public IPlugVST2 {
 public:
  explicit CheckPlugin(const InstanceInfo& info) : IPlugVST2(info, MakeConfig()) {
    GetParam(kLevel)->InitDouble("Level", 0.5, 0.0, 1.0, 0.001);
    GetParam(kMode)->InitEnum("Mode", 0, {"Alpha", "Beta", "Gamma"});
    // The editor is made at kWidth x kHeight with scale 1, so window pixels and control
    // coordinates coincide in the checks.
    mMakeGraphicsFunc = [this] { return MakeGraphics(*this, kWidth, kHeight, 60, 1.f); };
    mLayoutFunc = [](IGraphics* g) {
      g->AttachPanelBackground(kBackColor);
      // Every layout of any CheckPlugin overwrites gProbe, so SecondEditorSharesObjects saves it
      // and puts it back.
      gProbe = static_cast<ProbeControl*>(g->AttachControl(new ProbeControl(kProbeRect), 1));
      g->AttachControl(new IVSliderControl(kSliderRect, kLevel), 2);
    };
  }
  void ProcessMidiMsg(const IMidiMsg&) override {}
};

// Every host callback except the version query is recorded. SliderDragSetsParameter and
// ResizeFollowsAndTellsHost search these records.
struct HostCall {
  int32_t opcode;
  int32_t index;
  intptr_t value;
  float opt;
};
std::vector<HostCall> gHostCalls;

intptr_t FWK_VST2_CALL HostCallback(vst2::AEffect*, int32_t opcode, int32_t index, intptr_t value, void*, float opt) {
  if (opcode == vst2::audioMasterVersion) return 2400;
  gHostCalls.push_back(HostCall{opcode, index, value, opt});
  // The window-size request is granted by answering 1, and every other opcode gets 0.
  return opcode == vst2::audioMasterSizeWindow ? 1 : 0;
}

// --- This program's window --------------------------------------------------------------

std::vector<UINT> gParentKeys;  // keys the editor passed on to its parent

// Key presses the editor passes up to its parent are recorded, and Keys reads them.
LRESULT CALLBACK HostWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_KEYDOWN) {
    gParentKeys.push_back(static_cast<UINT>(wParam));
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND MakeHostWindow(int width, int height) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = HostWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"FwkCheckHost";
  RegisterClassExW(&wc);
  RECT r{0, 0, width, height};
  // AdjustWindowRect grows the rectangle to the outer size whose client area is width x height.
  AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"fwk_winview_check", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                              r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
  SetForegroundWindow(hwnd);
  return hwnd;
}

// Dispatches this thread's messages for ms milliseconds.
void Pump(int ms) {
  // The loop runs at least once. Between drains it sleeps 1 ms, so timer messages that fall due
  // during the interval are dispatched.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(1);
  } while (std::chrono::steady_clock::now() < end);
}

// --- A user at the keyboard, on a thread of its own ------------------------------------------
// Modal menus and dialogs block the main thread; this thread finds them and
// answers the way a user would.

HWND WaitForWindow(const std::function<HWND()>& find, int timeoutMs = 10000) {
  // The search polls every 20 ms and gives null after timeoutMs.
  for (int waited = 0; waited < timeoutMs; waited += 20) {
    if (HWND h = find()) return h;
    Sleep(20);
  }
  return nullptr;
}

bool WaitUntil(const std::function<bool()>& done, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 20) {
    if (done()) return true;
    Sleep(20);
  }
  // One last test after the time runs out lets a condition that became true during the final sleep
  // still count.
  return done();
}

// main sets this before any check runs. FindDialog enumerates this thread's windows because the
// modal dialogs and menus belong to it, not to the helper thread.
DWORD gMainThread = 0;

struct DialogSearch {
  HWND found;
  HWND notThis;
};

// This is the EnumThreadWindows callback. Returning FALSE stops the enumeration at the first
// visible dialog that is not notThis.
BOOL CALLBACK MatchDialog(HWND h, LPARAM p) {
  auto* s = reinterpret_cast<DialogSearch*>(p);
  wchar_t cls[32] = {};
  GetClassNameW(h, cls, 32);
  if (h != s->notThis && IsWindowVisible(h) && std::wstring(cls) == L"#32770") {
    s->found = h;
    return FALSE;
  }
  return TRUE;
}

// The top-level dialog (#32770) of this process's main thread, other than `notThis`.
HWND FindDialog(HWND notThis = nullptr) {
  DialogSearch search{nullptr, notThis};
  EnumThreadWindows(gMainThread, MatchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The button click is posted rather than sent, so the helper thread never waits on the main
// thread's modal loop.
void PressButton(HWND dialog, int id) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Types a name into a file dialog's name box and presses OK.
bool TypeFileName(HWND dialog, const std::wstring& name) {
  // cmb13 (combo box with an edit field) in newer dialogs, edt1 in older ones.
  HWND box = GetDlgItem(dialog, 0x47c);
  // If neither control exists, the caller learns that no name box was found.
  if (!box) box = GetDlgItem(dialog, 0x480);
  if (!box) return false;
  // WM_SETTEXT puts the whole name in at once instead of typing it key by key.
  SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
  PressButton(dialog, IDOK);
  return true;
}

// The constructor starts the steps at once, and the destructor joins them. Callers put a User in
// its own block around a modal call, so the steps are over before the result is judged.
class User {
 public:
  explicit User(std::function<void()> steps) : mThread(std::move(steps)) {}
  ~User() {
    if (mThread.joinable()) mThread.join();
  }

 private:
  std::thread mThread;
};

// --- Checks ---------------------------------------------------------------------------------

struct Context {
  vst2::AEffect* effect = nullptr;
  CheckPlugin* plug = nullptr;
  HWND parent = nullptr;
  HWND child = nullptr;
  std::string screenshot;
  // GetUI can be null once the editor is closed. main checks this before every check.
  IGraphics* G() const { return plug->GetUI(); }
  fwk::IPlatformView* View() const { return G() ? G()->GetPlatform() : nullptr; }
  intptr_t Dispatch(int32_t op, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.f) {
    return effect->dispatcher(effect, op, index, value, ptr, opt);
  }
};

// This builds the text of a failure. Only the L, R, S and C modifiers are shown, and an empty list
// reads "nothing".
std::string Describe(const std::vector<Event>& events) {
  std::string s;
  for (const Event& e : events) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s(%.0f,%.0f%s%s%s%s d=%.0f dx=%.0f dy=%.0f vk=%d '%s') ", e.what.c_str(), e.x, e.y,
                  e.mod.L ? " L" : "", e.mod.R ? " R" : "", e.mod.S ? " S" : "", e.mod.C ? " C" : "", e.d, e.dX, e.dY,
                  e.vk, e.text.c_str());
    s += buf;
  }
  return s.empty() ? "nothing" : s;
}

// Casting through SHORT keeps a negative coordinate's low 16 bits. For example, -30 travels as
// 0xFFE2 in its half of the LPARAM.
LPARAM Point(int x, int y) {
  return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
}

// Unlike the other mouse messages, WM_MOUSEWHEEL carries screen coordinates, so client points are
// converted first.
LPARAM ScreenPoint(HWND child, int x, int y) {
  POINT pt{x, y};
  ClientToScreen(child, &pt);
  return Point(pt.x, pt.y);
}

void Send(Context& c, UINT msg, WPARAM w, LPARAM l) { SendMessageW(c.child, msg, w, l); }

// The probe's list is copied and then emptied, so each check sees only what its own messages
// caused. With no probe, the list is empty.
std::vector<Event> TakeEvents() {
  std::vector<Event> e = gProbe ? gProbe->events : std::vector<Event>();
  if (gProbe) gProbe->events.clear();
  return e;
}

using Check = std::function<std::string(Context&)>;

std::string ChildWindow(Context& c) {
  if (!c.child) return "no child window in the host's window";
  if (GetParent(c.child) != c.parent) return "the editor window is not a child of the host's window";
  if (!IsWindowVisible(c.child)) return "the editor window is hidden";
  RECT r;
  GetClientRect(c.child, &r);
  // The size is tested against the editor's own size, not the host window's, which is 40x20
  // larger.
  if (r.right != kWidth || r.bottom != kHeight)
    return "client area " + std::to_string(r.right) + "x" + std::to_string(r.bottom);
  return "";
}

// Only the frame timer can draw here, since nothing paints the window directly. The counter must
// grow within the 300 ms pump.
std::string FramesFromTimer(Context& c) {
  const int before = c.G()->FramesDrawn();
  c.G()->SetAllControlsDirty();
  Pump(300);
  if (c.G()->FramesDrawn() <= before) return "no frame drawn in 300 ms";
  return "";
}

// One MIDI event goes in through effProcessEvents. The probe only sees it once this thread
// dispatches the plug-in's timer, hence the 200 ms pump.
std::string PluginTimerDrainsQueues(Context& c) {
  TakeEvents();
  vst2::MidiEvent ev{};
  ev.type = vst2::kEventTypeMidi;
  ev.byteSize = sizeof(ev);
  ev.midiData[0] = static_cast<char>(0xB0);
  ev.midiData[1] = 74;
  ev.midiData[2] = 10;
  vst2::Events list{};
  list.numEvents = 1;
  list.events[0] = reinterpret_cast<vst2::Event*>(&ev);
  c.Dispatch(vst2::effProcessEvents, 0, 0, &list);
  Pump(200);
  const auto events = TakeEvents();
  // The probe stores mData1 in vk, so the second MIDI byte, 74, is what it must show.
  if (events.size() != 1 || events[0].what != "midi" || events[0].vk != 74)
    return "the 20 ms timer did not hand the host's MIDI to the panel: " + Describe(events);
  return "";
}

// A plug-in whose tick takes a while, and says when one is running and when it ended.
class SlowTickPlugin : public CheckPlugin {
 public:
  using CheckPlugin::CheckPlugin;
  // ticking is set before the 50 ms sleep and tickEnded after the member write. The closing thread
  // starts only when ticking is true, so its close overlaps a running tick.
  void OnIdle() override {
    ticking = true;
    Sleep(50);
    mTicks.push_back(1);  // a member: a tick on a destroyed plug-in writes freed memory
    tickEnded = true;
  }
  static std::atomic<bool> ticking;
  static std::atomic<bool> tickEnded;

 private:
  std::vector<int> mTicks;
};
std::atomic<bool> SlowTickPlugin::ticking{false};
std::atomic<bool> SlowTickPlugin::tickEnded{false};

// The host closes a plug-in on another thread while its timer ticks on this
// one: the close waits for the tick to end before anything of the plug-in goes.
std::string CloseOnAnotherThreadWhileTicking(Context&) {
  auto* effect = static_cast<vst2::AEffect*>(MakeVST2Plugin<SlowTickPlugin>(reinterpret_cast<void*>(&HostCallback)));
  if (!effect) return "no second plug-in";
  SlowTickPlugin::ticking = false;
  SlowTickPlugin::tickEnded = false;
  // Static: a thread left behind by a failed check must not outlive them.
  static std::atomic<bool> closed, endedFirst;
  closed = false;
  endedFirst = false;
  // The host thread records whether the tick had already ended when effClose returned.
  std::thread host([effect] {
    while (!SlowTickPlugin::ticking.load()) Sleep(1);
    effect->dispatcher(effect, vst2::effClose, 0, 0, nullptr, 0.f);
    endedFirst = SlowTickPlugin::tickEnded.load();
    closed = true;
  });
  // The tick runs only while this thread dispatches messages. So the check pumps in 10 ms steps
  // while it waits, for about 5 s at most.
  for (int waited = 0; !closed.load() && waited < 5000; waited += 10) Pump(10);
  const bool done = closed.load();
  if (done) host.join();
  if (!done) {
    // A hung close cannot be joined. The thread is left running on its static flags and the check
    // fails.
    host.detach();
    return "the close did not return";
  }
  if (!endedFirst.load()) return "the close returned while the plug-in's tick was still running";
  return "";
}

// Tracing the drag: down at (50,60), then (55,70) gives dX=5, dY=10. Then (-30,500) gives dX=-85,
// dY=430. Capture is what lets the move outside still arrive.
std::string PressDragRelease(Context& c) {
  TakeEvents();
  // The first move puts the pointer over the probe, so the press lands on it and drag deltas start
  // from (50,60).
  Send(c, WM_MOUSEMOVE, 0, Point(50, 60));
  Send(c, WM_LBUTTONDOWN, MK_LBUTTON, Point(50, 60));
  if (GetCapture() != c.child) return "a press did not capture the mouse";
  Send(c, WM_MOUSEMOVE, MK_LBUTTON, Point(55, 70));
  // Captured, the drag goes on outside the window.
  Send(c, WM_MOUSEMOVE, MK_LBUTTON, Point(-30, 500));
  Send(c, WM_LBUTTONUP, 0, Point(-30, 500));
  if (GetCapture() == c.child) return "the release did not end the capture";
  const auto e = TakeEvents();
  // Released outside, the pointer has left the probe too.
  if (e.size() != 5 || e[4].what != "out" || e[0].what != "down" || e[0].x != 50 || e[0].y != 60 || !e[0].mod.L ||
      e[0].mod.R || e[1].what != "drag" || e[1].dX != 5 || e[1].dY != 10 || !e[1].mod.L || e[2].what != "drag" ||
      e[2].x != -30 || e[2].y != 500 || e[2].dX != -85 || e[2].dY != 430 || e[3].what != "up" || e[3].x != -30)
    return Describe(e);
  return "";
}

std::string RightButtonAndModifiers(Context& c) {
  TakeEvents();
  // wParam has no MK_LBUTTON, so mod.L must come out false, while R, S and C come from the flags
  // given.
  Send(c, WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT | MK_CONTROL, Point(20, 30));
  Send(c, WM_RBUTTONUP, MK_SHIFT | MK_CONTROL, Point(20, 30));
  const auto e = TakeEvents();
  if (e.size() != 2 || e[0].what != "down" || e[0].mod.L || !e[0].mod.R || !e[0].mod.S || !e[0].mod.C ||
      e[1].what != "up" || !e[1].mod.R)
    return Describe(e);
  if (GetCapture() == c.child) return "the right button's release did not end the capture";
  return "";
}

std::string DoubleClick(Context& c) {
  TakeEvents();
  Send(c, WM_LBUTTONDOWN, MK_LBUTTON, Point(40, 40));
  Send(c, WM_LBUTTONUP, 0, Point(40, 40));
  // Four messages are sent but only three events are expected: down, up, dblclick.
  Send(c, WM_LBUTTONDBLCLK, MK_LBUTTON, Point(40, 40));
  Send(c, WM_LBUTTONUP, 0, Point(40, 40));
  const auto e = TakeEvents();
  // The double click goes to the control as such, starting no press, so the
  // release after it reaches no control.
  if (e.size() != 3 || e[0].what != "down" || e[1].what != "up" || e[2].what != "dblclick") return Describe(e);
  if (GetCapture() == c.child) return "capture left after the double click";
  return "";
}

// The expected wheel amounts are 1 for +120, -2 for -240, nothing for the first +60, and 1 (with
// Shift) once the second +60 completes the notch.
std::string WheelNotches(Context& c) {
  TakeEvents();
  Send(c, WM_MOUSEMOVE, 0, Point(30, 40));
  Send(c, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), ScreenPoint(c.child, 30, 40));
  Send(c, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), ScreenPoint(c.child, 30, 40));
  // A precise wheel: two half notches make one.
  Send(c, WM_MOUSEWHEEL, MAKEWPARAM(0, 60), ScreenPoint(c.child, 30, 40));
  // Only the first two wheel messages should have reached the probe at this point. afterHalf != 2
  // therefore means the half notch turned it.
  const std::size_t afterHalf = gProbe->events.size();
  Send(c, WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, 60), ScreenPoint(c.child, 30, 40));
  const auto e = TakeEvents();
  if (afterHalf != 2) return "half a notch turned the control: " + Describe(e);
  if (e.size() != 3 || e[0].what != "wheel" || e[0].d != 1 || e[0].x != 30 || e[0].y != 40 || e[1].d != -2 ||
      e[2].d != 1 || !e[2].mod.S)
    return Describe(e);
  return "";
}

std::string MouseLeave(Context& c) {
  TakeEvents();
  // The pointer must be over the probe first, or there is nothing for WM_MOUSELEAVE to end.
  Send(c, WM_MOUSEMOVE, 0, Point(60, 60));
  if (!gProbe->GetMouseIsOver()) return "the pointer over the probe was not seen";
  Send(c, WM_MOUSELEAVE, 0, 0);
  const auto e = TakeEvents();
  if (gProbe->GetMouseIsOver() || e.empty() || e.back().what != "out") return Describe(e);
  return "";
}

std::string Keys(Context& c) {
  TakeEvents();
  gParentKeys.clear();
  Send(c, WM_MOUSEMOVE, 0, Point(60, 60));
  // 'A' is sent without Shift, so the probe expects the text "a". F5 must arrive with empty text
  // and be the only key that the parent records.
  Send(c, WM_KEYDOWN, 'A', 0);
  Send(c, WM_KEYDOWN, VK_F5, 0);
  const auto e = TakeEvents();
  if (e.size() != 2 || e[0].what != "key" || e[0].vk != 'A' || e[0].text != "a" || e[1].vk != VK_F5 ||
      !e[1].text.empty())
    return Describe(e);
  if (gParentKeys.size() != 1 || gParentKeys[0] != VK_F5) return "the unused key F5 did not reach the host's window";
  return "";
}

std::string SliderDragSetsParameter(Context& c) {
  gHostCalls.clear();
  const double before = c.plug->GetParam(kLevel)->GetNormalized();
  // The press starts at the slider's centre, (240,120).
  const int x = static_cast<int>(kSliderRect.MW());
  const int y = static_cast<int>(kSliderRect.MH());
  Send(c, WM_MOUSEMOVE, 0, Point(x, y));
  Send(c, WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
  // Five moves of 10 px each take the pointer 50 px up. Level's normalized value must rise, and an
  // audioMasterAutomate for kLevel must be recorded.
  for (int i = 1; i <= 5; ++i) Send(c, WM_MOUSEMOVE, MK_LBUTTON, Point(x, y - 10 * i));
  Send(c, WM_LBUTTONUP, 0, Point(x, y - 50));
  const double after = c.plug->GetParam(kLevel)->GetNormalized();
  bool automated = false;
  for (const HostCall& h : gHostCalls)
    if (h.opcode == vst2::audioMasterAutomate && h.index == kLevel) automated = true;
  if (!(after > before)) return "dragging the slider up left Level at " + std::to_string(after);
  if (!automated) return "the host was not told of the change";
  return "";
}

std::string ResizeFollowsAndTellsHost(Context& c) {
  gHostCalls.clear();
  // The client rectangle is read while the editor is 360x260. The host must have been asked for
  // index 360 and value 260.
  c.G()->Resize(kWidth + 40, kHeight + 20, 1.f);
  RECT r;
  GetClientRect(c.child, &r);
  bool told = false;
  for (const HostCall& h : gHostCalls)
    if (h.opcode == vst2::audioMasterSizeWindow && h.index == kWidth + 40 && h.value == kHeight + 20) told = true;
  // The original size is restored before the verdict, so later checks, FrameDrawn among them,
  // still see 320x240.
  c.G()->Resize(kWidth, kHeight, 1.f);
  if (r.right != kWidth + 40 || r.bottom != kHeight + 20)
    return "window is " + std::to_string(r.right) + "x" + std::to_string(r.bottom);
  if (!told) return "the host was not asked to resize its window";
  return "";
}

// Presses keys in the pop-up menu once it is shown.
std::string PopupMenu(Context& c) {
  const std::vector<std::string> items = {"Alpha", "Beta", "Gamma"};
  std::vector<std::string> problems;
  struct Case {
    std::vector<WPARAM> keys;
    int expected;
  };
  // Two downs and Return are expected to give index 1, and Escape to give -1, meaning no choice.
  const Case cases[] = {{{VK_DOWN, VK_DOWN, VK_RETURN}, 1}, {{VK_ESCAPE}, -1}};
  for (const Case& k : cases) {
    std::atomic<bool> found{false};
    int result = -2;
    {
      User user([&] {
        HWND menu = WaitForWindow([] { return FindWindowW(L"#32768", nullptr); });
        found = menu != nullptr;
        for (WPARAM key : k.keys) {
          // The menu's loop reads keys from the thread's queue, whichever window they name.
          PostMessageW(menu, WM_KEYDOWN, key, 0);
          Sleep(50);
        }
        // If no menu was found, WM_CANCELMODE is posted to the main thread so that ShowPopupMenu
        // does not keep waiting.
        if (!menu) PostThreadMessageW(gMainThread, WM_CANCELMODE, 0, 0);
      });
      // This blocks on the main thread while the User thread drives the menu. Leaving the block
      // joins that thread before the result is checked.
      result = c.View()->ShowPopupMenu(items, 0, IRECT(10.f, 10.f, 100.f, 30.f));
    }
    if (!found) return "no menu window appeared";
    if (result != k.expected)
      problems.push_back("expected " + std::to_string(k.expected) + ", got " + std::to_string(result));
  }
  std::string s;
  for (const auto& p : problems) s += p + "; ";
  return s;
}

std::string MessageBoxYesNo(Context& c) {
  const struct {
    int button;
    EMsgBoxResult expected;
  } cases[] = {{IDYES, kYES}, {IDNO, kNO}};
  for (const auto& k : cases) {
    EMsgBoxResult result = kNoResult;
    {
      User user([&] {
        // The first visible dialog of the main thread is taken to be the message box, and the
        // case's button is pressed in it.
        if (HWND box = WaitForWindow([] { return FindDialog(); })) PressButton(box, k.button);
      });
      result = c.View()->ShowMessageBox("Store the preset?", "fwk check", kMB_YESNO);
    }
    if (result != k.expected) return "button " + std::to_string(k.button) + " gave " + std::to_string(result);
  }
  return "";
}

// The folder is named after the process id, so separate runs do not meet. CreateDirectoryW's
// result is ignored, because an existing folder serves as well.
std::wstring TempFolder() {
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  std::wstring dir = std::wstring(base) + L"fwk_winview_check_" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(dir.c_str(), nullptr);
  return dir;
}

std::string Utf8(const std::wstring& w) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, nullptr, 0, nullptr, nullptr);
  // n counts the terminating null, so the string gets n-1 characters. n of 0 or 1 gives an empty
  // string.
  std::string s(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
  if (n > 1) WideCharToMultiByte(CP_UTF8, 0, w.c_str(), -1, &s[0], n, nullptr, nullptr);
  return s;
}

// CREATE_ALWAYS makes or empties the file. Only its existence matters: it makes "kept" an existing
// name for the overwrite and open cases.
void Touch(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
}

std::wstring Wide(const std::string& s) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.c_str(), -1, nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n > 0 ? n - 1 : 0), L'\0');
  if (n > 1) MultiByteToWideChar(CP_UTF8, 0, s.c_str(), -1, &w[0], n);
  return w;
}

// The result is widened and then compared ignoring case, as Windows paths are.
bool SamePath(const std::string& a, const std::wstring& b) { return lstrcmpiW(Wide(a).c_str(), b.c_str()) == 0; }

// One file dialog: the user types a name, then answers the questions that
// follow (message boxes) with the buttons given, and finally cancels the
// dialog if it is still open.
std::string RunFileCase(Context& c, EFileAction action, const std::wstring& dir, const std::wstring& typed,
                        const std::vector<int>& answers, std::string& result) {
  std::atomic<bool> typedOk{false};
  {
    User user([&] {
      // The wait is longer here than elsewhere because a file dialog can take a while to appear
      // the first time.
      HWND dialog = WaitForWindow([] { return FindDialog(); }, 20000);
      if (!dialog) return;
      Sleep(100);  // the dialog fills its controls after it shows
      typedOk = TypeFileName(dialog, typed);
      for (int button : answers) {
        // Each question is a dialog other than the file dialog. The step waits for it to close
        // before pressing the next answer.
        HWND box = WaitForWindow([dialog] { return FindDialog(dialog); }, 5000);
        if (box) PressButton(box, button);
        WaitUntil([box] { return !IsWindow(box); }, 2000);
      }
      // A dialog still open after its questions is cancelled, as a user would.
      if (!WaitUntil([dialog] { return !IsWindow(dialog); }, 600)) PressButton(dialog, IDCANCEL);
    });
    // A cancelled dialog shows up as an empty result, which is what the cases with no expected
    // path test for.
    result = c.View()->PromptForFile(action, "fwkpreset", "", Utf8(dir).c_str());
  }
  // A missing name box is reported as a setup failure, and FileDialogs stops at the first one.
  return typedOk ? "" : "no file dialog with a name box appeared";
}

std::string FileDialogs(Context& c) {
  const std::wstring dir = TempFolder();
  Touch(dir + L"\\kept.fwkpreset");
  struct Case {
    const char* what;
    EFileAction action;
    std::wstring typed;
    std::vector<int> answers;
    std::wstring expected;  // empty: cancelled
  };
  // These cases depend on kept.fwkpreset existing. The "missing" open case answers the box that
  // follows with OK and then leaves the dialog to be cancelled after 600 ms, so its result is
  // empty.
  const Case cases[] = {
      {"save appends the extension", kFileSave, L"first", {}, dir + L"\\first.fwkpreset"},
      {"save keeps a given extension", kFileSave, L"second.fwkpreset", {}, dir + L"\\second.fwkpreset"},
      {"save of another extension gets ours", kFileSave, L"third.txt", {}, dir + L"\\third.txt.fwkpreset"},
      {"save over a file, answered no", kFileSave, L"kept", {IDNO}, L""},
      {"save over a file, answered yes", kFileSave, L"kept", {IDYES}, dir + L"\\kept.fwkpreset"},
      {"open of an existing file", kFileOpen, L"kept.fwkpreset", {}, dir + L"\\kept.fwkpreset"},
      {"open of a missing file", kFileOpen, L"missing.fwkpreset", {IDOK}, L""},
  };
  std::string problems;
  for (const Case& k : cases) {
    std::string result;
    const std::string error = RunFileCase(c, k.action, dir, k.typed, k.answers, result);
    if (!error.empty()) return error;
    const bool ok = k.expected.empty() ? result.empty() : SamePath(result, k.expected);
    if (!ok) problems += std::string(k.what) + ": got \"" + result + "\"; ";
  }
  // kept.fwkpreset is the only file this check creates, so removing it should leave the folder
  // empty for RemoveDirectoryW.
  DeleteFileW((dir + L"\\kept.fwkpreset").c_str());
  RemoveDirectoryW(dir.c_str());
  return problems;
}

std::string TextEntry(Context& c) {
  struct Case {
    const char* what;
    std::function<void(HWND edit)> act;
    bool committed;
    std::string expected;
  };
  // In every case the box starts with "12" and is changed to "34" before the action. Return and
  // leaving focus must call the completion once with "34". Escape must not call it at all.
  const Case cases[] = {
      {"Return commits", [](HWND e) { SendMessageW(e, WM_KEYDOWN, VK_RETURN, 0); }, true, "34"},
      {"Escape cancels", [](HWND e) { SendMessageW(e, WM_KEYDOWN, VK_ESCAPE, 0); }, false, ""},
      {"leaving commits", [&c](HWND) { SetFocus(c.child); }, true, "34"},
  };
  std::string problems;
  for (const Case& k : cases) {
    int calls = 0;
    std::string got;
    IText style(14.f);
    c.View()->ShowTextEntry(IRECT(20.f, 20.f, 120.f, 44.f), style, "12", [&](const char* text) {
      ++calls;
      got = text ? text : "";
    });
    // The entry box is expected as an EDIT child of the editor window, not of the host's window.
    HWND edit = FindWindowExW(c.child, nullptr, L"EDIT", nullptr);
    if (!edit || !IsWindowVisible(edit)) return "no edit box appeared";
    wchar_t initial[16] = {};
    GetWindowTextW(edit, initial, 16);
    if (std::wstring(initial) != L"12") problems += std::string(k.what) + ": the box did not hold the initial text; ";
    if (GetFocus() != edit) problems += std::string(k.what) + ": the box did not get the keyboard; ";
    SetWindowTextW(edit, L"34");
    k.act(edit);
    // The pump lets the messages that end the entry, and destroy the box, be handled before the
    // counts are read.
    Pump(50);
    if (calls != (k.committed ? 1 : 0) || got != k.expected)
      problems += std::string(k.what) + ": completion ran " + std::to_string(calls) + " times with \"" + got + "\"; ";
    // Each case also requires the box to be gone afterwards, whichever way it ended.
    if (IsWindow(edit)) problems += std::string(k.what) + ": the edit box stayed; ";
  }
  return problems;
}

// The frame as drawn through WGL, read back from the editor's framebuffer.
// (The screen itself is not read: wine under Xvfb does not show OpenGL drawn
// in child windows, while Windows does.)
std::string FrameDrawn(Context& c) {
  c.G()->SetAllControlsDirty();
  // Marking everything dirty and repainting both windows, then pumping, makes sure a fresh frame
  // exists to read back.
  RedrawWindow(c.parent, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  Pump(100);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!c.G()->ReadPixels(rgba, w, h)) return "the frame could not be read back";
  if (w != kWidth || h != kHeight) return "frame of " + std::to_string(w) + "x" + std::to_string(h);
  if (!c.screenshot.empty()) fwk::WritePng(c.screenshot, rgba.data(), w, h);
  auto looksLike = [&](int x, int y, const IColor& want) {
    // Pixels are packed row by row at 4 bytes each. For example, (80,120) in a 320-wide frame
    // starts at byte (120*320+80)*4 = 153920.
    const uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
    return std::abs(p[0] - want.R) <= 3 && std::abs(p[1] - want.G) <= 3 && std::abs(p[2] - want.B) <= 3;
  };
  // x = 80 lies inside the probe (0 to 160). x = 190 lies between the probe and the slider (220 to
  // 260), where only the background shows.
  if (!looksLike(80, 120, kProbeColor)) return "the probe is not where it was drawn";
  if (!looksLike(190, 120, kBackColor)) return "the background is not where it was drawn";
  return "";
}

std::string CloseAndReopen(Context& c) {
  HWND old = c.child;
  // Closing the editor must destroy its child window. Reopening in the same parent must return 1.
  c.Dispatch(vst2::effEditClose);
  if (IsWindow(old)) return "the editor window outlived the editor";
  if (c.Dispatch(vst2::effEditOpen, 0, 0, c.parent) != 1) return "the editor did not open a second time";
  // c.child is replaced because the checks that follow, and main's loop, use the new window.
  c.child = GetWindow(c.parent, GW_CHILD);
  if (!c.child) return "no window the second time";
  Pump(100);
  return c.G()->FramesDrawn() > 0 ? "" : "no frame the second time";
}

// A second instance's editor, open beside the first, shares the first's
// OpenGL objects and draws the same panel; when it closes the first still
// draws.
std::string SecondEditorSharesObjects(Context& c) {
  // Opening the second editor runs its layout, which overwrites gProbe. The first one is put back
  // before returning.
  ProbeControl* firstProbe = gProbe;
  Context d;
  d.effect = static_cast<vst2::AEffect*>(MakeVST2Plugin<CheckPlugin>(reinterpret_cast<void*>(&HostCallback)));
  if (!d.effect) return "no second plug-in";
  d.plug = static_cast<CheckPlugin*>(static_cast<IPlugVST2*>(d.effect->object));
  d.Dispatch(vst2::effOpen);
  d.parent = MakeHostWindow(kWidth + 40, kHeight + 20);
  std::string problem;
  if (d.Dispatch(vst2::effEditOpen, 0, 0, d.parent) != 1 || !d.G()) problem = "the second editor did not open";
  if (problem.empty()) {
    d.child = GetWindow(d.parent, GW_CHILD);
    Pump(100);
    const unsigned long group = c.View()->ShareGroup();
    // A group of 0 counts as sharing nothing, even if both editors report it.
    if (group == 0)
      problem = "the first editor's context shares no objects";
    else if (d.View()->ShareGroup() != group)
      problem = "the second editor's context does not share the first's objects";
    else
      problem = FrameDrawn(d);
  }
  // The second instance is torn down whichever way the check went, before the first editor is
  // drawn again.
  d.Dispatch(vst2::effEditClose);
  d.Dispatch(vst2::effClose);
  DestroyWindow(d.parent);
  gProbe = firstProbe;
  if (!problem.empty()) return problem;
  const std::string first = FrameDrawn(c);
  return first.empty() ? "" : "after the second closed: " + first;
}

}  // namespace

int main(int argc, char** argv) {
  // This must be set before any check starts a User thread, since FindDialog searches this
  // thread's windows.
  gMainThread = GetCurrentThreadId();
  Context c;
  if (argc > 1) c.screenshot = argv[1];
  c.effect = static_cast<vst2::AEffect*>(MakeVST2Plugin<CheckPlugin>(reinterpret_cast<void*>(&HostCallback)));
  if (!c.effect) {
    std::printf("FAIL entry: no plug-in\n");
    return 1;
  }
  // The effect's object is the IPlugVST2 base, which is cast down to the CheckPlugin that was
  // made.
  c.plug = static_cast<CheckPlugin*>(static_cast<IPlugVST2*>(c.effect->object));
  c.Dispatch(vst2::effOpen);
  c.parent = MakeHostWindow(kWidth + 40, kHeight + 20);
  // Without an editor there is nothing to check, so the program fails at once with status 1.
  if (c.Dispatch(vst2::effEditOpen, 0, 0, c.parent) != 1 || !c.G()) {
    std::printf("FAIL open: the editor did not open in a window\n");
    return 1;
  }
  // The editor's window is taken as the first child of the host's window.
  c.child = GetWindow(c.parent, GW_CHILD);
  Pump(200);

  // The checks share one editor and run in this order. Each leaves it open at 320x240.
  // CloseAndReopen replaces c.child, and SecondEditorSharesObjects runs last.
  const std::pair<const char*, Check> checks[] = {
      {"child window", ChildWindow},
      {"frames from the frame timer", FramesFromTimer},
      {"frame drawn", FrameDrawn},
      {"plug-in timer drains the queues", PluginTimerDrainsQueues},
      {"close on another thread while the timer ticks", CloseOnAnotherThreadWhileTicking},
      {"press, drag outside, release", PressDragRelease},
      {"right button and modifiers", RightButtonAndModifiers},
      {"double click", DoubleClick},
      {"wheel notches", WheelNotches},
      {"mouse leave", MouseLeave},
      {"keys", Keys},
      {"slider drag sets its parameter", SliderDragSetsParameter},
      {"resize", ResizeFollowsAndTellsHost},
      {"pop-up menu", PopupMenu},
      {"message box", MessageBoxYesNo},
      {"file dialogs", FileDialogs},
      {"text entry", TextEntry},
      {"close and reopen", CloseAndReopen},
      {"second editor shares objects", SecondEditorSharesObjects},
  };
  int failures = 0;
  for (const auto& check : checks) {
    // A check that loses the editor makes the later ones fail here rather than reach a null UI.
    if (!c.child || !c.G()) {
      std::printf("FAIL %s: the editor is gone\n", check.first);
      ++failures;
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::string why = check.second(c);
    const long long ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (why.empty()) {
      std::printf("ok %s (%lld ms)\n", check.first, ms);
    } else {
      std::printf("FAIL %s: %s (%lld ms)\n", check.first, why.c_str(), ms);
      ++failures;
    }
    // Flushing after every check keeps the finished lines in the captured output even if a later
    // check hangs and is killed by the time limit.
    std::fflush(stdout);
  }
  c.Dispatch(vst2::effEditClose);
  c.Dispatch(vst2::effClose);
  DestroyWindow(c.parent);
  // The exit status is the number of failed checks, so 0 only when every check printed "ok".
  return failures;
}
