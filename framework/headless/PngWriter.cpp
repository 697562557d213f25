/*
 * Encodes RGBA pixels to PNG bytes in memory with stb_image_write, whose implementation is
 * compiled privately into this file with its GCC warnings silenced, and writes those bytes to a
 * file.
 */
#include "framework/headless/PngWriter.h"

#include <cstdio>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include "stb_image_write.h"
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace fwk {

namespace {

// stb hands over the encoded output piece by piece; each piece is appended to the vector passed as
// context.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height) {
  std::vector<uint8_t> out;
  if (!rgba || width <= 0 || height <= 0) return out;
  // The stride of width * 4 bytes means rows are packed with no padding, e.g. 400 bytes for 100
  // pixels; output from a failed encode is cleared so that empty always means failure.
  if (!stbi_write_png_to_func(&Append, &out, width, height, 4, rgba, width * 4)) out.clear();
  return out;
}

bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height) {
  const std::vector<uint8_t> png = EncodePng(rgba, width, height);
  if (png.empty()) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // fclose's result counts too, so data that fails when flushed at close also gives false.
  return std::fclose(f) == 0 && ok;
}

}  // namespace fwk
