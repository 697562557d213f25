#include "Halvorn.h"

#include "HalvornDefinition.h"

Halvorn::Halvorn(const InstanceInfo& info) : IPlugVST2(info, MakeConfig(kHalvorn)), mCore(*this, kHalvorn) {}
