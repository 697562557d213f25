/*
 * One function pointer is declared per OpenGL entry point, from two X-macro lists. Unless
 * FWKGL_NO_RENAME is defined, object-like macros turn each gl name into a call through its
 * pointer. FwkGL.cpp expands the same two lists to define the pointers and to fill them in Load,
 * and it defines FWKGL_NO_RENAME first so that its decltype(&::name) still names the gl.h
 * prototype. Load must run with the context current before any renamed call, since every pointer
 * starts null; the functions Load treats as optional may stay null even after it returns true.
 */
#pragma once
// The OpenGL entry points the drawing layer uses, reached through pointers
// that are loaded from the platform's context (OSMesa, WGL) rather than
// linked by name. This keeps GL 2 and framebuffer functions working where the
// system library only exports GL 1.1, and keeps a host's own libGL from
// capturing our calls.
//
// Include this header instead of <GL/gl.h>. Code that includes it after
// defining FWKGL_NO_RENAME sees the pointers under their own names only.
#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif
#include <GL/gl.h>
#include <GL/glext.h>

// GL 1.1 functions: their types come from the prototypes in gl.h.
#define FWKGL_FUNCS_11(X) \
  X(glBindTexture)        \
  X(glBlendFunc)          \
  X(glClear)              \
  X(glClearColor)         \
  X(glClearStencil)       \
  X(glColorMask)          \
  X(glCullFace)           \
  X(glDeleteTextures)     \
  X(glDisable)            \
  X(glDrawArrays)         \
  X(glEnable)             \
  X(glFinish)             \
  X(glFlush)              \
  X(glFrontFace)          \
  X(glGenTextures)        \
  X(glGetError)           \
  X(glGetIntegerv)        \
  X(glGetString)          \
  X(glPixelStorei)        \
  X(glReadPixels)         \
  X(glScissor)            \
  X(glStencilFunc)        \
  X(glStencilMask)        \
  X(glStencilOp)          \
  X(glTexImage2D)         \
  X(glTexParameteri)      \
  X(glTexSubImage2D)      \
  X(glViewport)

// Later functions: their pointer types come from glext.h.
#define FWKGL_FUNCS_EXT(X)                                         \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                       \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)               \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                         \
  X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)             \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                             \
  X(PFNGLBUFFERDATAPROC, glBufferData)                             \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                       \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                       \
  X(PFNGLCREATESHADERPROC, glCreateShader)                         \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                       \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                       \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                         \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray) \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)   \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                             \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)               \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                         \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                 \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)             \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                           \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                         \
  X(PFNGLSTENCILOPSEPARATEPROC, glStencilOpSeparate)               \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                               \
  X(PFNGLUNIFORM2FVPROC, glUniform2fv)                             \
  X(PFNGLUNIFORM4FVPROC, glUniform4fv)                             \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                             \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)           \
  X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                     \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                   \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                   \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)         \
  X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                 \
  X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                 \
  X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)           \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)   \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)     \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)             \
  X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)           \
  X(PFNGLGENQUERIESPROC, glGenQueries)                             \
  X(PFNGLDELETEQUERIESPROC, glDeleteQueries)                       \
  X(PFNGLBEGINQUERYPROC, glBeginQuery)                             \
  X(PFNGLENDQUERYPROC, glEndQuery)                                 \
  X(PFNGLGETQUERYOBJECTUIVPROC, glGetQueryObjectuiv)

namespace fwkgl {

// decltype is unevaluated, so taking the type of the gl.h prototype makes no reference to the
// system library's symbol. The declaration must come before the renames below, or ::name would
// expand to the pointer itself.
#define FWKGL_DECLARE_11(name) extern decltype(&::name) p_##name;
// For later functions the pointer type is named explicitly, so glext.h must provide each PFN
// typedef in the list.
#define FWKGL_DECLARE_EXT(type, name) extern type p_##name;
// A function added to either list is declared, defined and loaded by these expansions, but its
// rename below is written by hand and must be added as well.
FWKGL_FUNCS_11(FWKGL_DECLARE_11)
FWKGL_FUNCS_EXT(FWKGL_DECLARE_EXT)
#undef FWKGL_DECLARE_11
#undef FWKGL_DECLARE_EXT

// Loads every pointer through getProc (called with the user's argument).
// Returns false, and names the first missing function in *missing, when a
// required one cannot be found. Runs with the context current.
bool Load(void* (*getProc)(void* user, const char* name), void* user, const char** missing = nullptr);

}  // namespace fwkgl

