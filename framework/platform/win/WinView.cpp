#include "framework/platform/win/WinView.h"

#include <windowsx.h>

#include <cmath>
#include <string>

#include "framework/graphics/IGraphics.h"
#include "framework/graphics/SharedTextures.h"
#include "framework/platform/win/WinDialogs.h"
#include "framework/platform/win/WinModule.h"
#include "framework/platform/win/WinStrings.h"
#include "framework/platform/win/WinTextEntry.h"

namespace fwk {

namespace {

constexpr UINT_PTR kFrameTimerId = 1;
// The kind of context every window's editor shares objects with.
const char kWglContexts = 0;
// Posted to the view when a text entry has finished, to destroy its edit box
// outside the edit box's own message handling.
constexpr UINT kMsgEndTextEntry = WM_APP + 1;

// The thread's current OpenGL context, put back when drawing is done so that
// a host drawing with OpenGL on the same thread keeps its own.
class SavedContext {
 public:
  SavedContext() : mDC(wglGetCurrentDC()), mGL(wglGetCurrentContext()) {}
  ~SavedContext() {
    if (wglGetCurrentContext() != mGL) wglMakeCurrent(mDC, mGL);
  }
  SavedContext(const SavedContext&) = delete;
  SavedContext& operator=(const SavedContext&) = delete;

 private:
  HDC mDC;
  HGLRC mGL;
};

bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }
bool ControlDown() { return GetKeyState(VK_CONTROL) < 0; }
bool AltDown() { return GetKeyState(VK_MENU) < 0; }

// The text a key types without dead keys or keyboard state changes: the
// unshifted character of the layout, upper-cased for letters when Shift or
// Caps Lock says so. Control characters type nothing.
std::string KeyText(UINT vk) {
  const UINT ch = MapVirtualKeyW(vk, MAPVK_VK_TO_CHAR) & 0x7FFFFFFFu;
  if (ch < 0x20 || ch == 0x7F) return std::string();
  wchar_t c = static_cast<wchar_t>(ch);
  const bool upper = ShiftDown() != ((GetKeyState(VK_CAPITAL) & 1) != 0);
  if (c >= L'A' && c <= L'Z' && !upper) c = static_cast<wchar_t>(c - L'A' + L'a');
  if (c >= L'a' && c <= L'z' && upper) c = static_cast<wchar_t>(c - L'a' + L'A');
  return Narrow(std::wstring(1, c));
}

}  // namespace

WinView::WinView() = default;

WinView::~WinView() { Close(); }

bool WinView::Open(void* parent, int width, int height) {
  if (mHwnd) return true;
  HWND parentWindow = static_cast<HWND>(parent);
  if (parentWindow && !IsWindow(parentWindow)) return false;
  const wchar_t* windowClass = AcquireWindowClass(&WinView::WindowProc);
  if (!windowClass) return false;
  mHoldsClass = true;
  // A tool driving the editor without a window of its own gets a hidden one:
  // drawing goes to the offscreen framebuffer all the same.
  mOwnWindow = parentWindow == nullptr;
  const DWORD style = mOwnWindow ? WS_POPUP : WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  mHwnd = CreateWindowExW(0, windowClass, L"", style, 0, 0, width, height, parentWindow, nullptr, ThisModule(), this);
  if (!mHwnd || !CreateContext()) {
    Close();
    return false;
  }
  return true;
}

bool WinView::CreateContext() {
  mDC = GetDC(mHwnd);
  if (!mDC) return false;
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof(pfd);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 32;
  pfd.cAlphaBits = 8;
  pfd.cStencilBits = 8;  // NanoVG fills paths through the stencil
  pfd.iLayerType = PFD_MAIN_PLANE;
  const int format = ChoosePixelFormat(mDC, &pfd);
  if (format == 0 || !SetPixelFormat(mDC, format, &pfd)) return false;
  // Sharing objects with the editors already open, which hold the artwork's
  // textures; alone when the driver refuses (another pixel format, say).
  HDC dc = mDC;
  mGL = static_cast<HGLRC>(GLShareGroups::Create(
      &kWglContexts,
      [dc](void* partner) -> void* {
        HGLRC gl = wglCreateContext(dc);
        if (gl && partner && !wglShareLists(static_cast<HGLRC>(partner), gl)) {
          wglDeleteContext(gl);
          gl = nullptr;
        }
        return gl;
      },
      mGroup));
  if (!mGL) return false;
  // GL 1.1 functions are exported by opengl32.dll itself, not by wglGetProcAddress.
  mOpenGL = GetModuleHandleW(L"opengl32.dll");
  return MakeCurrent();
}

