#pragma once
// One Veradon made through its VST2 entry with a host that only counts the
// events the plug-in hands it, so the timings measure the plug-in rather than
// a host. Shared by the core and real-time benchmarks.
#include <atomic>
#include <cstdint>
#include <vector>

#include "core/ProductCore.h"
#include "framework/vst2/vst2_abi.h"
#include "products/veradon/VeradonDefinition.h"

namespace bench {

// Events handed to the host since the benchmark last set it to 0.
inline std::atomic<int64_t> gEvents{0};

inline intptr_t CountingHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
  if (opcode == vst2::audioMasterVersion) return 2400;
  if (opcode == vst2::audioMasterProcessEvents && ptr)
    gEvents.fetch_add(static_cast<const vst2::Events*>(ptr)->numEvents, std::memory_order_relaxed);
  return 1;
}

struct Instance {
  vst2::AEffect* e =
      static_cast<vst2::AEffect*>(MakeVST2Plugin(reinterpret_cast<void*>(&CountingHost), [](const InstanceInfo& info) {
        return new ProductCore(info, kVeradon);
      }));
  std::vector<float> l = std::vector<float>(512), r = std::vector<float>(512);
  float* outs[2] = {l.data(), r.data()};
  Instance() {
    e->dispatcher(e, vst2::effSetSampleRate, 0, 0, nullptr, 48000.f);
    e->dispatcher(e, vst2::effSetBlockSize, 0, 512, nullptr, 0.f);
  }
  ~Instance() { e->dispatcher(e, vst2::effClose, 0, 0, nullptr, 0.f); }
  // effOpen: the whole parameter set is queued for the next block.
  void Open() { e->dispatcher(e, vst2::effOpen, 0, 0, nullptr, 0.f); }
  void Process(int frames) { e->processReplacing(e, nullptr, outs, frames); }
};

}  // namespace bench
