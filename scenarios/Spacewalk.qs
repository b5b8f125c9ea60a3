# A spacewalk on the work stand: EVA1 walks along the stand, grapples the
# ACS, carries it with its arm and lets it go, takes up the holder and puts
# it down again, then ends the walk at the airlock. EVA2 stands beside it
# with its lamp on.
# From the runnable tree:
#   quelt-sim run Scenarios/Spacewalk.scn --script Scenarios/Spacewalk.qs --save out.scn
focus EVA1
grapple-points on

# The ACS waits with its handle 1 m further along the stand, at hand height.
align ACS parent 1 at Stand 0.2223 0.7903 1.36
run 1 frame

# NumPad6 in the linear mode walks forward, 0.5 m a second: the hand
# reaches the handle, and G grapples the part.
hold NumPad6 2s
key G
run 1 frame
hud

# Up lifts the arm with the part in the hand; G lets it go where it is.
hold Up 2s
key G
run 1 frame
hold Down 2s

# Half a metre further the holder waits at the hand: G takes it onto the
# body, N puts it back into the world as "TempHolder".
hold NumPad6 1s
align Holder parent 0 at Stand 0.2223 0.7903 1.86
run 1 frame
key G
run 1 frame
hud
key N
run 1 frame

# The airlock's port comes within reach: V ends the walk.
place Airlock 0 1.5 0.5 in Stand
run 1 frame
key V
run 1 frame
