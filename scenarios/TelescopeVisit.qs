# A servicing visit to the telescope, flown from its own cockpit:
#   1. the pilot readies it: bay doors, aperture door, antennas, arrays;
#   2. the FOS comes out of instrument bay 2 and the ACS goes in (a holder
#      pressed against the handle stands in for an astronaut's hand);
#   3. the telescope slews onto the Crab Nebula and holds it.
# From the runnable tree:
#   quelt-sim run Scenarios/TelescopeVisit.scn --script Scenarios/TelescopeVisit.qs
focus Telescope
grapple-points on

# 1. All ten bay doors open in 14.3 s; the aperture door in 66.7 s and the
# antenna booms in 33.3 s, then the dishes point at Earth and at the relay
# below. Ten times time acceleration: 0.2 s of simulated time a frame.
warp 10
key J
run 15s
key K
run 70s
# Both masts swing out, both wings unroll, then follow the Sun.
key F5
run 15s
key F6
key F7
run 70s
key N
run 10s
hud

# 2. The holder's point on the handle of bay 2: the FOS comes out as a vessel
# hanging on its bay, and "RELEASED" shows.
warp 1
align Holder parent 0 at Telescope -1.03 -0.424 -2.869
run 5 frames
hud
# The holder goes back; the FOS is taken 5 m aft, which frees the bay.
place Holder 0 -6 0 in Telescope
detach FOS
place FOS -3 0 -10 in Telescope
run 4 frames
# The ACS let go at the free bay: fitted in place of the FOS, the bay takes
# its name and "SECURED" shows.
align ACS parent 0 at Telescope -0.5 -0.472 -5.2
run 5 frames
hud
run 3s

# 3. The Crab Nebula: right ascension 5 h 34 min 32 s, declination
# +22° 00' 52". A key acts in the next frame, so each box is opened by one
# frame's run; B then turns GoTo RA/Dec on (1° a second).
key Shift+B
run 1 frames
type 053432
key Ctrl+B
run 1 frames
type 220052
key B
warp 10
run 180s
hud
# The HUD as a picture, in the working directory.
hud telescope-visit.svg
