#include "Quobric.h"

#include "QuobricDefinition.h"

Quobric::Quobric(const InstanceInfo& info) : IPlugVST2(info, MakeConfig(kQuobric)), mCore(*this, kQuobric) {}
