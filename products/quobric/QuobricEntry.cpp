// The VST2 entry of the Quobric binary.
#include "core/ProductCore.h"
#include "products/quobric/QuobricDefinition.h"

FWK_PRODUCT_ENTRY(kQuobric)
