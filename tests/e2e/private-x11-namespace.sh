#!/bin/sh
# Runs a test program in mount and network namespaces of its own with a fresh, empty
# /tmp/.X11-unix, so the sockets of the X servers it starts (the files there, and the abstract
# sockets, which belong to the network namespace) are seen by it alone and a crash leaves none
# behind. The lock files stay in the shared /tmp, so display numbers still never clash with a
# server outside.
#
# Usage: private-x11-namespace.sh PROGRAM [ARGUMENT...]
set -eu
if [ "$#" -eq 0 ]; then
    echo "usage: $0 PROGRAM [ARGUMENT...]" >&2
    exit 2
fi
# Mounting needs CAP_SYS_ADMIN: root has it, anyone else gets it in a user namespace of their own.
user=""
if [ "$(id -u)" -ne 0 ]; then
    user="--user --map-root-user"
fi
mkdir -p /tmp/.X11-unix 2>/dev/null || true
# shellcheck disable=SC2086 # $user is zero or two words
exec unshare $user --mount --net --propagation private -- sh -c '
    mount -t tmpfs -o mode=1777,nosuid,nodev tmpfs /tmp/.X11-unix || exit 125
    exec "$@"' private-x11-namespace "$@"
