# The servicing carrier captures the telescope on its dock ring, brings out
# both astronauts and turns the ring with the telescope on it.
# From the runnable tree:
#   quelt-sim run Scenarios/CarrierCapture.scn --script Scenarios/CarrierCapture.qs --save out.scn
focus SM1
grapple-points on

# The flood light on; the dock ring swings out of the bay in 5 s.
key B
key G
run 6s
hud

# The telescope's SCM point let go at the ring's capture place: within four
# steps the ring holds the telescope and "SECURED" shows.
align Telescope parent 1 at SM1 0 2.585 -2.992
run 4 frames
hud

# Both astronauts on their foot platforms.
key J
key K
run 1 frames

# A quarter turn of the ring with the telescope on it: 200 s a full turn, at
# ten times time acceleration.
key N
warp 10
run 50s
key N
run 1 frames
hud
