#pragma once
#include "core/ProductCore.h"
#include "framework/vst2/IPlugVST2.h"

// Front panel of the Veradon synthesiser.
class Veradon final : public IPlugVST2 {
 public:
  explicit Veradon(const InstanceInfo& info);
  FWK_PRODUCT_OVERRIDES(Veradon, mCore)

  ProductCore mCore;
};
