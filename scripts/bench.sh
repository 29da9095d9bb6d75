#!/usr/bin/env bash
# Installs what the benchmark needs, builds the optimised program and prints its start-up, memory
# and drag figures beside those of toolkits' programs of the same window and xlogo's. A
# benchmark, not a test: nothing here passes or fails.
#   scripts/bench.sh [--runs N ...]         under private Xvfb servers, beside FLTK 1.3, SDL2,
#       Qt 5 and GTK 3 programs of the same window and xlogo
#   scripts/bench.sh --wayland [--runs N] [--scale N]   natively under headless sway, beside a
#       bare Wayland client and GTK 3 and Qt 5 programs of the same window (Qt's Wayland plugin
#       is qtwayland5); --scale 2 gives sway's output twice the pixels, as a HiDPI screen has
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build-bench --parallel "$(nproc)"
if [ "${1:-}" = "--wayland" ]; then
    shift
    build-bench/bench/wayland/project1_wayland_bench "$@"
else
    build-bench/bench/project1_bench "$@"
fi
