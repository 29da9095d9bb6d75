# What the package tests share: failing with a reason, a scratch folder that goes away with the
# test, a private Xvfb, and waiting for a window. Sourced by the check-*.sh scripts.
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expect_equal() { # what actual wanted
    [ "$2" = "$3" ] || fail "$1: got '$2', wanted '$3'"
}

# A package under test, which scripts/package.sh must have made.
package_file() {
    [ -f "$1" ] || fail "$1 is missing: scripts/package.sh makes it"
    echo "$1"
}

# Every test works in a folder of its own; the processes it started, remembered by PID, are ended
# on the way out however the test ends, and then the commands given to at_exit run.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/project1-package-test.XXXXXX")
started_pids=()
exit_commands=()
at_exit() {
    exit_commands+=("$1")
}
cleanup() {
    local index pid
    # The newest first: a program goes before the display it is on.
    for ((index = ${#started_pids[@]} - 1; index >= 0; index--)); do
        pid=${started_pids[index]}
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    local command
    for command in "${exit_commands[@]}"; do
        eval "$command" || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

# Starts Xvfb on the first free display, which it reports itself, and exports DISPLAY for it.
start_xvfb() {
    local number="$scratch/display-number"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number" >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    started_pids+=($!)
    local tries
    for tries in $(seq 100); do
        if grep -q '[0-9]' "$number" 2>/dev/null; then
            export DISPLAY=":$(tr -d '\n' <"$number")"
            return 0
        fi
        sleep 0.1
    done
    fail "Xvfb reported no display"
}

# Waits until a top-level window of this title is mapped, then prints its width and height.
wait_for_window() { # title seconds
    local tries info
    for tries in $(seq $(($2 * 10))); do
        if info=$(xwininfo -name "$1" 2>/dev/null) && grep -q "Map State: IsViewable" <<<"$info"
        then
            sed -n 's/^ *Width: //p; s/^ *Height: //p' <<<"$info" | paste -sd x
            return 0
        fi
        sleep 0.1
    done
    fail "no window titled $1 shown within $2 s$(xvfb_state)"
}

# What became of the Xvfb start_xvfb started, for a failure's message: a window that never shows
# may be the server's doing.
xvfb_state() {
    [ -n "${xvfb_pid:-}" ] || return 0
    if kill -0 "$xvfb_pid" 2>/dev/null; then
        echo " (Xvfb on $DISPLAY still runs)"
    else
        echo " (Xvfb on $DISPLAY has ended; the last it said: $(tail -n 5 "$scratch/xvfb.log" | tr '\n' ' '))"
    fi
}
