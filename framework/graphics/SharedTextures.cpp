/*
 * Keeps one process-wide registry of GL contexts and of the textures their share groups hold.
 * Create offers a live context of the same kind as partner and files the new context under that
 * partner's group, or under a fresh number when it ends up alone. Destroy removes a context and,
 * once no other context of its group remains, drops that group's texture entries. Get caches
 * texture ids by group and bitmap, uploading only on a miss.
 */
#include "framework/graphics/SharedTextures.h"

#include <map>
#include <mutex>
#include <utility>

namespace fwk {

namespace {

struct Member {
  const void* kind = nullptr;
  unsigned long group = 0;
};

struct Texture {
  std::shared_ptr<const BitmapData> bitmap;
  unsigned id = 0;
};

// contexts maps each live context to its kind and group; textures are keyed by group and bitmap
// address.
struct State {
  // Lock order: contexts, then textures (Destroy forgets a group's textures).
  std::mutex contextsMutex;
  unsigned long lastGroup = 0;
  std::map<void*, Member> contexts;
  std::mutex texturesMutex;
  long uploads = 0;
  std::map<std::pair<unsigned long, const BitmapData*>, Texture> textures;
};

State& Shared() {
  // Never destroyed: editors may close while the process exits.
  static State* state = new State();
  return *state;
}

}  // namespace

void* GLShareGroups::Create(const void* kind, const std::function<void*(void* partner)>& make, unsigned long& group) {
  State& s = Shared();
  std::lock_guard<std::mutex> lock(s.contextsMutex);
  group = 0;
  void* context = nullptr;
  // Only the first context found of the kind is offered as partner; if make refuses it, no other
  // is tried and the context is made alone.
  for (const auto& c : s.contexts)
    if (c.second.kind == kind) {
      context = make(c.first);
      if (context) group = c.second.group;
      break;
    }
  if (!context) context = make(nullptr);
  if (!context) return nullptr;
  // A group still 0 means the context shares with none, so it opens a group; numbers count up from
  // 1.
  if (group == 0) group = ++s.lastGroup;
  s.contexts[context] = Member{kind, group};
  return context;
}

void GLShareGroups::Destroy(void* context, const std::function<void()>& destroy) {
  State& s = Shared();
  std::lock_guard<std::mutex> lock(s.contextsMutex);
  // destroy runs even for a context that was never registered here.
  destroy();
  auto it = s.contexts.find(context);
  if (it == s.contexts.end()) return;
  const unsigned long group = it->second.group;
  s.contexts.erase(it);
  // Any remaining member of the group keeps its textures listed.
  for (const auto& c : s.contexts)
    if (c.second.group == group) return;
  std::lock_guard<std::mutex> texturesLock(s.texturesMutex);
  for (auto t = s.textures.begin(); t != s.textures.end();)
    t = t->first.first == group ? s.textures.erase(t) : std::next(t);
}

unsigned SharedTextures::Get(unsigned long group, const std::shared_ptr<const BitmapData>& bitmap,
                             const std::function<unsigned()>& upload) {
  State& s = Shared();
  // Held through the upload: two editors drawing the same bitmap for the
  // first time upload it once.
  std::lock_guard<std::mutex> lock(s.texturesMutex);
  // The bitmap's address is the key; the stored shared_ptr keeps that bitmap alive, so its address
  // cannot pass to another bitmap while the entry lives.
  const auto key = std::make_pair(group, bitmap.get());
  auto it = s.textures.find(key);
  if (it != s.textures.end()) return it->second.id;
  const unsigned id = upload();
  // A failed upload is not cached, so the next Get tries again.
  if (id == 0) return 0;
  ++s.uploads;
  s.textures[key] = Texture{bitmap, id};
  return id;
}

long SharedTextures::Uploads() {
  State& s = Shared();
  std::lock_guard<std::mutex> lock(s.texturesMutex);
  return s.uploads;
}

int SharedTextures::LiveGroups() {
  State& s = Shared();
  std::lock_guard<std::mutex> lock(s.contextsMutex);
  std::map<unsigned long, int> groups;
  for (const auto& c : s.contexts) ++groups[c.second.group];
  return static_cast<int>(groups.size());
}

}  // namespace fwk
