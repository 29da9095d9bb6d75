#!/usr/bin/env bash
# Installs what the benchmark needs, builds the optimised program and prints its start-up, memory
# and drag figures beside xlogo's. A benchmark, not a test: nothing here passes or fails.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build-bench --parallel "$(nproc)"
build-bench/bench/project1_bench "$@"
