#!/usr/bin/env bash
# Installs every package the build, the tests and the integration hosts need (Debian).
# Usage: scripts/install-deps.sh [--no-hosts] [--no-windows]
set -euo pipefail
hosts=1
windows=1
for a in "$@"; do
  case "$a" in
    --no-hosts) hosts=0 ;;
    --no-windows) windows=0 ;;
  esac
done
sudo=""
if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

pkgs=(
  build-essential cmake ninja-build pkg-config clang clang-format libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libstb-dev dpf-source
  libosmesa6-dev libgl-dev libx11-dev
  xvfb xauth libxtst-dev
  fonts-roboto-unhinted fonts-crosextra-carlito
  python3
)
if [ "$windows" = 1 ]; then
  pkgs+=(g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64 wine wine64 xvfb xauth)
fi
if [ "$hosts" = 1 ]; then
  pkgs+=(ardour qtractor muse)
fi

missing=()
for p in "${pkgs[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
