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

struct State {
  std::mutex mutex;
  unsigned long lastGroup = 0;
  long uploads = 0;
  std::map<void*, Member> contexts;
  std::map<std::pair<unsigned long, const BitmapData*>, Texture> textures;
};

State& Shared() {
  // Never destroyed: editors may close while the process exits.
  static State* state = new State();
  return *state;
}

}  // namespace

void* GLShareGroups::Partner(const void* kind, unsigned long& group) {
  State& s = Shared();
  std::lock_guard<std::mutex> lock(s.mutex);
  for (const auto& c : s.contexts)
    if (c.second.kind == kind) {
      group = c.second.group;
      return c.first;
    }
  group = 0;
  return nullptr;
}

unsigned long GLShareGroups::Joined(void* context, const void* kind, unsigned long group) {
  State& s = Shared();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (group == 0) group = ++s.lastGroup;
  s.contexts[context] = Member{kind, group};
  return group;
}

void GLShareGroups::Left(void* context) {
  State& s = Shared();
  std::lock_guard<std::mutex> lock(s.mutex);
  auto it = s.contexts.find(context);
  if (it == s.contexts.end()) return;
  const unsigned long group = it->second.group;
  s.contexts.erase(it);
  for (const auto& c : s.contexts)
    if (c.second.group == group) return;
  for (auto t = s.textures.begin(); t != s.textures.end();)
    t = t->first.first == group ? s.textures.erase(t) : std::next(t);
}

unsigned SharedTextures::Get(unsigned long group, const std::shared_ptr<const BitmapData>& bitmap,
                             const std::function<unsigned()>& upload) {
  State& s = Shared();
  // Held through the upload: two editors drawing the same bitmap for the
  // first time upload it once.
  std::lock_guard<std::mutex> lock(s.mutex);
  const auto key = std::make_pair(group, bitmap.get());
  auto it = s.textures.find(key);
  if (it != s.textures.end()) return it->second.id;
  const unsigned id = upload();
  if (id == 0) return 0;
  ++s.uploads;
  s.textures[key] = Texture{bitmap, id};
  return id;
}

long SharedTextures::Uploads() {
  State& s = Shared();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.uploads;
}

int SharedTextures::LiveGroups() {
  State& s = Shared();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::map<unsigned long, int> groups;
  for (const auto& c : s.contexts) ++groups[c.second.group];
  return static_cast<int>(groups.size());
}

}  // namespace fwk
