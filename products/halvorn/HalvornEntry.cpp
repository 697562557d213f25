// The VST2 entry of the Halvorn binary.
#include "products/halvorn/Halvorn.h"

FWK_VST2_ENTRY(Halvorn)
