#!/usr/bin/env bash
# Cross-builds the 32-bit Windows program with mingw-w64: build-windows/app/project1.exe.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_packages "${WINDOWS_BUILD_PACKAGES[@]}"

cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build-windows --parallel "$(nproc)"
echo "Built build-windows/app/project1.exe"
