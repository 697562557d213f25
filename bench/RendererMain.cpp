// main() of the benchmarks that draw frames. Mesa's software renderer
// (llvmpipe) takes its number of rendering threads from LP_NUM_THREADS when
// its first context is made, so the choice is made here, before any
// benchmark runs:
//
//   graphics_bench --renderer_threads=0   rendering on the calling thread
//   graphics_bench --renderer_threads=1   one rendering thread
//   graphics_bench                        LP_NUM_THREADS as set, else Mesa's
//                                         default of one thread per core
//
// The figures in docs/performance.md are taken with --renderer_threads=0:
// every pixel is then shaded on the benchmark's own thread, so its CPU time
// counts the whole frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::vector<char*> args;
  const char* prefix = "--renderer_threads=";
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
      setenv("LP_NUM_THREADS", argv[i] + std::strlen(prefix), 1);
    else
      args.push_back(argv[i]);
  }
  const char* threads = std::getenv("LP_NUM_THREADS");
  benchmark::AddCustomContext("renderer_threads", threads ? threads : "Mesa default (one per core)");
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
