#pragma once
// The product fixture on Veradon alone, for cases that use Veradon's own
// parameter numbers.
#include <cstring>
#include <stdexcept>

#include "tests/core/ProductFixture.h"

inline const ProductCase& VeradonCase() {
  for (const ProductCase& p : Products())
    if (std::strcmp(p.name, "Veradon") == 0) return p;
  throw std::logic_error("Veradon is missing from the product table");
}

class VeradonTest : public ProductFixture {
 protected:
  VeradonTest() : ProductFixture(VeradonCase()) {}
};
