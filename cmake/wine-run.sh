#!/usr/bin/env bash
# Runs a Windows program under Wine, quietly, in a prefix of the project's own that is made once.
set -euo pipefail
export WINEPREFIX="${PROJECT1_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/project1-wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No prompts to install Mono or Gecko: nothing here needs them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
ready="$WINEPREFIX/.project1-ready"
if [ ! -f "$ready" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    # Tests start in parallel; only one of them may create the prefix.
    (
        flock 9
        if [ ! -f "$ready" ]; then
            wineboot --init >/dev/null 2>&1
            # A new prefix has no fonts of its own, and Wine then draws Tahoma with whatever
            # sans face it finds; the fonts it ships are the real metrics.
            ln -sf /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
            wine regedit /S "$(winepath -w "$(dirname "$0")/wine-colours.reg")" >/dev/null 2>&1
            wineserver --wait
            touch "$ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
