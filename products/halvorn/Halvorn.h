#pragma once
#include "core/ProductCore.h"
#include "framework/vst2/IPlugVST2.h"

// Front panel of the Halvorn organ.
class Halvorn final : public IPlugVST2 {
 public:
  explicit Halvorn(const InstanceInfo& info);
  FWK_PRODUCT_OVERRIDES(Halvorn, mCore)

  ProductCore mCore;
};
