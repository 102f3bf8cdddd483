#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=${FRY_TEST_BUILD:-build-test}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRY_SANITIZE=ON -DFRY_BENCH=OFF -DFRY_FUZZ=ON >/dev/null
# FRY_JOBS sets the parallel build jobs and test processes (default 4, never more than the cores).
jobs=${FRY_JOBS:-4}
[ "$jobs" -gt "$(nproc)" ] && jobs=$(nproc)
cmake --build "$build" -j"$jobs"
# Leaks fail the run like any other sanitizer finding.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$build"
ctest --output-on-failure -j"$jobs" --timeout 900
