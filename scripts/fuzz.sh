#!/usr/bin/env bash
# Builds one fuzz target with clang (everything it reaches instrumented, with ASan and UBSan)
# and runs libFuzzer on it for SECONDS with its corpus and dictionary; prints the executions,
# the coverage and the corpus size at the end. New inputs go to build-fuzz/corpus/TARGET, the
# checked-in corpus is only read. A finding stops the run and leaves crash-* in build-fuzz/.
#   scripts/fuzz.sh TARGET SECONDS        e.g. scripts/fuzz.sh policy-markup-fuzz 120
#   scripts/fuzz.sh --list
set -euo pipefail
cd "$(dirname "$0")/.."
build=${FRY_FUZZ_BUILD:-build-fuzz}
jobs=${FRY_FUZZ_JOBS:-4}

configure() {
  if [[ ! -f "$build/CMakeCache.txt" ]]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRY_FUZZ=ON -DFRY_SANITIZE=ON \
      -DFRY_TESTS=OFF -DFRY_BENCH=OFF >/dev/null
  fi
}

if [[ "${1:-}" == "--list" ]]; then
  configure
  for f in "$build"/fuzz/*.fuzz; do basename "$f" .fuzz; done
  exit 0
fi
if [[ $# -ne 2 || ! "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS   (scripts/fuzz.sh --list names the targets)" >&2
  exit 2
fi
target=$1
seconds=$2
configure
cmake --build "$build" -j"$jobs" --target "$target"

# The target's corpus folders and dictionary, as CMake wrote them.
mapfile -t lines < "$build/fuzz/$target.fuzz"
dict=${lines[-1]}
seeds=("${lines[@]:0:${#lines[@]}-1}")
out="$build/corpus/$target"
mkdir -p "$out"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
log="$build/$target.log"
cd "$build"
set +e
"./fuzz/$target" -max_total_time="$seconds" -dict="$dict" -print_final_stats=1 -timeout=10 -rss_limit_mb=4096 \
  -max_len=65536 "corpus/$target" "${seeds[@]}" 2>&1 | tee "$target.log" | grep -E "^#[0-9]+[[:space:]]+(INITED|DONE)|ERROR|SUMMARY|stat::"
status=${PIPESTATUS[0]}
set -e
# The last status line: "#N DONE cov: C ft: F corp: K/..." and the final stats.
last=$(grep -E "^#[0-9]+[[:space:]]" "$target.log" | tail -1 || true)
execs=$(grep -E "^stat::number_of_executed_units" "$target.log" | awk '{print $2}')
echo "$target: ${execs:-?} executions in ${seconds} s; ${last}"
exit "$status"
