# The servicing road: the carrier captures the telescope, two astronauts come
# out, the FOS is exchanged for the ACS, the starboard SA1 wing for an SA2
# wing, the doors are closed and both astronauts go home through the airlock.
# Every step is flown with the modules' own keys; the astronaut's moves are
# held numeric-pad keys, timed to bring a hand or a carried part's point onto
# a handle, bay or place (0.01 m a frame at the default 0.02 s frames).
#
# From the repository, after building (scripts/play.sh does this):
#   build/quelt-sim run build/root/Scenarios/Servicing.scn \
#     --script build/root/Scenarios/Servicing.qs --events out/road.jsonl
# The script writes the HUD at each milestone to out/road-NN-what.svg.


# 1. Capture. The carrier's flood light comes on and its dock ring swings out
# of the bay (5 s). The telescope, flown in by hand, lets its SCM point go at
# the ring's capture place: the ring takes it and "SECURED" shows.
focus SM1
grapple-points on
key B
run 1 frames
key G
run 6s
align Telescope parent 1 at SM1 0 2.585 -2.992
run 4 frames
hud
hud out/road-01-capture.svg

# 2. From the telescope's cockpit both array masts swing out (14.3 s), so that
# a wing can be taken off its bay.
focus Telescope
key F5
run 15s

# 3. EVA1 and EVA2 come out on the carrier's foot platforms and switch on
# their helmet lamps. EVA2 stands by on its platform; EVA1 does the work.
focus SM1
key J
run 1 frames
key K
run 1 frames
focus EVA2
key B
run 1 frames
focus EVA1
key B
run 1 frames
hud out/road-02-astronauts.svg

# 4. EVA1 walks up the ring to the telescope's aft shroud (the numeric-pad
# keys slide it along its own axes, 0.5 m/s) and touches the handle of the
# PV2 bay-door pair: both doors swing open (14.3 s).
focus EVA1
hold NumPad2 7.42s
hold NumPad6 22.86s
hold NumPad3 2.44s
run 15s
hud out/road-03-doors-open.svg

# 5. EVA1's hand on the handle of instrument bay 2: the FOS comes out as a
# part hanging on its bay, and "RELEASED" shows.
focus EVA1
hold NumPad2 2.40s
hold NumPad9 0.84s
hold NumPad1 2.10s
run 8 frames
focus Telescope
hud
hud out/road-04-fos-released.svg

# 6. G: EVA1 grapples the FOS by its handle; the bay is free once the part
# has left it.
focus EVA1
key G
run 4 frames

# 7. EVA1 carries the FOS down into the bay and lets it go at the carrier's
# instrument place ASP: the carrier stows it, "SECURED".
focus EVA1
hold NumPad8 4.94s
hold NumPad9 4.24s
hold NumPad1 1.00s
key G
run 8 frames
focus SM1
hud out/road-05-fos-stowed.svg

# 8. EVA1 takes the new instrument, the ACS, off the carrier's RSP point.
focus EVA1
hold NumPad8 6.56s
hold NumPad9 7.66s
hold NumPad1 5.72s
key G
run 4 frames

# 9. The ACS let go at the free bay 2: the telescope fits it, names the bay
# after it and shows "SECURED".
focus EVA1
hold NumPad2 6.94s
hold NumPad6 10.74s
hold NumPad3 1.00s
key G
run 8 frames
focus Telescope
hud out/road-06-acs-installed.svg

# 10. The starboard SA1 wing (mast deployed, blanket rolled up) is released
# by its handle: it hangs on its bay as a part, "RELEASED".
focus EVA1
hold NumPad2 10.76s
hold NumPad6 2.00s
hold NumPad3 0.68s
run 8 frames

# 11. G: EVA1 grapples the wing.
focus EVA1
key G
run 4 frames

# 12. ... and stows it at the carrier's SAS place: "SECURED".
focus EVA1
hold NumPad8 13.50s
hold NumPad9 13.88s
hold NumPad3 1.78s
key G
run 8 frames
focus SM1
hud out/road-07-sa1-stowed.svg

# 13. EVA1 grapples the SA2 wing brought on the carrier's SAT point: its arm
# swings out (5 s) and its install point S2S opens.
focus EVA1
hold NumPad8 1.06s
hold NumPad9 0.10s
hold NumPad1 3.44s
key G
run 6s

# 14. The SA2 wing let go at the starboard wing bay: the telescope fits it,
# "SECURED".
focus EVA1
hold NumPad2 14.10s
hold NumPad6 14.32s
hold NumPad1 1.70s
key G
run 8 frames
focus Telescope
hud
hud out/road-08-sa2-installed.svg

# 15. EVA1 closes the PV2 doors: a touch on each half's handle.
focus EVA1
hold NumPad8 8.14s
hold NumPad9 3.62s
hold NumPad3 11.72s
run 8 frames
focus EVA1
hold NumPad6 6.60s
run 16s
focus Telescope
hud out/road-09-doors-closed.svg

# 16. EVA1 walks back and ends its walk at the airlock's docking port (V).
focus EVA1
hold NumPad8 7.46s
hold NumPad9 26.28s
hold NumPad1 7.14s
key V
run 2 frames

# 17. EVA2 ends its walk at the airlock too. The carrier holds the serviced
# telescope on its ring, the FOS and the SA1 wing in its bay.
focus EVA2
key V
run 2 frames
focus SM1
hud
hud out/road-10-home.svg

# The end state, saved by the caller (--save).
