/*
 * Constructs the Halvorn instance from the shared kHalvorn product definition.
 */
#include "products/halvorn/Halvorn.h"

#include "products/halvorn/HalvornDefinition.h"

Halvorn::Halvorn(const InstanceInfo& info) : IPlugVST2(info, MakeConfig(kHalvorn)), mCore(*this, kHalvorn) {}
