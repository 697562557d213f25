// The VST2 entry of the Veradon binary.
#include "Veradon.h"

FWK_VST2_ENTRY(Veradon)
