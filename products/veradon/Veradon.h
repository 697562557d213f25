#pragma once
#include "IPlugVST2.h"
#include "ProductCore.h"

// Front panel of the Veradon synthesiser.
class Veradon final : public IPlugVST2 {
 public:
  explicit Veradon(const InstanceInfo& info);
  FWK_PRODUCT_OVERRIDES(Veradon, mCore)

  ProductCore mCore;
};
