#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test:
# the unit and integration tests (plain, then with address and undefined-
# behaviour sanitizers, then the threaded tests with the thread sanitizer),
# bounded fuzzing, and the formatting check.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)
fuzz_seconds=${FWK_FUZZ_SECONDS:-60}

scripts/install-deps.sh

# Mesa's software renderer draws on the calling thread alone: the pictures are
# the same on any machine, and the leak checker of the sanitizer run has no
# renderer threads to stop at exit (on two cores it crashed stopping them).
export LP_NUM_THREADS=0

step() { printf '\n=== %s ===\n' "$*"; }

step "release build and test (GCC, warnings are errors)"
cmake -S . -B build/ci -G Ninja -DCMAKE_BUILD_TYPE=Release -DFWK_WERROR=ON -DFWK_BUILD_TESTS=ON \
  -DFWK_WINDOWS_TESTS=ON >/dev/null
cmake --build build/ci -j "$jobs"
ctest --test-dir build/ci --output-on-failure -j "$jobs" -LE windows

step "windows: cross-built DLLs, their exports and imports, wine64"
ctest --test-dir build/ci --output-on-failure -j "$jobs" -L windows

step "release build and test (clang, warnings are errors)"
CC=clang CXX=clang++ cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DFWK_WERROR=ON \
  -DFWK_BUILD_TESTS=ON -DFWK_BUILD_BENCH=OFF >/dev/null
cmake --build build/clang -j "$jobs"
ctest --test-dir build/clang --output-on-failure -j "$jobs" -LE 'windows|host'

step "address and undefined-behaviour sanitizers"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFWK_SANITIZE=address,undefined \
  -DFWK_BUILD_BENCH=OFF -DFWK_BUILD_TESTS=ON >/dev/null
cmake --build build/asan -j "$jobs"
# The editor tests draw through Mesa, whose threads the leak checker's tracer
# sometimes crashes on while stopping them at exit (seen on two cores). They
# keep the address and undefined-behaviour checks; every other test also has
# the leak check.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" -LE 'host|windows' -E '^(panel|graphics)\.'
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" -LE 'host|windows' -R '^(panel|graphics)\.'
# The editor in a host's X11 window draws through Mesa too; the open and close
# cycles are left out: they measure memory, which the sanitizer's allocator changes.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build/asan --output-on-failure -j "$jobs" -L x11-host -E TwoHundred

step "thread sanitizer"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFWK_SANITIZE=thread \
  -DFWK_BUILD_BENCH=OFF -DFWK_BUILD_TESTS=ON >/dev/null
cmake --build build/tsan -j "$jobs" --target core_tests framework_tests
TSAN_OPTIONS=halt_on_error=1 build/tsan/bin/core_tests
TSAN_OPTIONS=halt_on_error=1 build/tsan/bin/framework_tests

if [ -x tests/fuzz/run_fuzz.sh ]; then
  step "fuzzing (${fuzz_seconds}s per target)"
  tests/fuzz/run_fuzz.sh "$fuzz_seconds"
fi

step "formatting"
mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -v '^third_party/')
clang-format --dry-run --Werror "${sources[@]}"

echo
echo "all checks passed"
