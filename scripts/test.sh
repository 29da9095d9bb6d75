#!/usr/bin/env bash
# Installs what the build and the tests need, then builds and runs every test twice: once as
# released, with warnings as errors, and once under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs=$(nproc)
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Release -DPROJECT1_WERROR=ON
cmake --build build-test --parallel "$jobs"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DPROJECT1_WERROR=ON -DPROJECT1_SANITIZE=ON
cmake --build build-sanitize --parallel "$jobs"

echo "== Under AddressSanitizer and UndefinedBehaviorSanitizer"
LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"
echo "== As released"
ctest --test-dir build-test --output-on-failure --parallel "$jobs"
