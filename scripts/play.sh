#!/usr/bin/env bash
# The main job: builds quelt-sim and the modules, then flies the servicing
# road (Scenarios/Servicing.scn with Scenarios/Servicing.qs) and prints its
# timeline. Everything the run leaves lands in out/: the HUD at each
# milestone (road-NN-what.svg, open them in a browser), the HUD printed along
# the way (road.txt), the event log (road.jsonl), the timeline
# (road-timeline.txt), the page that plays the whole road back in 3D in a
# browser (road.html), the dump (road.json), the saved scenario (road.scn)
# and the log.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target quelt-sim runnable_tree \
  quelt quelt_ev1 quelt_ev2 quelt_sm1 quelt_sa2s quelt_sa2p quelt_sa1p_50 lumbra
root=$PWD/build/root
mkdir -p out
build/quelt-sim run "$root/Scenarios/Servicing.scn" --script "$root/Scenarios/Servicing.qs" \
  --root "$root" --events out/road.jsonl --dump out/road.json --save out/road.scn --log out/road.log \
  --replay out/road.html > out/road.txt
build/quelt-sim timeline out/road.jsonl | tee out/road-timeline.txt
echo
echo "HUD pictures: out/road-*.svg   timeline: out/road-timeline.txt   events: out/road.jsonl"
echo "dump: out/road.json   saved: out/road.scn   HUD text: out/road.txt"
echo "Replay in 3D: open out/road.html in a browser"
