#!/usr/bin/env bash
# Builds the fuzz targets with clang in build/fuzz and runs each one for a
# bounded time, starting from a seed corpus that the targets write themselves.
# Usage: tests/fuzz/run_fuzz.sh [seconds per target, default 60]
# Every target runs; a finding leaves its input in build/fuzz/findings and
# makes the script exit with status 1 at the end.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
build=build/fuzz
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DFWK_BUILD_FUZZ=ON -DFWK_BUILD_TESTS=OFF -DFWK_BUILD_BENCH=OFF >/dev/null
targets="fuzz_state fuzz_midi fuzz_preset_file"
cmake --build "$build" --target $targets -j "$(nproc)"

findings="$build/findings"
mkdir -p "$findings"
status=0
for target in $targets; do
  corpus="$build/corpus/$target"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  FWK_FUZZ_SEEDS="$corpus" "$build/bin/$target"
  echo "== $target: $(ls "$corpus" | wc -l) seeds, ${seconds}s"
  # The run itself without the leak check, which would otherwise run after
  # every input that allocates more than it frees; then one leak-checked pass
  # over the whole corpus it grew.
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/bin/$target" -detect_leaks=0 -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/$target-" "$corpus" || status=1
  echo "== $target: leak check over $(ls "$corpus" | wc -l) inputs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/bin/$target" -detect_leaks=1 -runs=0 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/$target-leak-" "$corpus" || status=1
done
if [ "$status" != 0 ]; then
  echo "run_fuzz.sh: findings in $findings (rerun one: $build/bin/<target> <file>)" >&2
fi
exit "$status"
