// fwk_artgen: writes the bitmaps of one product as PNG files.
//
//   fwk_artgen --product NAME --out DIR --font-regular TTF --font-bold TTF
//   fwk_artgen --product NAME --check --font-regular TTF --font-bold TTF
//
// Writes every bitmap of the product's resource set (its own and the shared
// ones) into DIR, and DIR/bitmaps.txt with their file names, one per line.
// The output depends only on the tables and the two fonts.
//
// --check writes nothing: it lists every collision on the product's
// backgrounds (labels running into each other, into controls or over frame
// lines, controls across frames) and exits with 1 if there is one.
#include <cstdio>
#include <fstream>
#include <string>

#include "../artwork/Artwork.h"
#include "PainterKit.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_FILE_OPEN_WIDE
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

int Usage() {
  std::fprintf(stderr, "usage: fwk_artgen --product NAME (--out DIR | --check) --font-regular TTF --font-bold TTF\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string product, out, regularPath, boldPath;
  bool check = false;
  for (int i = 1; i < argc; i += 2) {
    std::string key = argv[i];
    if (key == "--check") {
      check = true;
      --i;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    if (key == "--product")
      product = argv[i + 1];
    else if (key == "--out")
      out = argv[i + 1];
    else if (key == "--font-regular")
      regularPath = argv[i + 1];
    else if (key == "--font-bold")
      boldPath = argv[i + 1];
    else
      return Usage();
  }
  if (product.empty() || out.empty() == !check || regularPath.empty() || boldPath.empty()) return Usage();

  const fwk::art::Product* p = fwk::art::FindProduct(product.c_str());
  if (!p) {
    std::fprintf(stderr, "fwk_artgen: unknown product '%s'\n", product.c_str());
    return 1;
  }
  artgen::Font regular, bold;
  if (!regular.Load(regularPath) || !bold.Load(boldPath)) {
    std::fprintf(stderr, "fwk_artgen: cannot load fonts '%s', '%s'\n", regularPath.c_str(), boldPath.c_str());
    return 1;
  }
  artgen::Fonts fonts{regular, bold};

  if (check) {
    int problems = 0;
    fwk::art::ForEachBitmap(*p, [&](const fwk::art::Bitmap& b, const fwk::art::Product& owner) {
      for (const std::string& problem : artgen::CheckBackground(b, owner, fonts)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        ++problems;
      }
    });
    if (problems) std::fprintf(stderr, "fwk_artgen: %d collisions on %s's backgrounds\n", problems, p->name);
    return problems ? 1 : 0;
  }

  stbi_write_png_compression_level = 9;
  std::string listing;
  bool ok = true;
  fwk::art::ForEachBitmap(*p, [&](const fwk::art::Bitmap& b, const fwk::art::Product& owner) {
    if (!ok) return;
    artgen::Canvas canvas = artgen::PaintBitmap(b, owner, fonts);
    std::vector<std::uint8_t> bytes = canvas.Bytes();
    std::string path = out + "/" + b.file;
    if (!stbi_write_png(path.c_str(), canvas.W(), canvas.H(), 4, bytes.data(), canvas.W() * 4)) {
      std::fprintf(stderr, "fwk_artgen: cannot write '%s'\n", path.c_str());
      ok = false;
      return;
    }
    listing += std::string(b.file) + "\n";
  });
  if (!ok) return 1;
  std::ofstream list(out + "/bitmaps.txt", std::ios::binary | std::ios::trunc);
  list << listing;
  if (!list) {
    std::fprintf(stderr, "fwk_artgen: cannot write '%s/bitmaps.txt'\n", out.c_str());
    return 1;
  }
  return 0;
}
