#!/bin/sh
# Makes, once, the Wine prefix in which the tests run the Windows game, and
# prints its path. It is kept outside the source tree (LUMEN_WINE_PREFIX, by
# default ~/.cache/lumen-wine) and reused: making one takes Wine some
# seconds and hundreds of megabytes. Needs an X display.
set -e
prefix=${LUMEN_WINE_PREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/lumen-wine}
export WINEPREFIX="$prefix" WINEDEBUG=-all
if [ ! -f "$prefix/.lumen-ready" ]; then
    # No .NET or browser engine: the game needs neither, and Wine would
    # offer to download them.
    WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1
    # Windows not managed by a window manager (the tests' display has
    # none), so that Wine does not wait for one when a window closes.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
    wineserver --wait
    touch "$prefix/.lumen-ready"
fi
echo "$prefix"
