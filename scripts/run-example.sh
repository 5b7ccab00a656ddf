#!/usr/bin/env bash
# The main job on the bundled example league: installs what is missing,
# builds, runs marlisk in batch mode on a fresh copy of examples/league/
# (the repository's own folder is never written) and shows 1errors.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh native
build=${BUILD_DIR:-build}
log=$(mktemp)
if ! { cmake -S . -B "$build" && cmake --build "$build" -j "$(nproc)" --target marlisk; } >"$log" 2>&1; then
  cat "$log"; rm -f "$log"; echo "Build failed." >&2; exit 1
fi
rm -f "$log"
marlisk="$(cd "$build/bin" && pwd)/marlisk"

# The copy keeps the folder name "league": the summary quotes it.
work=$(mktemp -d "${TMPDIR:-/tmp}/marlisk-example.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -R examples/league "$work/league"

echo "Running marlisk in a copy of examples/league/:"
(cd "$work/league" && "$marlisk" </dev/null)
echo
echo "----- 1errors.txt -----"
cat "$work/league/1errors.txt"
echo