#ifndef FWKGL_NO_RENAME
// These are object-like macros, so glClear(mask) becomes fwkgl::p_glClear(mask). A pointer that
// Load has not filled is called as it stands.
#define glBindTexture fwkgl::p_glBindTexture
#define glBlendFunc fwkgl::p_glBlendFunc
#define glClear fwkgl::p_glClear
#define glClearColor fwkgl::p_glClearColor
#define glClearStencil fwkgl::p_glClearStencil
#define glColorMask fwkgl::p_glColorMask
#define glCullFace fwkgl::p_glCullFace
#define glDeleteTextures fwkgl::p_glDeleteTextures
#define glDisable fwkgl::p_glDisable
#define glDrawArrays fwkgl::p_glDrawArrays
#define glEnable fwkgl::p_glEnable
#define glFinish fwkgl::p_glFinish
#define glFlush fwkgl::p_glFlush
#define glFrontFace fwkgl::p_glFrontFace
#define glGenTextures fwkgl::p_glGenTextures
// Error checks also go through the loaded pointer, so glGetError cannot explain a failed Load; the
// name Load reports in *missing serves that purpose.
#define glGetError fwkgl::p_glGetError
#define glGetIntegerv fwkgl::p_glGetIntegerv
#define glGetString fwkgl::p_glGetString
#define glPixelStorei fwkgl::p_glPixelStorei
#define glReadPixels fwkgl::p_glReadPixels
#define glScissor fwkgl::p_glScissor
#define glStencilFunc fwkgl::p_glStencilFunc
#define glStencilMask fwkgl::p_glStencilMask
#define glStencilOp fwkgl::p_glStencilOp
#define glTexImage2D fwkgl::p_glTexImage2D
#define glTexParameteri fwkgl::p_glTexParameteri
#define glTexSubImage2D fwkgl::p_glTexSubImage2D
#define glViewport fwkgl::p_glViewport
// From here on the renames cover FWKGL_FUNCS_EXT, in the same order as that list, which makes a
// missing entry easy to spot.
#define glActiveTexture fwkgl::p_glActiveTexture
#define glBlendFuncSeparate fwkgl::p_glBlendFuncSeparate
#define glAttachShader fwkgl::p_glAttachShader
#define glBindAttribLocation fwkgl::p_glBindAttribLocation
#define glBindBuffer fwkgl::p_glBindBuffer
#define glBufferData fwkgl::p_glBufferData
#define glCompileShader fwkgl::p_glCompileShader
#define glCreateProgram fwkgl::p_glCreateProgram
#define glCreateShader fwkgl::p_glCreateShader
#define glDeleteBuffers fwkgl::p_glDeleteBuffers
#define glDeleteProgram fwkgl::p_glDeleteProgram
#define glDeleteShader fwkgl::p_glDeleteShader
#define glDisableVertexAttribArray fwkgl::p_glDisableVertexAttribArray
#define glEnableVertexAttribArray fwkgl::p_glEnableVertexAttribArray
#define glGenBuffers fwkgl::p_glGenBuffers
#define glGetProgramInfoLog fwkgl::p_glGetProgramInfoLog
#define glGetProgramiv fwkgl::p_glGetProgramiv
#define glGetShaderInfoLog fwkgl::p_glGetShaderInfoLog
#define glGetShaderiv fwkgl::p_glGetShaderiv
#define glGetUniformLocation fwkgl::p_glGetUniformLocation
#define glLinkProgram fwkgl::p_glLinkProgram
#define glShaderSource fwkgl::p_glShaderSource
#define glStencilOpSeparate fwkgl::p_glStencilOpSeparate
#define glUniform1i fwkgl::p_glUniform1i
#define glUniform2fv fwkgl::p_glUniform2fv
#define glUniform4fv fwkgl::p_glUniform4fv
#define glUseProgram fwkgl::p_glUseProgram
#define glVertexAttribPointer fwkgl::p_glVertexAttribPointer
// Load accepts a context without glGenerateMipmap, so this pointer may be null after Load returns
// true.
#define glGenerateMipmap fwkgl::p_glGenerateMipmap
// Load retries any missing name with EXT appended, which is how the framebuffer and renderbuffer
// functions below can resolve to their extension's entry points.
#define glGenFramebuffers fwkgl::p_glGenFramebuffers
#define glBindFramebuffer fwkgl::p_glBindFramebuffer
#define glFramebufferTexture2D fwkgl::p_glFramebufferTexture2D
#define glGenRenderbuffers fwkgl::p_glGenRenderbuffers
#define glBindRenderbuffer fwkgl::p_glBindRenderbuffer
#define glRenderbufferStorage fwkgl::p_glRenderbufferStorage
#define glFramebufferRenderbuffer fwkgl::p_glFramebufferRenderbuffer
// Like the rest of the framebuffer group, glCheckFramebufferStatus is required: Load returns false
// when neither its plain name nor its EXT name resolves.
#define glCheckFramebufferStatus fwkgl::p_glCheckFramebufferStatus
#define glDeleteFramebuffers fwkgl::p_glDeleteFramebuffers
#define glDeleteRenderbuffers fwkgl::p_glDeleteRenderbuffers
// The five query functions are also optional to Load and may be null, so callers must check them
// before use.
#define glGenQueries fwkgl::p_glGenQueries
#define glDeleteQueries fwkgl::p_glDeleteQueries
#define glBeginQuery fwkgl::p_glBeginQuery
#define glEndQuery fwkgl::p_glEndQuery
// This is the last rename; each of the 72 names in the two lists has exactly one here.
#define glGetQueryObjectuiv fwkgl::p_glGetQueryObjectuiv
#endif