void WinView::DestroyContext() {
  if (mGL) {
    if (wglGetCurrentContext() == mGL) wglMakeCurrent(nullptr, nullptr);
    HGLRC gl = mGL;
    GLShareGroups::Destroy(gl, [gl] { wglDeleteContext(gl); });
    mGL = nullptr;
    mGroup = 0;
  }
  if (mDC) {
    if (mHwnd) ReleaseDC(mHwnd, mDC);
    mDC = nullptr;
  }
}

void WinView::Close() {
  StopTimer();
  mTextEntry.reset();
  HideMouseCursor(false);
  DestroyContext();
  if (mHwnd) {
    // Messages that arrive while it goes must not reach this object.
    SetWindowLongPtrW(mHwnd, GWLP_USERDATA, 0);
    DestroyWindow(mHwnd);
    mHwnd = nullptr;
  }
  if (mHoldsClass) {
    ReleaseWindowClass();
    mHoldsClass = false;
  }
  mButtons.ReleaseAll();
  mButtons.ForgetPosition();
  mWheel.Reset();
  mTrackingLeave = false;
}

void WinView::SetSize(int width, int height) {
  if (!mHwnd) return;
  SetWindowPos(mHwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool WinView::MakeCurrent() {
  if (!mDC || !mGL) return false;
  if (wglGetCurrentContext() == mGL && wglGetCurrentDC() == mDC) return true;
  return wglMakeCurrent(mDC, mGL) != FALSE;
}

void WinView::SwapBuffers() {
  if (mDC) ::SwapBuffers(mDC);
}

void* WinView::GetProcAddress(const char* name) {
  PROC p = wglGetProcAddress(name);
  // Some drivers answer small numbers instead of null for what they lack.
  const intptr_t v = reinterpret_cast<intptr_t>(p);
  if (v == 0 || v == 1 || v == 2 || v == 3 || v == -1) p = mOpenGL ? ::GetProcAddress(mOpenGL, name) : nullptr;
  return reinterpret_cast<void*>(p);
}

void WinView::StartTimer(int periodMs, std::function<void()> tick) {
  StopTimer();
  if (!mHwnd) return;
  mTick = std::move(tick);
  mTimerRunning = SetTimer(mHwnd, kFrameTimerId, static_cast<UINT>(periodMs > 0 ? periodMs : 1), nullptr) != 0;
}

void WinView::StopTimer() {
  if (mTimerRunning && mHwnd) KillTimer(mHwnd, kFrameTimerId);
  mTimerRunning = false;
  mTick = nullptr;
}

EMsgBoxResult WinView::ShowMessageBox(const char* text, const char* title, EMsgBoxType type) {
  if (mScripted) return mAnswers.AnswerMessageBox(text, title, type);
  return RunMessageBox(mHwnd ? GetAncestor(mHwnd, GA_ROOT) : nullptr, text, title, type);
}

std::string WinView::PromptForFile(EFileAction action, const char* ext, const char* fileName, const char* dir) {
  if (mScripted) return mAnswers.AnswerFileDialog(action, ext);
  return RunFileDialog(mHwnd ? GetAncestor(mHwnd, GA_ROOT) : nullptr, action, ext ? ext : "", fileName ? fileName : "",
                       dir ? dir : "");
}

int WinView::ShowPopupMenu(const std::vector<std::string>& items, int checkedIdx, const IRECT& anchor) {
  if (mScripted) return mAnswers.AnswerPopupMenu(items, checkedIdx, anchor);
  if (!mHwnd) return -1;
  return RunPopupMenu(mHwnd, items, checkedIdx, anchor);
}

void WinView::ShowTextEntry(const IRECT& bounds, const IText& style, const char* initial,
                            std::function<void(const char*)> done) {
  if (mScripted) {
    mAnswers.AnswerTextEntry(bounds, initial, done);
    return;
  }
  if (!mHwnd) return;
  mTextEntry.reset();
  const float scale = mGraphics ? mGraphics->GetDrawScale() : 1.f;
  mTextEntry = std::make_unique<WinTextEntry>(mHwnd, bounds, style, scale, initial ? initial : "", std::move(done),
                                              kMsgEndTextEntry);
}

void WinView::HideMouseCursor(bool hide) {
  if (hide == mCursorHidden) return;
  mCursorHidden = hide;
  // ShowCursor keeps a count; one call each way keeps it balanced.
  ShowCursor(hide ? FALSE : TRUE);
}

float WinView::PanelX(int x) const {
  const float scale = mGraphics ? mGraphics->GetDrawScale() : 1.f;
  return static_cast<float>(x) / scale;
}

float WinView::PanelY(int y) const {
  const float scale = mGraphics ? mGraphics->GetDrawScale() : 1.f;
  return static_cast<float>(y) / scale;
}

void WinView::Redraw(bool everything) {
  if (!mGraphics || !mGL) return;
  SavedContext saved;
  if (everything) mGraphics->SetAllControlsDirty();
  mGraphics->DrawFrame();
}

void WinView::MouseButton(UINT msg, WPARAM wParam, LPARAM lParam) {
  const float x = PanelX(GET_X_LPARAM(lParam));
  const float y = PanelY(GET_Y_LPARAM(lParam));
  const bool left = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_LBUTTONDBLCLK;
  const ButtonState::Button button = left ? ButtonState::kLeft : ButtonState::kRight;
  const IMouseMod mod(left, !left, (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0, AltDown());
  float dX = 0.f, dY = 0.f;
  mButtons.MoveTo(x, y, dX, dY);

  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
      // Keys go to the focused window: clicking the panel gives it the keyboard.
      if (GetFocus() != mHwnd && !mTextEntry) SetFocus(mHwnd);
      if (mButtons.Press(button)) SetCapture(mHwnd);
      if (!mGraphics) return;
      if (msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK)
        mGraphics->OnMouseDblClick(x, y, mod);
      else
        mGraphics->OnMouseDown(x, y, mod);
      return;
    default:  // button up
      if (!mButtons.Held(button)) return;
      // The state changes first, so the capture change this causes is known as ours.
      if (mButtons.Release(button)) ReleaseCapture();
      if (mGraphics) mGraphics->OnMouseUp(x, y, mod);
      return;
  }
}

void WinView::MouseMove(WPARAM wParam, LPARAM lParam) {
  const float x = PanelX(GET_X_LPARAM(lParam));
  const float y = PanelY(GET_Y_LPARAM(lParam));
  float dX = 0.f, dY = 0.f;
  mButtons.MoveTo(x, y, dX, dY);
  if (!mTrackingLeave) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = mHwnd;
    mTrackingLeave = TrackMouseEvent(&track) != FALSE;
  }
  if (!mGraphics) return;
  if (mButtons.AnyHeld()) {
    // Windows repeats moves without movement (cursor changes, timers); a drag
    // of nothing is not a drag.
    if (dX == 0.f && dY == 0.f) return;
    const IMouseMod mod(mButtons.Held(ButtonState::kLeft), mButtons.Held(ButtonState::kRight), (wParam & MK_SHIFT) != 0,
                        (wParam & MK_CONTROL) != 0, AltDown());
    mGraphics->OnMouseDrag(x, y, dX, dY, mod);
  } else {
    const IMouseMod mod(false, false, (wParam & MK_SHIFT) != 0, (wParam & MK_CONTROL) != 0, AltDown());
    mGraphics->OnMouseOver(x, y, mod);
  }
}

void WinView::MouseWheel(WPARAM wParam, LPARAM lParam) {
  // The wheel message carries screen coordinates.
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ScreenToClient(mHwnd, &pt);
  const int notches = mWheel.Add(GET_WHEEL_DELTA_WPARAM(wParam));
  if (notches == 0 || !mGraphics) return;
  const WORD keys = GET_KEYSTATE_WPARAM(wParam);
  const IMouseMod mod(false, false, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0, AltDown());
  mGraphics->OnMouseWheel(PanelX(pt.x), PanelY(pt.y), mod, static_cast<float>(notches));
}

bool WinView::Key(UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  if (!mGraphics) return false;
  const UINT vk = static_cast<UINT>(wParam);
  const std::string text = KeyText(vk);
  const IKeyPress key(text.c_str(), static_cast<int>(vk), ShiftDown(), ControlDown(), AltDown());
  const float x = mGraphics->GetMouseX();
  const float y = mGraphics->GetMouseY();
  return msg == WM_KEYDOWN ? mGraphics->OnKeyDown(x, y, key) : mGraphics->OnKeyUp(x, y, key);
}

LRESULT CALLBACK WinView::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    const CREATESTRUCTW* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  WinView* view = reinterpret_cast<WinView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!view || view->mHwnd != hwnd) return DefWindowProcW(hwnd, msg, wParam, lParam);
  return view->HandleMessage(msg, wParam, lParam);
}

