// The plug-in core through the VST2 interface: parameter changes reaching the
// host's event callback, the open burst, a silent block, and a whole load.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "bench/BenchInstance.h"
#include "core/ProductCore.h"
#include "framework/vst2/IPlugVST2.h"
#include "framework/vst2/vst2_abi.h"
#include "products/veradon/VeradonDefinition.h"

// Every allocation of this program through operator new is counted, so that
// a benchmark can tell what one instance keeps on the heap.
namespace {
std::atomic<int64_t> gLiveBytes{0};
std::atomic<int64_t> gAllocations{0};
std::atomic<int64_t> gLargest{0};
}  // namespace

// The replacements below pair malloc with free on purpose.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  const auto size = static_cast<int64_t>(malloc_usable_size(p));
  gLiveBytes += size;
  ++gAllocations;
  for (int64_t l = gLargest.load(); size > l && !gLargest.compare_exchange_weak(l, size);) {
  }
  return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept {
  if (!p) return;
  gLiveBytes -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
// Objects with over-aligned members (the queues' positions sit on their own
// cache lines) come through the aligned forms; they count the same.
void* operator new(std::size_t n, std::align_val_t al) {
  void* p = nullptr;
  const std::size_t a = std::max(static_cast<std::size_t>(al), sizeof(void*));
  if (posix_memalign(&p, a, n ? n : 1) != 0) throw std::bad_alloc();
  const auto size = static_cast<int64_t>(malloc_usable_size(p));
  gLiveBytes += size;
  ++gAllocations;
  for (int64_t l = gLargest.load(); size > l && !gLargest.compare_exchange_weak(l, size);) {
  }
  return p;
}
void* operator new[](std::size_t n, std::align_val_t al) { return operator new(n, al); }
void operator delete(void* p, std::align_val_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::align_val_t) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { operator delete(p); }

namespace {

using bench::gEvents;
using bench::Instance;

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
  state.SetItemsProcessed(gEvents.load());
  state.counters["messages/s"] = benchmark::Counter(static_cast<double>(gEvents.load()), benchmark::Counter::kIsRate);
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

// What the block costs at least: writing its zeros into the same two
// buffers, as fast as the library can (one memset per channel). The length
// is hidden from the compiler, which would otherwise write a constant-size
// block its own, slower way.
void BM_WriteZeros512(benchmark::State& state) {
  Instance plug;
  std::size_t bytes = 512 * sizeof(float);
  benchmark::DoNotOptimize(bytes);
  for (auto _ : state) {
    for (float* o : plug.outs) std::memset(o, 0, bytes);
    benchmark::DoNotOptimize(plug.l.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WriteZeros512);

// One instance as a host makes it: the entry call, sample rate and block
// size, effOpen and the first block, with no editor. Counters: what it keeps
// on the heap, in how many allocations, and its largest block.
void BM_InstanceLoadedAndOpen(benchmark::State& state) {
  int64_t bytes = 0, allocations = 0, largest = 0;
  for (auto _ : state) {
    const int64_t bytes0 = gLiveBytes.load(), allocations0 = gAllocations.load();
    gLargest = 0;
    auto* plug = new Instance();
    plug->e->dispatcher(plug->e, vst2::effOpen, 0, 0, nullptr, 0.f);
    plug->Process(512);
    // The two output buffers are the host's, not the plug-in's.
    bytes = gLiveBytes.load() - bytes0 - static_cast<int64_t>(malloc_usable_size(plug->l.data())) -
            static_cast<int64_t>(malloc_usable_size(plug->r.data()));
    allocations = gAllocations.load() - allocations0;
    largest = gLargest.load();
    state.PauseTiming();
    delete plug;
    state.ResumeTiming();
  }
  state.counters["kB_kept"] = static_cast<double>(bytes) / 1024.0;
  state.counters["allocations"] = static_cast<double>(allocations);
  state.counters["largest_block_kB"] = static_cast<double>(largest) / 1024.0;
}
BENCHMARK(BM_InstanceLoadedAndOpen)->Unit(benchmark::kMillisecond);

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
    vst2::AEffect* e = entry(reinterpret_cast<void*>(&bench::CountingHost));
    e->dispatcher(e, vst2::effOpen, 0, 0, nullptr, 0.f);
    e->dispatcher(e, vst2::effClose, 0, 0, nullptr, 0.f);
    dlclose(lib);
  }
}
BENCHMARK(BM_LoadOpenCloseUnload)->Unit(benchmark::kMillisecond);

}  // namespace
