// The VST2 entry of the Quobric binary.
#include "Quobric.h"

FWK_VST2_ENTRY(Quobric)
