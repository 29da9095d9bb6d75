#!/usr/bin/env bash
# Installs what the build needs, builds the optimised program and opens its window.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build --parallel "$(nproc)"
echo "Built build/app/project1"
exec build/app/project1
