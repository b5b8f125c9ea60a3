#!/usr/bin/env bash
# Builds everything and runs every test.
#   scripts/test.sh             the normal build (build/)
#   scripts/test.sh --sanitize  with AddressSanitizer and UBSan (build-sanitize/)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
preset=default
[ "${1:-}" = "--sanitize" ] && preset=sanitize
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j2
