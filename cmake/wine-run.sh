#!/usr/bin/env bash
# Runs a Windows program under Wine, quietly, in a prefix of the project's own that is made once.
set -euo pipefail
export WINEPREFIX="${PROJECT1_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/project1-wine}"
export WINEDEBUG="${WINEDEBUG:--all}"
# No prompts to install Mono or Gecko: nothing here needs them.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    # Tests start in parallel; only one of them may create the prefix.
    (
        flock 9
        [ -f "$WINEPREFIX/system.reg" ] || wineboot --init >/dev/null 2>&1
    ) 9>"$WINEPREFIX.lock"
fi
exec wine "$@"
