#pragma once
// A product built from its definition in the in-process host, as its
// binary's entry builds it.
#include <memory>

#include "core/ProductCore.h"
#include "tests/support/TestHost.h"

inline std::unique_ptr<TestHost> MakeProductHost(const ProductDefinition& def) {
  return TestHost::MakeWith([&def](const InstanceInfo& info) { return new ProductCore(info, def); });
}
