// The plug-in core through the VST2 interface: parameter changes reaching the
// host's event callback, the open burst, a silent block, and a whole load.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstring>
#include <vector>

#include "core/ProductCore.h"
#include "framework/vst2/IPlugVST2.h"
#include "framework/vst2/vst2_abi.h"
#include "products/veradon/VeradonDefinition.h"

namespace {

int64_t gEvents = 0;

intptr_t CountingHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
  if (opcode == vst2::audioMasterVersion) return 2400;
  if (opcode == vst2::audioMasterProcessEvents && ptr) gEvents += static_cast<const vst2::Events*>(ptr)->numEvents;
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
  void Process(int frames) { e->processReplacing(e, nullptr, outs, frames); }
};

// Host automation of an NRPN parameter (four messages per change), drained by
// the next block into the host's callback.
void BM_ParamChangeToHost(benchmark::State& state) {
  Instance plug;
  plug.Process(1);
  gEvents = 0;
  int i = 0;
  for (auto _ : state) {
    for (int k = 0; k < 64; ++k, ++i) plug.e->setParameter(plug.e, 2, (i & 1) ? 0.25f : 0.75f);
    plug.Process(1);
  }
  state.SetItemsProcessed(gEvents);
  state.counters["messages/s"] = benchmark::Counter(static_cast<double>(gEvents), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParamChangeToHost);

// effOpen sends every parameter; the next block hands all 207 messages over.
void BM_OpenBurst(benchmark::State& state) {
  Instance plug;
  for (auto _ : state) {
    plug.e->dispatcher(plug.e, vst2::effOpen, 0, 0, nullptr, 0.f);
    plug.Process(1);
  }
}
BENCHMARK(BM_OpenBurst)->Unit(benchmark::kMicrosecond);

void BM_SilentBlock512(benchmark::State& state) {
  Instance plug;
  for (auto _ : state) {
    plug.Process(512);
    benchmark::DoNotOptimize(plug.l.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SilentBlock512);

// What the block costs at least: writing its zeros.
void BM_WriteZeros512(benchmark::State& state) {
  std::vector<float> l(512), r(512);
  float* outs[2] = {l.data(), r.data()};
  for (auto _ : state) {
    benchmark::DoNotOptimize(outs);
    for (float* o : outs)
      for (int i = 0; i < 512; ++i) o[i] = 0.f;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WriteZeros512);

// Load the binary, call the entry, open, close, unload.
void BM_LoadOpenCloseUnload(benchmark::State& state) {
  for (auto _ : state) {
    void* lib = dlopen(FWK_VERADON_SO, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      state.SkipWithError(dlerror());
      break;
    }
    using Entry = vst2::AEffect* (*)(void*);
    auto entry = reinterpret_cast<Entry>(dlsym(lib, "VSTPluginMain"));
    vst2::AEffect* e = entry(reinterpret_cast<void*>(&CountingHost));
    e->dispatcher(e, vst2::effOpen, 0, 0, nullptr, 0.f);
    e->dispatcher(e, vst2::effClose, 0, 0, nullptr, 0.f);
    dlclose(lib);
  }
}
BENCHMARK(BM_LoadOpenCloseUnload)->Unit(benchmark::kMillisecond);

}  // namespace
