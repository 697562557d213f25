// The VST2 entry of the Quobric binary.
#include "products/quobric/Quobric.h"

FWK_VST2_ENTRY(Quobric)
