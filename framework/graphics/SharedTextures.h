#pragma once
// OpenGL contexts that share their objects, and the artwork textures they
// share. Every editor of the process makes its context share objects with a
// context that is already alive (of the same kind and, where the system asks
// for it, of the same display), so the artwork is uploaded once and each
// further open editor costs only its own framebuffer and drawing state.
//
// A share group is born with a context that could share with none and ends
// when its last context is destroyed; GL then frees its textures with it, and
// the group's entries here go too. Group numbers are never reused.
//
// Every operation is [ui] (editors open, draw and close on the hosts'
// user-interface threads, possibly more than one) and locks one mutex; none
// is called from the audio thread.
#include <functional>
#include <memory>

#include "framework/graphics/IGraphicsStructs.h"

namespace fwk {

class GLShareGroups {
 public:
  // A live context of the given kind (a backend's own key, e.g. its display
  // connection) to share objects with, or null when none lives. group
  // receives that context's group.
  static void* Partner(const void* kind, unsigned long& group);
  // A context was made: sharing with a partner of group, or (group 0, or
  // sharing refused) alone in a new group. Returns the context's group.
  static unsigned long Joined(void* context, const void* kind, unsigned long group);
  // The context is about to be destroyed. When it was its group's last, the
  // group's textures are forgotten.
  static void Left(void* context);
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
