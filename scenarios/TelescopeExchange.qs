# Takes the FOS out of instrument bay 2 and puts the ACS in, without an
# astronaut: the holder, pressed against a handle, stands in for a hand.
# From the runnable tree:
#   quelt-sim run Scenarios/TelescopeExchange.scn --script Scenarios/TelescopeExchange.qs --save out.scn
focus Telescope
grapple-points on

# The holder's point on the handle of bay 2: the FOS comes out as a vessel
# hanging on its bay, and "RELEASED" shows.
align Holder parent 0 at Telescope -1.03 -0.424 -2.869
run 5 frames

# The holder goes back; the FOS leaves its bay for a place 5 m aft, which
# frees the bay (its light turns green).
place Holder 0 -6 0 in Telescope
detach FOS
place FOS -3 0 -10 in Telescope
run 4 frames

# The ACS let go at the free bay: it is fitted in place of the FOS, the bay
# takes its name and "SECURED" shows.
align ACS parent 0 at Telescope -0.5 -0.472 -5.2
run 5 frames
run 3s
