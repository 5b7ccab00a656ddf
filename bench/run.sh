#!/usr/bin/env bash
# The benchmarks in one command: installs what is missing (the build's
# Debian packages, curl among them), makes a Release build in build-bench/ (or in
# BUILD_DIR) and runs bench.py, which prints the tables. Arguments go to
# bench.py: e.g. --smoke for a run of seconds, --cpus 0,1 to pin the
# measured processes, --runs 9 for more rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh native  # curl, the download floor, among them

build=${BUILD_DIR:-build-bench}
log=$(mktemp)
if ! { cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release &&
       cmake --build "$build" -j "$(nproc)" --target marlisk fenwarp winscp_posix; } >"$log" 2>&1; then
  cat "$log"; rm -f "$log"; echo "Build failed." >&2; exit 1
fi
rm -f "$log"
exec /usr/bin/python3 bench/bench.py --bin-dir "$build/bin" "$@"
