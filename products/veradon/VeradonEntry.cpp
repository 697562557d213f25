// The VST2 entry of the Veradon binary.
#include "core/ProductCore.h"
#include "products/veradon/VeradonDefinition.h"

FWK_PRODUCT_ENTRY(kVeradon)
