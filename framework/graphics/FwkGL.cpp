#define FWKGL_NO_RENAME
#include "framework/graphics/FwkGL.h"

#include <cstring>
#include <string>

namespace fwkgl {

#define FWKGL_DEFINE_11(name) decltype(&::name) p_##name = nullptr;
#define FWKGL_DEFINE_EXT(type, name) type p_##name = nullptr;
FWKGL_FUNCS_11(FWKGL_DEFINE_11)
FWKGL_FUNCS_EXT(FWKGL_DEFINE_EXT)
#undef FWKGL_DEFINE_11
#undef FWKGL_DEFINE_EXT

namespace {

// glGenerateMipmap is only used for mipmapped images, which we never make;
// the query functions only when a test counts the pixels a frame fills.
bool Optional(const char* name) {
  for (const char* optional :
       {"glGenerateMipmap", "glGenQueries", "glDeleteQueries", "glBeginQuery", "glEndQuery", "glGetQueryObjectuiv"})
    if (std::strcmp(name, optional) == 0) return true;
  return false;
}

template <typename T>
bool LoadOne(T& ptr, const char* name, void* (*getProc)(void*, const char*), void* user, const char** missing) {
  void* p = getProc(user, name);
  if (!p) {
    // Framebuffer functions may only exist under their extension's name.
    std::string ext = std::string(name) + "EXT";
    p = getProc(user, ext.c_str());
  }
  ptr = reinterpret_cast<T>(p);
  if (!p && !Optional(name)) {
    if (missing && !*missing) *missing = name;
    return false;
  }
  return true;
}

}  // namespace

bool Load(void* (*getProc)(void* user, const char* name), void* user, const char** missing) {
  if (missing) *missing = nullptr;
  bool ok = true;
#define FWKGL_LOAD_11(name) ok = LoadOne(p_##name, #name, getProc, user, missing) && ok;
#define FWKGL_LOAD_EXT(type, name) ok = LoadOne(p_##name, #name, getProc, user, missing) && ok;
  FWKGL_FUNCS_11(FWKGL_LOAD_11)
  FWKGL_FUNCS_EXT(FWKGL_LOAD_EXT)
#undef FWKGL_LOAD_11
#undef FWKGL_LOAD_EXT
  return ok;
}

}  // namespace fwkgl
