#!/usr/bin/env bash
# Installs what is missing, builds everything (warnings as errors) and runs
# every unit and end-to-end test of the native build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh native
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DLEAGUE_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
