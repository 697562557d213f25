#!/usr/bin/env bash
# Cross-builds the Windows plug-ins with mingw-w64:
#   <out>/win64: Veradon.dll, Quobric.dll (x86-64) and the fwkhost.exe test host
#   <out>/win32: Veradon.dll, Halvorn.dll (i386)
# Products or tools not yet in the tree are left out.
#
# Usage: scripts/build-windows.sh [--out DIR] [--arch win64|win32|both] [--all|--tests]
#                                 [--host-tools DIR] [--jobs N]
#   --out DIR         parent of the win64 and win32 build folders (default: build)
#   --arch            which build to make (default: both)
#   --all             build every target, not just the deliverables
#   --tests           the deliverables and what the Linux build's Windows tests
#                     run under wine64: every product, fwkhost and
#                     fwk_winview_check for x86-64
#   --host-tools DIR  the bin/ folder of a Linux build holding the programs the
#                     resource generation runs at build time (default: the
#                     FWK_HOST_TOOLS_DIR environment variable, else a Linux
#                     build of those programs made in <out>/win-host)
#   --jobs N          parallel jobs (default: the number of cores)
# Exit status 77 means the mingw-w64 compilers are not installed.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$root/build"
arch=both
all=0
tests=0
host_tools="${FWK_HOST_TOOLS_DIR:-}"
jobs="$(nproc 2>/dev/null || echo 2)"

while [ $# -gt 0 ]; do
  case "$1" in
    --out) out="$2"; shift 2 ;;
    --arch) arch="$2"; shift 2 ;;
    --all) all=1; shift ;;
    --tests) tests=1; shift ;;
    --host-tools) host_tools="$2"; shift 2 ;;
    --jobs|-j) jobs="$2"; shift 2 ;;
    -h|--help) sed -n '2,22p' "$0"; exit 0 ;;
    *) echo "build-windows.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
case "$arch" in win64|win32|both) ;; *) echo "build-windows.sh: --arch must be win64, win32 or both" >&2; exit 2 ;; esac
mkdir -p "$out"
out="$(cd "$out" && pwd)"

need=()
[ "$arch" != win32 ] && need+=(x86_64-w64-mingw32-g++-posix)
[ "$arch" != win64 ] && need+=(i686-w64-mingw32-g++-posix)
for c in "${need[@]}"; do
  if ! command -v "$c" >/dev/null 2>&1; then
    echo "build-windows.sh: $c not found; install g++-mingw-w64-x86-64 and g++-mingw-w64-i686 (scripts/install-deps.sh)" >&2
    exit 77
  fi
done

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)

# The artwork is drawn and embedded at build time by programs that must run
# here (fwk_artgen, fwk_embed), so a cross build borrows them from a Linux build.
if [ -f "$root/resources/CMakeLists.txt" ] && [ -z "$host_tools" ]; then
  hb="$out/win-host"
  cmake -S "$root" -B "$hb" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DFWK_BUILD_TESTS=OFF -DFWK_BUILD_BENCH=OFF >/dev/null
  cmake --build "$hb" -j "$jobs" --target fwk_artgen fwk_embed
  host_tools="$hb/bin"
fi

# Targets that exist in a configured build folder, out of the ones asked for.
present_targets() {
  local dir="$1"; shift
  local listed
  listed="$(cmake --build "$dir" --target help 2>/dev/null || true)"
  for t in "$@"; do
    if grep -Eq "(^|[ :.])$t(:| |$)" <<<"$listed"; then echo "$t"; fi
  done
}

build_one() {
  local name="$1" toolchain="$2"; shift 2
  local dir="$out/$name"
  local extra=()
  [ -n "$host_tools" ] && extra+=(-DFWK_HOST_TOOLS_DIR="$host_tools")
  cmake -S "$root" -B "$dir" "${generator[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DFWK_BUILD_TESTS=OFF -DFWK_BUILD_BENCH=OFF \
    "${extra[@]}" >/dev/null
  if [ "$all" = 1 ]; then
    cmake --build "$dir" -j "$jobs"
  else
    local targets
    mapfile -t targets < <(present_targets "$dir" "$@")
    cmake --build "$dir" -j "$jobs" --target "${targets[@]}"
  fi
}

start=$SECONDS
win64_targets=(Veradon Quobric fwkhost)
[ "$tests" = 1 ] && win64_targets+=(Halvorn fwk_winview_check)
[ "$arch" != win32 ] && build_one win64 mingw-x86_64.cmake "${win64_targets[@]}"
[ "$arch" != win64 ] && build_one win32 mingw-i686.cmake Veradon Halvorn
echo "build-windows.sh: done in $((SECONDS - start)) s"
