/*
 * Constructs the Quobric instance from the shared kQuobric product definition.
 */
#include "products/quobric/Quobric.h"

#include "products/quobric/QuobricDefinition.h"

Quobric::Quobric(const InstanceInfo& info) : IPlugVST2(info, MakeConfig(kQuobric)), mCore(*this, kQuobric) {}
