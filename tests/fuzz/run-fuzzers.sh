#!/usr/bin/env bash
# Builds the fuzz targets (clang: libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time from its seed
# corpus. A crash, a sanitizer report, a property failure or a slow input
# fails the run; the input that did it is kept in $build/fuzz-findings/.
# Usage: tests/fuzz/run-fuzzers.sh [SECONDS_PER_TARGET [PARALLEL_JOBS]]
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
jobs=${2:-$(nproc)}
scripts/install-deps.sh fuzz
build=build-fuzz  # the "fuzz" preset
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

# The targets write their inputs as files: a memory-backed folder when there
# is one keeps them fast. Whatever happens, nothing is left behind.
base=/tmp
[ -d /dev/shm ] && [ -w /dev/shm ] && base=/dev/shm
work=$(mktemp -d "$base/league-fuzz-run.XXXXXX")
trap 'rm -rf "$work"' EXIT
findings="$build/fuzz-findings"
rm -rf "$findings"

failed=0
for seeds in tests/fuzz/corpus/*/; do
  target=$(basename "$seeds")
  dir="$work/$target"
  mkdir -p "$dir/corpus" "$dir/artifacts" "$dir/tmp"
  status=0
  dict=()
  [ -f "tests/fuzz/$target.dict" ] && dict=(-dict="tests/fuzz/$target.dict")
  TMPDIR="$dir/tmp" "$build/fuzz/$target" "${dict[@]}" -fork="$jobs" -max_total_time="$seconds" -timeout=25 \
    -artifact_prefix="$dir/artifacts/" "$dir/corpus" "$seeds" >"$dir/log" 2>&1 || status=$?
  runs=$(grep -ao '^#[0-9]*' "$dir/log" | tail -n 1 | tr -d '#')
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$dir/artifacts")" ]; then
    failed=1
    mkdir -p "$findings/$target"
    cp -r "$dir/artifacts/." "$findings/$target/" 2>/dev/null || true
    cp "$dir/log" "$findings/$target/log"
    echo "FAILED $target (status $status); input and log in $findings/$target:"
    grep -a -E 'ERROR|property failed|SUMMARY|runtime error' "$dir/log" | head -n 20 || true
  else
    echo "ok     $target: ${runs:-0} executions in ${seconds} s, no finding"
  fi
done
exit "$failed"
