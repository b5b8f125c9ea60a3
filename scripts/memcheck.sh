#!/usr/bin/env bash
# The servicing road once under valgrind's memcheck: any invalid read or
# write, use of an uninitialised value or definite leak fails the run.
# (The sanitizer suite flies the same road under AddressSanitizer and
# LeakSanitizer.)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
if ! command -v valgrind >/dev/null; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq valgrind
fi
cmake --preset default >/dev/null
cmake --build --preset default --target quelt-sim runnable_tree \
  quelt quelt_ev1 quelt_ev2 quelt_sm1 quelt_sa2s quelt_sa2p quelt_sa1p_50 lumbra
root=$PWD/build/root
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
valgrind --error-exitcode=3 --leak-check=full --errors-for-leak-kinds=definite,indirect -q \
  "$OLDPWD/build/quelt-sim" run "$root/Scenarios/Servicing.scn" --script "$root/Scenarios/Servicing.qs" \
  --root "$root" --log road.log >/dev/null
echo "memcheck: the servicing road ran clean"
