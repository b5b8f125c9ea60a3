#!/usr/bin/env bash
# The replay page in a browser: quelt-sim records the bundled spacewalk,
# headless Chromium opens the page (once at the start, once with the event
# of the astronaut taking the ACS in hand clicked) and the page's DOM shows
# every vessel listed, a 3D view that is not blank and what hangs on what.
#   replay_browser_test.sh QUELT_SIM ROOT WORK_DIR
# Exits 77 (skipped) when Chromium is not installed.
set -euo pipefail
sim=$1 root=$2 work=$3
browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "SKIPPED: Chromium is not installed (scripts/deps.sh installs it); the replay page was not opened"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
cd "$work"
"$sim" run "$root/Scenarios/Spacewalk.scn" --script "$root/Scenarios/Spacewalk.qs" --root "$root" \
  --replay spacewalk.html --events spacewalk.events --log spacewalk.log >/dev/null

fail() {
  echo "FAILED: $*"
  exit 1
}

# The page's DOM once it has drawn; $1 is what the page is asked through its
# address: "event=N" clicks event N, "t=S" scrubs to S seconds.
dom() {
  timeout 60 "$browser" --headless --no-sandbox --disable-gpu-sandbox --use-angle=swiftshader \
    --enable-unsafe-swiftshader --user-data-dir="$work/profile" --window-size=1280,800 \
    --virtual-time-budget=5000 --dump-dom "file://$work/spacewalk.html#$1" 2>"$work/chromium.log"
}

# The n-th event (from 0) in which EVA1 takes the ACS.
n=$(grep -n '"event":"attached"' spacewalk.events | grep '"parent":"EVA1"' | grep '"child":"ACS"' | head -1 | cut -d: -f1)
[ -n "$n" ] || fail "no event of EVA1 taking the ACS in spacewalk.events"
n=$((n - 1))

start=$(dom "t=0")
echo "$start" >start.html
grep -q 'data-ready="yes"' <<<"$start" || fail "the page did not finish drawing (start.html, chromium.log)"
grep -q 'data-webgl="yes"' <<<"$start" || fail "no 3D view (start.html)"
for name in Stand EVA1 EVA2 ACS Holder Airlock; do
  grep -q "<li data-name=\"$name\"" <<<"$start" || fail "$name is not listed (start.html)"
done
lit=$(grep -o 'data-lit="[0-9]*"' <<<"$start" | grep -o '[0-9]*')
[ "${lit:-0}" -gt 2000 ] || fail "the 3D view is blank: $lit pixels drawn (start.html)"
grep -Eq '<li data-name="ACS"[^>]* data-parent=""' <<<"$start" || fail "the ACS hangs on something at the start"

at=$(dom "event=$n")
echo "$at" >event.html
grep -q 'data-ready="yes"' <<<"$at" || fail "the page did not finish drawing (event.html)"
grep -Eq '<li data-name="ACS"[^>]* data-parent="EVA1"' <<<"$at" || fail "the ACS is not on EVA1's hand at event $n (event.html)"
grep -Eq "<li data-index=\"$n\"[^>]* class=\"past current\"" <<<"$at" ||
  fail "event $n is not the current one (event.html)"
echo "1 passed, 0 failed"
