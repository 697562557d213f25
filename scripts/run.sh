#!/usr/bin/env bash
# Builds the plug-ins and runs the main job: the bundled command-line host
# loads Veradon, prints its identity and parameters, opens it and prints the
# MIDI it sends for a few parameter changes; then it opens Veradon's editor
# headless, widens it to the monitor panel and the mixer strip, clicks a few
# controls and writes the panel to build/release/veradon-panel.png.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --no-hosts --no-windows
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DFWK_BUILD_TESTS=OFF -DFWK_BUILD_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
ls -1 build/release/lib/*.so
if [ -x build/release/bin/fwkhost ]; then
  build/release/bin/fwkhost build/release/lib/Veradon.so -e "${FWK_RUN_SCRIPT:-open; set 67 0.5; set 40 0.2; process 1}"
  # Monitor and mixer toggles, a switch on the main page, the "add" page and
  # its left delay unit; the MIDI they send reaches the monitor, then the PNG.
  build/release/bin/fwkhost build/release/lib/Veradon.so -e "${FWK_PANEL_SCRIPT:-open; process; editor open; \
click 757 20; click 680 20; click 94 441; click 343 20; click 379 437; process; tick; \
png build/release/veradon-panel.png; editor close}"
fi
