#!/usr/bin/env bash
# Builds the plug-ins and runs the main job: the bundled command-line host
# loads Veradon, prints its identity and parameters, opens it and prints the
# MIDI it sends for a few parameter changes.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --no-hosts --no-windows
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFWK_BUILD_TESTS=OFF -DFWK_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
ls -1 build/release/lib/*.so
if [ -x build/release/bin/fwkhost ]; then
  build/release/bin/fwkhost build/release/lib/Veradon.so -e "${FWK_RUN_SCRIPT:-open; set 67 0.5; set 40 0.2; process 1}"
fi
