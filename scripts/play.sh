#!/usr/bin/env bash
# The main job: builds quelt-sim and the modules, then flies the bundled
# servicing visit (Scenarios/Servicing.scn with Scenarios/Servicing.qs).
# Everything the run leaves lands in out/: the HUD printed at each stage
# (servicing.txt), the final HUD as a picture (servicing.svg), the dump
# (servicing.json), the saved scenario (servicing.scn), the log and the page
# that plays the whole road back in 3D in a browser (road.html).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target quelt-sim quelt runnable_tree
root=$PWD/build/root
mkdir -p out
cd out
../build/quelt-sim run "$root/Scenarios/Servicing.scn" --script "$root/Scenarios/Servicing.qs" \
  --root "$root" --dump servicing.json --save servicing.scn --log servicing.log --replay road.html |
  tee servicing.txt
echo
echo "HUD picture: out/servicing.svg   dump: out/servicing.json   saved: out/servicing.scn"
echo "Replay in 3D: open out/road.html in a browser"
