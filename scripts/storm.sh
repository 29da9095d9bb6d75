#!/usr/bin/env bash
# Builds the program under AddressSanitizer and UndefinedBehaviorSanitizer and throws a long storm
# of random mouse input at it: 100000 XTest events unless the first argument says how many.
# PROJECT1_STORM_SEED replays the seed a run printed; PROJECT1_STORM_BUILD names another build
# directory than the one scripts/test.sh uses.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

events="${1:-100000}"
build="${PROJECT1_STORM_BUILD:-build-sanitize}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DPROJECT1_WERROR=ON -DPROJECT1_SANITIZE=ON
cmake --build "$build" --parallel "$(nproc)" --target project1 e2e_tests

echo "== A storm of $events events"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
started=$(date +%s%N)
status=0
PROJECT1_STORM_EVENTS="$events" LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
    "$build/tests/e2e/e2e_tests" --gtest_filter='Storm.*' 2>&1 | tee "$log" || status=$?
ended=$(date +%s%N)
# The test counts what it really sent: a storm cut short by the program's death sends fewer.
sent=$(grep -o '[0-9]* XTest events' "$log" | tail -n 1 | cut -d' ' -f1 || true)
seconds=$(awk -v ns="$((ended - started))" 'BEGIN { printf "%.1f", ns / 1e9 }')
if [ "$status" -eq 0 ]; then outcome=passed; else outcome=FAILED; fi
echo "== ${sent:-?} of $events events sent, $seconds s in all: $outcome"
exit "$status"
