#!/usr/bin/env bash
# The packaged program, unpacked from the Debian package, opens its window under a private Xvfb:
# Form1, with its client area of 334 x 219, and keeps it open. It finds its Wayland module where
# the package put it.
# Run as: check-deb-window.sh DEB
. "$(dirname "$0")/lib.sh"
deb=$(package_file "$1")

dpkg-deb -x "$deb" "$scratch/root"
start_xvfb
FORMKIT_BACKEND=x11 "$scratch/root/usr/bin/project1" &
program=$!
started_pids+=("$program")
expect_equal "Form1's client area" "$(wait_for_window Form1 20)" 334x219
kill -0 "$program" 2>/dev/null || fail "the program ended after showing its window"
echo "ok: the packaged program shows Form1, 334 x 219, on $DISPLAY"

# Pointed at a compositor's socket that nobody listens on, the Wayland module itself answers: it
# loaded from the package's library folder.
dead="$scratch/dead-compositor"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$dead"
status=0
said=$(FORMKIT_BACKEND=wayland WAYLAND_DISPLAY="$dead" "$scratch/root/usr/bin/project1" 2>&1) ||
    status=$?
expect_equal "exit status without a compositor" "$status" 1
expect_equal "what it says without a compositor" "$said" \
    "Wayland: cannot connect to compositor \"$dead\""
echo "ok: the packaged program loads its Wayland module, which reports the dead socket"
