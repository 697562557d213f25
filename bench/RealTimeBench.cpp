// The worst audio block while another thread sends parameter changes without
// pause: the audio thread must never wait for the sender. Each iteration is
// one 512-frame block; between blocks the audio thread sleeps as it would
// while waiting for the next buffer, which is when the sender gets the core.
//
// Run it on one core, where waiting for the sender would show most:
//   taskset -c 2 build/rel/bin/realtime_bench
// With argument 1 the audio thread asks for SCHED_FIFO priority 80; counter
// "rt" says whether it got it. "worst_ms" is the slowest block, "p999_us"
// the 99.9th percentile, "cores" the CPUs the process may run on.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "bench/BenchInstance.h"
#include "core/ProductCore.h"
#include "framework/vst2/IPlugVST2.h"
#include "framework/vst2/vst2_abi.h"
#include "products/veradon/VeradonDefinition.h"

namespace {

using bench::gEvents;
using bench::Instance;

// Gives the calling thread real-time priority for its lifetime, if allowed.
class RealTimePriority {
 public:
  explicit RealTimePriority(bool want) {
    pthread_getschedparam(pthread_self(), &mPolicy, &mParam);
    if (!want) return;
    sched_param p{};
    p.sched_priority = 80;
    mGot = pthread_setschedparam(pthread_self(), SCHED_FIFO, &p) == 0;
  }
  ~RealTimePriority() {
    if (mGot) pthread_setschedparam(pthread_self(), mPolicy, &mParam);
  }
  bool Got() const { return mGot; }

 private:
  int mPolicy = SCHED_OTHER;
  sched_param mParam{};
  bool mGot = false;
};

void BM_WorstBlockWhileAnotherThreadSends(benchmark::State& state) {
  Instance plug;
  plug.Open();
  plug.Process(512);

  // The sender starts first, so it keeps normal priority.
  std::atomic<bool> stop{false};
  std::atomic<int64_t> changes{0};
  std::thread ui([&] {
    for (int i = 0; !stop.load(std::memory_order_relaxed); ++i) {
      // Two NRPN parameters and a control change, as a user dragging knobs.
      plug.e->setParameter(plug.e, 2 + i % 3, static_cast<float>(i % 128) / 127.f);
      changes.fetch_add(1, std::memory_order_relaxed);
    }
  });
  const RealTimePriority priority(state.range(0) != 0);

  std::vector<double> blocks;
  blocks.reserve(static_cast<std::size_t>(state.max_iterations));
  gEvents = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    plug.Process(512);
    const auto t1 = std::chrono::steady_clock::now();
    blocks.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
  }
  stop = true;
  ui.join();

  std::sort(blocks.begin(), blocks.end());
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  sched_getaffinity(0, sizeof cpus, &cpus);
  const double n = static_cast<double>(blocks.size());
  state.counters["worst_ms"] = blocks.empty() ? 0.0 : blocks.back() / 1000.0;
  state.counters["p999_us"] = blocks.empty() ? 0.0 : blocks[static_cast<std::size_t>(n * 0.999)];
  state.counters["median_us"] = blocks.empty() ? 0.0 : blocks[blocks.size() / 2];
  state.counters["rt"] = priority.Got() ? 1 : 0;
  state.counters["cores"] = CPU_COUNT(&cpus);
  state.counters["changes/block"] = static_cast<double>(changes.load()) / n;
  state.counters["events/block"] = static_cast<double>(gEvents.load()) / n;
}
BENCHMARK(BM_WorstBlockWhileAnotherThreadSends)
    ->ArgName("rt")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(4000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
