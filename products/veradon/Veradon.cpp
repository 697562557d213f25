#include "Veradon.h"

#include "VeradonDefinition.h"

Veradon::Veradon(const InstanceInfo& info) : IPlugVST2(info, MakeConfig(kVeradon)), mCore(*this, kVeradon) {}