LRESULT WinView::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TIMER:
      if (wParam == kFrameTimerId && mTick) {
        SavedContext saved;
        // A copy: the tick may stop or restart the timer.
        std::function<void()> tick = mTick;
        tick();
        return 0;
      }
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(mHwnd, &ps);
      EndPaint(mHwnd, &ps);
      Redraw(true);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // the whole client area is drawn with OpenGL
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
      MouseButton(msg, wParam, lParam);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(wParam, lParam);
      return 0;
    case WM_MOUSELEAVE:
      mTrackingLeave = false;
      if (!mButtons.AnyHeld()) {
        mButtons.ForgetPosition();
        if (mGraphics) mGraphics->OnMouseOut();
      }
      return 0;
    case WM_MOUSEWHEEL:
      MouseWheel(wParam, lParam);
      return 0;
    case WM_CAPTURECHANGED:
      // Another window took the mouse in the middle of a press (a host dialog,
      // a task switch): end the press where the pointer was last.
      if (mButtons.AnyHeld() && reinterpret_cast<HWND>(lParam) != mHwnd) {
        const bool left = mButtons.Held(ButtonState::kLeft);
        mButtons.ReleaseAll();
        if (mGraphics) mGraphics->OnMouseUp(mGraphics->GetMouseX(), mGraphics->GetMouseY(), IMouseMod(left, !left));
      }
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(mCursorHidden ? nullptr : LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
        return TRUE;
      }
      break;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_KEYDOWN:
    case WM_KEYUP:
      if (mForwardingKey || Key(msg, wParam, lParam)) return 0;
      // Keys the panel does not use go on to the host (transport, shortcuts);
      // a host that hands them back to its focused window must not loop.
      if (HWND parent = GetParent(mHwnd)) {
        mForwardingKey = true;
        const LRESULT r = SendMessageW(parent, msg, wParam, lParam);
        mForwardingKey = false;
        return r;
      }
      return 0;
    case WM_CTLCOLOREDIT:
      if (mTextEntry) {
        if (HBRUSH brush = mTextEntry->Colors(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
          return reinterpret_cast<LRESULT>(brush);
      }
      break;
    case kMsgEndTextEntry:
      if (mTextEntry && mTextEntry->Finished()) mTextEntry.reset();
      return 0;
    case WM_NCDESTROY: {
      // The host destroyed its window, and ours with it, before closing the
      // editor: the window's handles are gone; Close still frees the context.
      HWND hwnd = mHwnd;
      mTimerRunning = false;
      mTextEntry.reset();
      mDC = nullptr;
      mHwnd = nullptr;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    default:
      break;
  }
  return DefWindowProcW(mHwnd, msg, wParam, lParam);
}

std::unique_ptr<IPlatformView> CreatePlatformView() { return std::make_unique<WinView>(); }

}  // namespace fwk
