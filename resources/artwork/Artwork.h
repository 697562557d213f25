#pragma once
// All products' bitmap tables. A product's resource set is its own bitmaps,
// the shared bitmaps and the three fonts.
#include <cstring>

#include "ArtTypes.h"
#include "HalvornArt.h"
#include "QuobricArt.h"
#include "SharedArt.h"
#include "VeradonArt.h"

namespace fwk::art {

// Owner of the shared bitmaps: they look the same in every product, so they
// are drawn with this neutral accent rather than a product's.
inline constexpr Product kShared{"shared", "", {235, 190, 120}, kSharedBitmaps, std::size(kSharedBitmaps)};

inline constexpr const Product* kProducts[] = {&veradon::kProduct, &quobric::kProduct, &halvorn::kProduct};

// File names of the fonts every product embeds.
inline constexpr const char* kFontFiles[] = {"Roboto-Regular.ttf", "calibri.ttf", "calibrib.ttf"};

inline const Product* FindProduct(const char* name) {
  for (const Product* p : kProducts)
    if (std::strcmp(p->name, name) == 0) return p;
  return nullptr;
}

// Calls f(const Bitmap&, const Product& owner) for the product's own bitmaps
// (owner: the product), then the shared ones (owner: kShared).
template <class F>
void ForEachBitmap(const Product& product, F&& f) {
  for (std::size_t i = 0; i < product.ownCount; ++i) f(product.own[i], product);
  for (const Bitmap& b : kSharedBitmaps) f(b, kShared);
}

}  // namespace fwk::art
