// NanoVG's GL 2 renderer built on our loaded GL pointers (FwkGL.h renames
// every gl* call NanoVG makes). Framebuffer objects are core in every GL we
// run on, so the framebuffer helpers are enabled for GL 2 too.
#include "framework/graphics/FwkGL.h"

namespace {

// NanoVG's flush switches the GL scissor off before it draws. While a frame
// redraws one area, the scissor that limits the rasteriser to that area
// stays on: pixels outside it are then never shaded, instead of being
// rejected one by one by NanoVG's own scissor in the shader.
thread_local bool tKeepScissor = false;

void DisableUnlessKeptScissor(GLenum cap) {
  if (cap == GL_SCISSOR_TEST && tKeepScissor) return;
  fwkgl::p_glDisable(cap);
}

}  // namespace

#undef glDisable
#define glDisable DisableUnlessKeptScissor
#define NANOVG_GL2_IMPLEMENTATION
#include "nanovg.h"
#include "nanovg_gl.h"
#undef glDisable
#define glDisable fwkgl::p_glDisable
#define NANOVG_FBO_VALID 1
#include "framework/graphics/nanovg/NanoVGGL.h"
#include "nanovg_gl_utils.h"

void fwk_nvgKeepGLScissor(bool keep) { tKeepScissor = keep; }
NVGcontext* fwk_nvgCreateGL2() { return nvgCreateGL2(NVG_ANTIALIAS | NVG_STENCIL_STROKES); }
void fwk_nvgDeleteGL2(NVGcontext* ctx) { nvgDeleteGL2(ctx); }
NVGLUframebuffer* fwk_nvgluCreateFramebuffer(NVGcontext* ctx, int w, int h, int imageFlags) {
  return nvgluCreateFramebuffer(ctx, w, h, imageFlags);
}
void fwk_nvgluBindFramebuffer(NVGLUframebuffer* fb) { nvgluBindFramebuffer(fb); }
void fwk_nvgluDeleteFramebuffer(NVGLUframebuffer* fb) { nvgluDeleteFramebuffer(fb); }
int fwk_nvgluFramebufferImage(const NVGLUframebuffer* fb) { return fb ? fb->image : -1; }
int fwk_nvgImageFromTexture(NVGcontext* ctx, unsigned texture, int w, int h) {
  return nvglCreateImageFromHandleGL2(ctx, texture, w, h, NVG_IMAGE_NODELETE);
}
int fwk_nvgCreateSharedImageRGBA(NVGcontext* ctx, int w, int h, const unsigned char* rgba) {
  const int image = nvgCreateImageRGBA(ctx, w, h, NVG_IMAGE_NODELETE, rgba);
  if (image > 0) glFinish();
  return image;
}
unsigned fwk_nvgImageTexture(NVGcontext* ctx, int image) { return nvglImageHandleGL2(ctx, image); }
int fwk_nvgPendingCalls(NVGcontext* ctx) {
  return static_cast<const GLNVGcontext*>(nvgInternalParams(ctx)->userPtr)->ncalls;
}
