#pragma once
// NanoVG's OpenGL 2 backend and framebuffer helpers, compiled in
// NanoVGGL.cpp against our loaded GL entry points.
struct NVGcontext;
struct NVGLUframebuffer;

// Antialiased, strokes through the stencil.
NVGcontext* fwk_nvgCreateGL2();
void fwk_nvgDeleteGL2(NVGcontext* ctx);
NVGLUframebuffer* fwk_nvgluCreateFramebuffer(NVGcontext* ctx, int w, int h, int imageFlags);
void fwk_nvgluBindFramebuffer(NVGLUframebuffer* fb);
void fwk_nvgluDeleteFramebuffer(NVGLUframebuffer* fb);
// [ui] While true, NanoVG's drawing on this thread keeps the GL scissor that
// is set (its flush would otherwise switch it off).
void fwk_nvgKeepGLScissor(bool keep);
// The NanoVG image that holds the framebuffer's colour.
int fwk_nvgluFramebufferImage(const NVGLUframebuffer* fb);
// Images whose texture the share group owns, so ctx never deletes it: one
// made from a texture another context of the group uploaded, or one ctx
// uploads for the group (finished before it returns, so that a context on
// another thread may sample it at once). 0 on failure.
int fwk_nvgImageFromTexture(NVGcontext* ctx, unsigned texture, int w, int h);
int fwk_nvgCreateSharedImageRGBA(NVGcontext* ctx, int w, int h, const unsigned char* rgba);
// The GL texture behind one of ctx's images.
unsigned fwk_nvgImageTexture(NVGcontext* ctx, int image);
// Drawing calls ctx holds for its next flush (what nvgEndFrame will draw).
int fwk_nvgPendingCalls(NVGcontext* ctx);
