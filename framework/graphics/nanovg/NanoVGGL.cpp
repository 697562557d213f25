// NanoVG's GL 2 renderer built on our loaded GL pointers (FwkGL.h renames
// every gl* call NanoVG makes). Framebuffer objects are core in every GL we
// run on, so the framebuffer helpers are enabled for GL 2 too.
#include "framework/graphics/FwkGL.h"
#define NANOVG_GL2_IMPLEMENTATION
#include "nanovg.h"
#include "nanovg_gl.h"
#define NANOVG_FBO_VALID 1
#include "framework/graphics/nanovg/NanoVGGL.h"
#include "nanovg_gl_utils.h"

NVGcontext* fwk_nvgCreateGL2() { return nvgCreateGL2(NVG_ANTIALIAS | NVG_STENCIL_STROKES); }
void fwk_nvgDeleteGL2(NVGcontext* ctx) { nvgDeleteGL2(ctx); }
NVGLUframebuffer* fwk_nvgluCreateFramebuffer(NVGcontext* ctx, int w, int h, int imageFlags) {
  return nvgluCreateFramebuffer(ctx, w, h, imageFlags);
}
void fwk_nvgluBindFramebuffer(NVGLUframebuffer* fb) { nvgluBindFramebuffer(fb); }
void fwk_nvgluDeleteFramebuffer(NVGLUframebuffer* fb) { nvgluDeleteFramebuffer(fb); }
int fwk_nvgluFramebufferImage(const NVGLUframebuffer* fb) { return fb ? fb->image : -1; }
