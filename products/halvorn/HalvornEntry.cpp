// The VST2 entry of the Halvorn binary.
#include "core/ProductCore.h"
#include "products/halvorn/HalvornDefinition.h"

FWK_PRODUCT_ENTRY(kHalvorn)
