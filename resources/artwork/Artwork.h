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

inline constexpr const Product* kProducts[] = {&veradon::kProduct, &quobric::kProduct, &halvorn::kProduct};

// File names of the fonts every product embeds.
inline constexpr const char* kFontFiles[] = {"Roboto-Regular.ttf", "calibri.ttf", "calibrib.ttf"};

inline const Product* FindProduct(const char* name) {
  for (const Product* p : kProducts)
    if (std::strcmp(p->name, name) == 0) return p;
  return nullptr;
}

// Calls f(const Bitmap&) for the product's own bitmaps, then the shared ones.
template <class F>
void ForEachBitmap(const Product& product, F&& f) {
  for (std::size_t i = 0; i < product.ownCount; ++i) f(product.own[i]);
  for (const Bitmap& b : kSharedBitmaps) f(b);
}

}  // namespace fwk::art
