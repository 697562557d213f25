#!/usr/bin/env bash
# Makes (setup) or removes (cleanup) the wine prefix that the Windows tests of
# one build share, so that only the first wine run pays for making a prefix.
# Usage: wineprefix.sh setup|cleanup DIR WINE64 WINESERVER
# Exit status 77 (skip) when wine64 is not installed.
set -u
action=$1
dir=$2
wine64=$3
wineserver=$4
export WINEPREFIX="$dir" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

case "$action" in
  setup)
    if [ ! -x "$wine64" ] || [ ! -x "$wineserver" ]; then
      echo "wine64 is not installed (Debian packages wine and wine64; scripts/install-deps.sh): the wine tests skip"
      exit 77
    fi
    "$wineserver" -k >/dev/null 2>&1
    rm -rf "$dir"
    mkdir -p "$dir"
    # The first run makes the prefix. With no window manager on the tests'
    # virtual displays, wine would wait two seconds for one to release every
    # closing window, unless its windows are unmanaged.
    timeout 300 "$wine64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    # Making the prefix goes on in the background for a while; programs
    # started meanwhile may find no OpenGL. Wait until it is done.
    timeout 120 "$wineserver" -w >/dev/null 2>&1
    ;;
  cleanup)
    if [ -x "$wineserver" ]; then
      "$wineserver" -k >/dev/null 2>&1
      timeout 30 "$wineserver" -w >/dev/null 2>&1
    fi
    rm -rf "$dir"
    ;;
  *)
    echo "usage: wineprefix.sh setup|cleanup DIR WINE64 WINESERVER" >&2
    exit 2
    ;;
esac
