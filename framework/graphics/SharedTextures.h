#pragma once
// OpenGL contexts that share their objects, and the artwork textures they
// share. Every editor of the process makes its context share objects with a
// context of the same kind that is already alive, so the artwork is uploaded
// once and each further open editor costs only its own framebuffer and
// drawing state.
//
// A share group is born with a context that could share with none and ends
// when its last context is destroyed; GL then frees its textures with it, and
// the group's entries here go too. Group numbers are never reused.
//
// Every operation is [ui] (editors open, draw and close on the hosts'
// user-interface threads, possibly more than one) and locks the registry's
// mutexes; none is called from the audio thread.
#include <functional>
#include <memory>

#include "framework/graphics/IGraphicsStructs.h"

namespace fwk {

class GLShareGroups {
 public:
  // Makes a context of the given kind (a backend's own key) with make: first
  // make(partner), sharing objects with a live context of that kind, then,
  // when none lives or make refuses, make(nullptr), alone in a new group.
  // Runs under the registry's lock, so that no other thread destroys the
  // partner meanwhile. The context, or null; group receives its group.
  static void* Create(const void* kind, const std::function<void*(void* partner)>& make, unsigned long& group);
  // Destroys the context with destroy, under the same lock. When it was its
  // group's last, the group's textures are forgotten: GL freed them with it.
  static void Destroy(void* context, const std::function<void()>& destroy);
};

class SharedTextures {
 public:
  // The texture holding bitmap in group, made by upload (with a context of
  // the group current) the first time it is asked for; 0 when upload fails.
  // The bitmap's pixels stay alive as long as its texture.
  static unsigned Get(unsigned long group, const std::shared_ptr<const BitmapData>& bitmap,
                      const std::function<unsigned()>& upload);
  // For tests and benchmarks: textures uploaded since the process started,
  // and the share groups alive now.
  static long Uploads();
  static int LiveGroups();
};

}  // namespace fwk
