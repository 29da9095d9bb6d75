#!/usr/bin/env bash
# The packaged program, unpacked from the Debian package, opens its window under a private Xvfb:
# Form1, with its client area of 334 x 219, and keeps it open. It finds its Wayland module where
# the package put it, and the X client libraries from the system.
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

# The X client libraries are the system's, so they take its security updates.
for library in libX11.so.6 libxcb.so.1 libXcursor.so.1 libXft.so.2; do
    grep -q "/$library" "/proc/$program/maps" ||
        fail "the program maps no $library of the system's"
done
echo "ok: the packaged program maps the system's libX11, libxcb, libXcursor and libXft"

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
