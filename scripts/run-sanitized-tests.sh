#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (GCC, warnings as errors; the "sanitize" preset, in build-sanitize/) and
# runs the whole test suite on that build. Any sanitizer report ends the
# program that made it, which fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh native
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$(nproc)"
ctest --preset sanitize -j "$(nproc)"
