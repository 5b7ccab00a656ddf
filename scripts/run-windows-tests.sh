#!/usr/bin/env bash
# Cross-builds the Windows .exe files with MinGW-w64 and runs every unit and
# end-to-end test through Wine, in a fresh Wine prefix under the build folder.
# The programs to copy to a league's Windows machine land in $build/bin/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh windows
build=${BUILD_DIR:-build-windows}

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchain-mingw64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DLEAGUE_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"

# The Wine that the build found, quiet, without the .NET and HTML engines,
# in a prefix of its own (the same settings the tests get from CMake).
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
wine=$(cache_value LEAGUE_WINE)
wineserver=$(cache_value LEAGUE_WINESERVER)
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX=$(cache_value LEAGUE_WINEPREFIX)

# A fresh prefix every run; whatever happens, no wineserver is left behind.
"$wineserver" -k </dev/null >/dev/null 2>&1 || true
rm -rf "$WINEPREFIX"
trap '"$wineserver" -k </dev/null >/dev/null 2>&1 || true' EXIT

# Warm the prefix before ctest: its first start takes seconds and leaves
# background processes, which must not hold ctest's output pipes. (The
# tests' own setup fixture does the same when ctest runs on its own.)
mkdir -p "$WINEPREFIX"
"$wineserver" -p </dev/null >/dev/null 2>&1 || true
"$wine" wineboot </dev/null >/dev/null 2>&1

# Wine itself now and then fails a program at its start or exit (in two of
# six full runs here: once the Linux loader's "_dl_fini" assertion with status
# 127 after the program's own output, once a start that ended with status 1
# and no output), so a failing test gets one more run; a real failure fails
# both.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --repeat until-pass:2
