#!/usr/bin/env bash
# The packaged program, unpacked from the Debian package, opens its window under a private Xvfb:
# Form1, with its client area of 334 x 219, and keeps it open.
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
