#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when missing.
# Usage: scripts/install-deps.sh [native|windows|fuzz|all]   (default: native)
set -euo pipefail

# vsftpd is a second real FTP server for the client's tests, which start it
# themselves; its system service is never started (see below). strace counts
# the batch check's system calls (a test and the benchmark).
native=(cmake g++ make libgtest-dev libgmock-dev libcurl4-openssl-dev
        python3 python3-pytest python3-pyftpdlib curl time vsftpd openssl strace)
windows=(g++-mingw-w64-x86-64 googletest wine64)
# clang with libFuzzer and the sanitizer runtimes.
fuzz=(clang-14 libclang-rt-14-dev)

case "${1:-native}" in
  native) wanted=("${native[@]}") ;;
  windows) wanted=("${windows[@]}") ;;
  fuzz) wanted=("${native[@]}" "${fuzz[@]}") ;;
  all) wanted=("${native[@]}" "${windows[@]}" "${fuzz[@]}") ;;
  *) echo "usage: $0 [native|windows|fuzz|all]" >&2; exit 2 ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; else SUDO=; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
# Debian starts a newly installed daemon unless policy-rc.d says no (101):
# vsftpd must not listen on port 21 as a service. A policy already there is
# left as it was.
policy=/usr/sbin/policy-rc.d
if [ ! -e "$policy" ]; then
  trap '$SUDO rm -f "$policy"' EXIT
  printf '#!/bin/sh\nexit 101\n' | $SUDO tee "$policy" >/dev/null
  $SUDO chmod 755 "$policy"
fi
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
