#pragma once
// The OpenGL side of drawing: a NanoVG context on the platform's GL context,
// the offscreen framebuffer the panel is drawn into, its copy to the window,
// and reading it back.
//
// The framebuffer keeps every pixel between frames, so a frame redraws only
// the areas that changed, each with the GL scissor set to it. A window's
// back buffer is not relied on: a swap (WGL, GLX) may leave it undefined, so
// Present copies the whole framebuffer to it before every swap and the window
// always shows the complete panel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct NVGcontext;
struct NVGLUframebuffer;

namespace fwk {

class IPlatformView;

class NanoVGRenderer {
 public:
  // With the view's context current. Null, with the reason in error, when the
  // GL functions or the NanoVG context cannot be had.
  static std::unique_ptr<NanoVGRenderer> Create(IPlatformView& view, std::string& error);
  // Frees the context's textures; the view's context must be current.
  ~NanoVGRenderer();
  NanoVGRenderer(const NanoVGRenderer&) = delete;
  NanoVGRenderer& operator=(const NanoVGRenderer&) = delete;

  NVGcontext* Context() const { return mVG; }

  // Makes sure the offscreen framebuffer has the window's size. True when it
  // was (re)made and so holds nothing yet.
  bool PrepareFramebuffer(int width, int height, std::string& error);
  // A rectangle of window pixels, top row 0.
  struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  // Starts drawing one area into the framebuffer, panel units scaled to
  // window pixels. The GL scissor holds the rasteriser to area.
  void BeginFrame(float scale, const PixelRect& area);
  // Between two controls: once the drawing asked for since the renderer was
  // last flushed is large, draws it, hands it to the renderer, and starts
  // again on the same area (scale and GL scissor kept; NanoVG's state, its
  // scissor included, starts afresh). True when it did. A software renderer
  // keeps, per context, the memory its largest batch needed: a panel drawn
  // whole in one batch holds ~4 MB more per open editor than one drawn in
  // batches of this many NanoVG calls.
  bool SplitIfLarge();
  static constexpr int kBatchCalls = 32;
  // Batches drawn since the editor opened (for tests).
  long Batches() const { return mBatches; }
  // Draws what the area asked for and lifts the scissor.
  void EndFrame();
  // Ends a frame that no swap follows (offscreen): waits until the renderer
  // has drawn it, as a swap waits for the frame before, so that queued
  // frames and their memory never pile up.
  void Finish();
  // Pixels the GL scissor let NanoVG reach while the last area was drawn (the
  // whole framebuffer if the scissor was off).
  long long LastScissorPixels() const { return mLastScissorPixels; }
  // For tests: counts the pixels each area's drawing wrote (every fill,
  // stencil pass and cover counted), at the price of waiting for each area.
  // LastFilledPixels is -1 when not counted or not supported.
  void SetCountFilledPixels(bool count) { mCountFilled = count; }
  long long LastFilledPixels() const { return mLastFilledPixels; }
  // Copies the framebuffer to the window's default framebuffer.
  void Present();
  // The framebuffer as RGBA, top row first.
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
  bool InFrame() const { return mInFrame; }

 private:
  NanoVGRenderer() = default;

  NVGcontext* mVG = nullptr;
  NVGLUframebuffer* mFB = nullptr;
  int mFBWidth = 0;
  int mFBHeight = 0;
  bool mInFrame = false;
  bool mCountFilled = false;
  bool mCounting = false;
  float mScale = 1.f;
  long mBatches = 0;
  int mCallsSinceFlush = 0;
  unsigned mQuery = 0;
  long long mLastScissorPixels = 0;
  long long mLastFilledPixels = -1;
};

}  // namespace fwk
