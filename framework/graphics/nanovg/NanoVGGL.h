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
