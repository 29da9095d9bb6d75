#!/usr/bin/env bash
# Builds every package into dist/: the Debian package project1_<version>_amd64.deb, the Windows
# installer project1-<version>-setup.exe and the zip of the portable Windows program
# project1-<version>-windows-x86.zip, the version being the one CMakeLists.txt holds.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

jobs=$(nproc)
# The Debian package's program gets Debian's hardening flags (stack protector, fortified calls,
# read-only relocations) on top of the optimised build, as the distribution's own packages do.
# Built for /usr, the program looks for its Wayland module in Debian's multiarch library folder.
eval "$(dpkg-buildflags --export=sh)"
CXXFLAGS="$CPPFLAGS $CXXFLAGS" cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX=/usr -DPROJECT1_WERROR=ON -DBUILD_TESTING=OFF
cmake --build build-package --parallel "$jobs"
rm -rf build-package/cpack
(cd build-package && cpack -G DEB -B cpack)

unset CXXFLAGS LDFLAGS
cmake -S . -B build-package-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
    -DCMAKE_BUILD_TYPE=Release -DPROJECT1_WERROR=ON -DBUILD_TESTING=OFF
rm -f build-package-windows/packaging/windows/project1-*
cmake --build build-package-windows --parallel "$jobs" --target windows_packages

# Only this version's packages: an older one left beside them would be taken for current.
rm -rf dist
mkdir dist
cp build-package/cpack/project1_*_amd64.deb build-package-windows/packaging/windows/*-setup.exe \
    build-package-windows/packaging/windows/*-windows-x86.zip dist/
echo "Built in dist/:"
ls -l dist/
