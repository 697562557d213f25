#pragma once
#include "core/ProductCore.h"
#include "framework/vst2/IPlugVST2.h"

// Front panel of the Quobric synthesiser.
class Quobric final : public IPlugVST2 {
 public:
  explicit Quobric(const InstanceInfo& info);
  FWK_PRODUCT_OVERRIDES(Quobric, mCore)

  ProductCore mCore;
};
