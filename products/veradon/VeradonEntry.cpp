// The VST2 entry of the Veradon binary.
#include "products/veradon/Veradon.h"

FWK_VST2_ENTRY(Veradon)
