#!/usr/bin/env bash
# Runs a command with DISPLAY set to an Xvfb of its own, then ends that Xvfb by its PID. Xvfb
# picks a free display number itself and reports it, so runs in parallel never share a display.
set -euo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/project1-xvfb.XXXXXX")
xvfb=""
command=""
cleanup() {
    for pid in $command $xvfb; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
# Xvfb writes the number once it listens; the pipe ends empty if it stops before.
if ! read -r -t 30 number <"$work/display" || [ -z "$number" ]; then
    echo "private-xvfb.sh: Xvfb reported no display: $(tail -n 5 "$work/xvfb.log")" >&2
    exit 1
fi

# In the background, so a TERM from the test's runner ends it and the display alike.
DISPLAY=":$number" "$@" &
command=$!
status=0
wait "$command" || status=$?
command=""
exit "$status"
