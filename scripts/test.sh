#!/usr/bin/env bash
# Installs what the builds and the tests need, then builds everything with warnings as errors and
# runs every test: the 32-bit Windows program's unit tests under Wine; the Linux program's unit
# and end-to-end tests under AddressSanitizer and UndefinedBehaviorSanitizer; a short fixed run of
# the BMP decoder's fuzzer; and, as released, the Linux program's tests (one session under
# valgrind among them), the Windows program driven end to end under Wine, and the packages
# scripts/package.sh builds into dist/, installed and run as users would.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
enable_i386
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_BUILD_PACKAGES[@]}" \
    "${WINDOWS_TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

jobs=$(nproc)
cmake -S . -B build-windows-test -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
    -DCMAKE_BUILD_TYPE=Release -DPROJECT1_WERROR=ON
cmake --build build-windows-test --parallel "$jobs"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPROJECT1_WERROR=ON -DPROJECT1_SANITIZE=ON
cmake --build build-sanitize --parallel "$jobs"
scripts/package.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Release -DPROJECT1_WERROR=ON \
    -DPROJECT1_WINDOWS_PROGRAM="$PWD/build-windows-test/app/project1.exe" \
    -DPROJECT1_PACKAGES="$PWD/dist"
cmake --build build-test --parallel "$jobs"

echo "== The Windows program: its resources, and its unit tests under Wine"
ctest --test-dir build-windows-test --output-on-failure --parallel "$jobs"
echo "== Under AddressSanitizer and UndefinedBehaviorSanitizer"
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" ctest --test-dir build-sanitize \
    --output-on-failure --parallel "$jobs"
echo "== The BMP decoder under libFuzzer: a fixed short run"
scripts/fuzz.sh --short
echo "== As released, with the Windows program end to end under Wine, and the packages"
ctest --test-dir build-test --output-on-failure --parallel "$jobs"
