# Readies a telescope fresh from the cargo bay for work: the pilot opens the
# bay doors, the aperture door and the antennas, then deploys both solar-array
# wings and sets them to follow the Sun. From the runnable tree:
#   quelt-sim run Scenarios/TelescopeDeploy.scn --script Scenarios/TelescopeDeploy.qs
# Ten times time acceleration: 0.2 s of simulated time a frame.
focus Telescope
warp 10

# The status lights show which doors rest closed (one light a pair) and which
# rest open (one light a half).
grapple-points on

# All ten bay doors open in 14.3 s.
key J
run 15s
hud

# The aperture door opens in 66.7 s; the antenna booms deploy in 33.3 s and
# then point the upper dish at Earth and the lower one at the relay below.
key K
run 70s
hud

# Both array masts swing out in 14.3 s.
key F5
run 15s
hud

# Both wings unroll in 66.7 s.
key F6
key F7
run 70s
hud

# The wings turn to the Sun and follow it.
key N
run 60s
hud
