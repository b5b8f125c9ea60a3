# Slews the telescope onto a typed right ascension and declination, then onto
# the Moon. From the runnable tree:
#   quelt-sim run Scenarios/TelescopeRelays.scn --script Scenarios/TelescopeSlew.qs
# The telescope orbits Earth with its aperture door open, its antennas
# deployed (the upper dish on Earth, the lower one on the nearest relay below,
# TDRS-East) and its wings following the Sun; three relays orbit above and below.
focus Telescope
dt 0.1

# The Crab Nebula: right ascension 5 h 34 min 32 s, declination +22° 00' 52".
# A key acts in the next frame, so each box is opened by one frame's run.
key Shift+B
run 1 frames
type 053432
key Ctrl+B
run 1 frames
type 220052
key B
run 180s
hud

# The Moon: typed as the target name, then GoTo target.
key E
run 1 frames
type Moon
key V
run 180s
hud

# Hold the Moon a while, then let go.
run 20s
key V
run 1s
hud
