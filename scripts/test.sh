#!/usr/bin/env bash
# Builds everything and runs every test.
#   scripts/test.sh             the normal build (build/)
#   scripts/test.sh --sanitize  with AddressSanitizer and UBSan (build-sanitize/)
#   scripts/test.sh --windows   cross-built for Windows with mingw-w64, the
#                               tests run under Wine (build-windows/)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
[ "${1:-}" = "--sanitize" ] && preset=sanitize
[ "${1:-}" = "--windows" ] && preset=windows
bash scripts/deps.sh "$preset"
if [ "$preset" = windows ]; then
  export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  # A server that stays up while the tests start and end their processes
  # (it leaves 30 s after the last one; one already running is kept), and
  # the Wine prefix, made on the first run.
  wineserver -p30 || true
  wine wineboot -i >/dev/null 2>&1 || true
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j2
