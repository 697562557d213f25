/*
 * One process-wide Cache sits behind ArtworkCache's static calls: a mutex, a decode count, and two
 * maps keyed by each resource's data address. A miss in Bitmap decodes the PNG to RGBA with
 * stb_image, and a miss in Font copies the bytes. Either result is stored only while an instance
 * lives. LetGo, registered on the first use of the cache, empties both maps when the last instance
 * goes.
 */
#include "framework/graphics/ArtworkCache.h"

#include <map>
#include <mutex>

#include "framework/plugin/IEditorDelegate.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#endif
#include "stb_image.h"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace fwk {

namespace {

// decodes counts successful PNG decodes and is never reset, not even by LetGo.
struct Cache {
  std::mutex mutex;
  long decodes = 0;
  std::map<const unsigned char*, std::shared_ptr<const BitmapData>> bitmaps;
  std::map<const unsigned char*, std::shared_ptr<const std::vector<unsigned char>>> fonts;
};

void LetGo();

Cache& TheCache() {
  static Cache cache;
  // The comma expression turns the registration into a bool, so it runs once, on the first call,
  // under the language's thread-safe static initialisation.
  static const bool registered = (IEditorDelegate::AtLastInstanceGone(&LetGo), true);
  static_cast<void>(registered);
  return cache;
}

// The last instance went.
void LetGo() {
  Cache& c = TheCache();
  // Freed outside the lock, after it is released: the last reference may be here.
  std::map<const unsigned char*, std::shared_ptr<const BitmapData>> bitmaps;
  std::map<const unsigned char*, std::shared_ptr<const std::vector<unsigned char>>> fonts;
  // The lock is declared after the two local maps, so it is destroyed before them.
  std::lock_guard<std::mutex> lock(c.mutex);
  // An instance made since then keeps what is there.
  if (IEditorDelegate::LiveInstances() > 0) return;
  bitmaps.swap(c.bitmaps);
  fonts.swap(c.fonts);
}

// Whether entries may be kept: only while some instance lives.
bool Keep() { return IEditorDelegate::LiveInstances() > 0; }

}  // namespace

std::shared_ptr<const BitmapData> ArtworkCache::Bitmap(const EmbeddedResource& res, std::string& error) {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  auto it = c.bitmaps.find(res.data);
  if (it != c.bitmaps.end()) return it->second;
  int w = 0, h = 0, comp = 0;
  // Asking for 4 channels makes stb_image return RGBA whatever the file holds; comp receives the
  // file's own channel count and is not used.
  unsigned char* pixels = stbi_load_from_memory(res.data, static_cast<int>(res.size), &w, &h, &comp, 4);
  if (!pixels) {
    // Nothing is stored on failure, so a later call tries the decode again.
    error = stbi_failure_reason();
    return nullptr;
  }
  ++c.decodes;
  auto data = std::make_shared<BitmapData>();
  data->name = res.name;
  data->width = w;
  data->height = h;
  // The byte count is computed in size_t: a 100 by 50 image gives 20000 bytes.
  data->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(pixels);
  data->opaque = true;
  // Each alpha byte (offset 3 of each pixel) is checked, and the loop stops at the first one that
  // is not 255.
  for (std::size_t i = 3; i < data->rgba.size() && data->opaque; i += 4) data->opaque = data->rgba[i] == 255;
  // Kept only while some instance lives; otherwise the caller's copy is all.
  if (Keep()) c.bitmaps[res.data] = data;
  return data;
}

std::shared_ptr<const std::vector<unsigned char>> ArtworkCache::Font(const EmbeddedResource& res) {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  auto it = c.fonts.find(res.data);
  if (it != c.fonts.end()) return it->second;
  auto bytes = std::make_shared<const std::vector<unsigned char>>(res.data, res.data + res.size);
  if (Keep()) c.fonts[res.data] = bytes;
  return bytes;
}

long ArtworkCache::Decodes() {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.decodes;
}

std::size_t ArtworkCache::Entries() {
  Cache& c = TheCache();
  std::lock_guard<std::mutex> lock(c.mutex);
  return c.bitmaps.size() + c.fonts.size();
}

}  // namespace fwk
