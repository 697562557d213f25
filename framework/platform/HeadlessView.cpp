#include "framework/platform/HeadlessView.h"

#include <GL/osmesa.h>
#include <dlfcn.h>

#include <cstdint>

#include "framework/graphics/SharedTextures.h"

// OSMesa keeps a small buffer record per surface it was made current with
// and never frees it; the leak checker of sanitizer builds is told so.
extern "C" __attribute__((weak, visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libOSMesa.so\n";
}

namespace fwk {

namespace {

// OSMesa is loaded when the first editor opens, not with the plug-in: a host
// that never opens the editor then never pays for Mesa and its LLVM.
struct OSMesaApi {
  decltype(&OSMesaCreateContextExt) createContextExt = nullptr;
  decltype(&OSMesaDestroyContext) destroyContext = nullptr;
  decltype(&OSMesaMakeCurrent) makeCurrent = nullptr;
  decltype(&OSMesaGetCurrentContext) getCurrentContext = nullptr;
  decltype(&OSMesaGetProcAddress) getProcAddress = nullptr;

  bool Loaded() const {
    return createContextExt && destroyContext && makeCurrent && getCurrentContext && getProcAddress;
  }
};

template <typename F>
void Resolve(void* lib, F& fn, const char* name) {
  fn = reinterpret_cast<F>(dlsym(lib, name));
}

// [ui] The library's entry points, or null when it cannot be loaded.
const OSMesaApi* Mesa() {
  static const OSMesaApi api = [] {
    OSMesaApi a;
    void* lib = dlopen("libOSMesa.so.8", RTLD_NOW | RTLD_LOCAL);
    if (!lib) lib = dlopen("libOSMesa.so", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return a;
    Resolve(lib, a.createContextExt, "OSMesaCreateContextExt");
    Resolve(lib, a.destroyContext, "OSMesaDestroyContext");
    Resolve(lib, a.makeCurrent, "OSMesaMakeCurrent");
    Resolve(lib, a.getCurrentContext, "OSMesaGetCurrentContext");
    Resolve(lib, a.getProcAddress, "OSMesaGetProcAddress");
    return a;
  }();
  return api.Loaded() ? &api : nullptr;
}

// The kind of context every headless view shares objects with.
const char kOSMesaContexts = 0;

}  // namespace

struct HeadlessView::Impl {
  OSMesaContext context = nullptr;
  unsigned long group = 0;
  std::vector<uint8_t> buffer;
  int width = 0;
  int height = 0;
};

HeadlessView::HeadlessView() : mImpl(new Impl()) {}

HeadlessView::~HeadlessView() {
  Close();
  delete mImpl;
}

bool HeadlessView::Open(void* /*parent*/, int width, int height) {
  if (mImpl->context) return true;
  if (!Mesa()) return false;
  // RGBA colour, no depth, 8 stencil bits (NanoVG fills through the stencil).
  // Sharing objects with the editors already open, which hold the artwork's
  // textures; alone when Mesa refuses.
  mImpl->context = static_cast<OSMesaContext>(GLShareGroups::Create(
      &kOSMesaContexts,
      [](void* partner) -> void* {
        return Mesa()->createContextExt(OSMESA_RGBA, 0, 8, 0, static_cast<OSMesaContext>(partner));
      },
      mImpl->group));
  if (!mImpl->context) return false;
  SetSize(width, height);
  if (!MakeCurrent()) {
    Close();
    return false;
  }
  return true;
}

void HeadlessView::Close() {
  StopTimer();
  if (!mImpl->context) return;
  if (Mesa()->getCurrentContext() == mImpl->context) Mesa()->makeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
  OSMesaContext context = mImpl->context;
  GLShareGroups::Destroy(context, [context] { Mesa()->destroyContext(context); });
  mImpl->context = nullptr;
  mImpl->group = 0;
  mImpl->buffer.clear();
}

bool HeadlessView::IsOpen() const { return mImpl->context != nullptr; }

unsigned long HeadlessView::ShareGroup() const { return mImpl->group; }

void HeadlessView::SetSize(int width, int height) {
  mImpl->width = width > 0 ? width : 1;
  mImpl->height = height > 0 ? height : 1;
  // The panel is drawn into the renderer's own framebuffer and read back
  // from there; nothing is ever shown on this surface, so one pixel does.
  mImpl->buffer.assign(4, 0);
  if (mImpl->context) MakeCurrent();
}

bool HeadlessView::MakeCurrent() {
  if (!mImpl->context) return false;
  return Mesa()->makeCurrent(mImpl->context, mImpl->buffer.data(), GL_UNSIGNED_BYTE, 1, 1) == GL_TRUE;
}

void* HeadlessView::GetProcAddress(const char* name) {
  return Mesa() ? reinterpret_cast<void*>(Mesa()->getProcAddress(name)) : nullptr;
}

void HeadlessView::StartTimer(int periodMs, std::function<void()> tick) {
  mTimerPeriod = periodMs;
  mTimer = std::move(tick);
}

void HeadlessView::StopTimer() {
  mTimer = nullptr;
  mTimerPeriod = 0;
}

void HeadlessView::FireTimer() {
  if (mTimer) mTimer();
}

EMsgBoxResult HeadlessView::ShowMessageBox(const char* text, const char* title, EMsgBoxType type) {
  return AnswerMessageBox(text, title, type);
}

std::string HeadlessView::PromptForFile(EFileAction action, const char* ext, const char* /*fileName*/,
                                        const char* /*dir*/) {
  return AnswerFileDialog(action, ext);
}

int HeadlessView::ShowPopupMenu(const std::vector<std::string>& items, int checkedIdx, const IRECT& anchor) {
  return AnswerPopupMenu(items, checkedIdx, anchor);
}

void HeadlessView::ShowTextEntry(const IRECT& bounds, const IText& /*style*/, const char* initial,
                                 std::function<void(const char*)> done) {
  AnswerTextEntry(bounds, initial, done);
}

}  // namespace fwk
