/*
 * Draws through NanoVG on OpenGL 2 into an offscreen framebuffer and copies the result to the
 * window. Create loads the GL functions through the platform view and makes the NanoVG context.
 * PrepareFramebuffer must have made mFB before BeginFrame, Present or ReadPixels do anything. Each
 * area is drawn between BeginFrame, which scissors to it, and EndFrame, with SplitIfLarge cutting
 * long areas into batches. EndFrame leaves sample and scissor counts in mLastFilledPixels and
 * mLastScissorPixels, and Present then draws the framebuffer's image to the default framebuffer.
 */
#include "framework/graphics/NanoVGRenderer.h"

#include "framework/graphics/FwkGL.h"
#include "framework/graphics/nanovg/NanoVGGL.h"
#include "framework/platform/IPlatformView.h"
#include "nanovg.h"

namespace fwk {

namespace {

// Adapts the loader's callback to the view that Create passes as user data.
void* GetProc(void* user, const char* name) { return static_cast<IPlatformView*>(user)->GetProcAddress(name); }

}  // namespace

std::unique_ptr<NanoVGRenderer> NanoVGRenderer::Create(IPlatformView& view, std::string& error) {
  const char* missing = nullptr;
  // On failure, the name of the missing function goes into error and no renderer is returned.
  if (!fwkgl::Load(&GetProc, &view, &missing)) {
    error = std::string("OpenGL function missing: ") + (missing ? missing : "?");
    return nullptr;
  }
  std::unique_ptr<NanoVGRenderer> r(new NanoVGRenderer());
  r->mVG = fwk_nvgCreateGL2();
  // Returning here destroys r, whose destructor skips the null context.
  if (!r->mVG) {
    error = "NanoVG could not make its OpenGL 2 context";
    return nullptr;
  }
  return r;
}

NanoVGRenderer::~NanoVGRenderer() {
  if (mQuery) glDeleteQueries(1, &mQuery);
  if (mFB) fwk_nvgluDeleteFramebuffer(mFB);
  if (mVG) fwk_nvgDeleteGL2(mVG);
}

bool NanoVGRenderer::PrepareFramebuffer(int width, int height, std::string& error) {
  // Returns true only when a new framebuffer was made and cleared. It returns false for an
  // unchanged size, and false with error set when creation fails.
  if (mFB && width == mFBWidth && height == mFBHeight) return false;
  if (mFB) fwk_nvgluDeleteFramebuffer(mFB);
  mFB = fwk_nvgluCreateFramebuffer(mVG, width, height, 0);
  mFBWidth = mFB ? width : 0;
  mFBHeight = mFB ? height : 0;
  if (!mFB) {
    error = "offscreen framebuffer could not be made";
    return false;
  }
  fwk_nvgluBindFramebuffer(mFB);
  glViewport(0, 0, width, height);
  // A new framebuffer starts opaque black with a zero stencil.
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  fwk_nvgluBindFramebuffer(nullptr);
  return true;
}

void NanoVGRenderer::BeginFrame(float scale, const PixelRect& area) {
  if (!mFB) return;
  fwk_nvgluBindFramebuffer(mFB);
  glViewport(0, 0, mFBWidth, mFBHeight);
  // GL counts rows from the bottom.
  glScissor(area.x, mFBHeight - area.y - area.h, area.w, area.h);
  // The scissor above limits every draw and the stencil clear to the area. For example, an area at
  // y 100, 50 high, in a 600-high framebuffer starts at row 450.
  glEnable(GL_SCISSOR_TEST);
  fwk_nvgKeepGLScissor(true);
  glClearStencil(0);
  glClear(GL_STENCIL_BUFFER_BIT);  // within the scissor
  // The query spans every batch of the area: NanoVG draws only when a batch ends.
  mCounting = mCountFilled && glGenQueries && glBeginQuery && glEndQuery && glGetQueryObjectuiv;
  // Counting needs mCountFilled and all four query functions to be loaded. The query object is
  // made once and then reused.
  if (mCounting && !mQuery) glGenQueries(1, &mQuery);
  if (mCounting) glBeginQuery(GL_SAMPLES_PASSED, mQuery);
  mScale = scale;
  // NanoVG works in framebuffer pixels at ratio 1, and the scale lets callers draw in logical
  // units. mScale is kept because a split batch must apply it again.
  nvgBeginFrame(mVG, static_cast<float>(mFBWidth), static_cast<float>(mFBHeight), 1.f);
  nvgScale(mVG, scale, scale);
  mInFrame = true;
}

bool NanoVGRenderer::SplitIfLarge() {
  // A split happens only once the pending calls plus those since the last flush reach kBatchCalls.
  if (!mInFrame || mCallsSinceFlush + fwk_nvgPendingCalls(mVG) < kBatchCalls) return false;
  nvgEndFrame(mVG);
  ++mBatches;
  // Hands the batch to the renderer, which then draws it and reuses its memory.
  glFlush();
  mCallsSinceFlush = 0;
  // nvgBeginFrame resets the transform, so the scale is applied again.
  nvgBeginFrame(mVG, static_cast<float>(mFBWidth), static_cast<float>(mFBHeight), 1.f);
  nvgScale(mVG, mScale, mScale);
  return true;
}

void NanoVGRenderer::EndFrame() {
  if (!mInFrame) return;
  mCallsSinceFlush += fwk_nvgPendingCalls(mVG);
  nvgEndFrame(mVG);  // NanoVG draws the area's last batch here
  ++mBatches;
  // GL_QUERY_RESULT waits until the area's samples are counted. Without a query, the count is -1.
  if (mCounting) {
    mCounting = false;
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    glGetQueryObjectuiv(mQuery, GL_QUERY_RESULT, &samples);
    mLastFilledPixels = samples;
  } else {
    mLastFilledPixels = -1;
  }
  GLint on = 0, box[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_SCISSOR_TEST, &on);
  glGetIntegerv(GL_SCISSOR_BOX, box);
  // Example: a 200 by 50 scissor gives 10000 pixels. With the test off, the whole framebuffer
  // counts.
  mLastScissorPixels = on ? static_cast<long long>(box[2]) * box[3] : static_cast<long long>(mFBWidth) * mFBHeight;
  glDisable(GL_SCISSOR_TEST);
  fwk_nvgKeepGLScissor(false);
  fwk_nvgluBindFramebuffer(nullptr);
  mInFrame = false;
}

void NanoVGRenderer::Finish() {
  // Blocks until GL has carried out every command, after which no calls are pending.
  glFinish();
  mCallsSinceFlush = 0;
}

void NanoVGRenderer::Present() {
  if (!mFB) return;
  fwk_nvgluBindFramebuffer(nullptr);
  glViewport(0, 0, mFBWidth, mFBHeight);
  const float w = static_cast<float>(mFBWidth);
  const float h = static_cast<float>(mFBHeight);
  nvgBeginFrame(mVG, w, h, 1.f);
  // The framebuffer's image covers the whole viewport at full opacity. Both have the framebuffer's
  // size, so pixels map one to one.
  NVGpaint paint = nvgImagePattern(mVG, 0.f, 0.f, w, h, 0.f, fwk_nvgluFramebufferImage(mFB), 1.f);
  nvgBeginPath(mVG);
  nvgRect(mVG, 0.f, 0.f, w, h);
  nvgFillPaint(mVG, paint);
  nvgFill(mVG);
  nvgEndFrame(mVG);
  glFlush();
  mCallsSinceFlush = 0;
}

bool NanoVGRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!mFB) return false;
  width = mFBWidth;
  height = mFBHeight;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<uint8_t> flipped(row * static_cast<std::size_t>(height));
  fwk_nvgluBindFramebuffer(mFB);
  // Alignment 1 packs rows at exactly width * 4 bytes, matching row.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  fwk_nvgluBindFramebuffer(nullptr);
  // GL rows start at the bottom.
  rgba.resize(flipped.size());
  // Output row y comes from GL row height - 1 - y, giving the top row first as in BitmapData.
  for (int y = 0; y < height; ++y)
    std::copy_n(flipped.data() + static_cast<std::size_t>(height - 1 - y) * row, row,
                rgba.data() + static_cast<std::size_t>(y) * row);
  return true;
}

}  // namespace fwk
