#!/usr/bin/env bash
# Runs a Windows program as wine-run.sh does, in a Wine session of its own: once the prefix's
# earlier session has ended, and ending this one before returning. Wine's desktop is made on the
# display of a session's first program and stays with it, so a session begun without a display
# (a headless test's) would leave this program none to open windows on, and this one, outliving
# its display, would leave the next program a desktop that is going.
set -euo pipefail
export WINEPREFIX="${PROJECT1_WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/project1-wine}"
if [ -d "$WINEPREFIX" ]; then
    wineserver --wait
    # The session ends as soon as its last program does, rather than lingering for the next.
    wineserver --persistent=0
fi
status=0
"$(dirname "$0")/wine-run.sh" "$@" || status=$?
wineserver --wait
exit "$status"
