#pragma once
// The OpenGL side of drawing: a NanoVG context on the platform's GL context,
// the offscreen framebuffer the panel is drawn into (so that a frame redraws
// only what changed), its copy to the window, and reading it back.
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
  // Distinguishes this context's textures from those of earlier ones.
  unsigned Generation() const { return mGeneration; }

  // Makes sure the offscreen framebuffer has the window's size. True when it
  // was (re)made and so holds nothing yet.
  bool PrepareFramebuffer(int width, int height, std::string& error);
  // Starts drawing into the framebuffer, panel units scaled to window pixels.
  void BeginFrame(float scale);
  void EndFrame();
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
  unsigned mGeneration = 0;
  bool mInFrame = false;
};

}  // namespace fwk
