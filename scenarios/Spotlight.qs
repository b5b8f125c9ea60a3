# A spotlight floating beside the telescope is hung on it and tuned, from the
# lamp's own cockpit:
#   1. V and the typed name and index hang it on the telescope's point for
#      children 1 (the FGS2 bay on top), shining up along the point;
#   2. B lights lamp and flares; N and M set a 60 m range and a 35° cone;
#   3. J held for 2 s dims it from 100 % to 60 % (the display truncates the
#      sum of the steps, so it may read 59 %).
# From the runnable tree:
#   quelt-sim run Scenarios/Spotlight.scn --script Scenarios/Spotlight.qs
focus Lamp

# 1. A key acts in the next frame, so each box is opened by one frame's run.
key V
run 1 frames
type Telescope 1
hud

# 2. On, then range and spread.
key B
key N
run 1 frames
type 60
key M
run 1 frames
type 35
hud

# 3. Dimmed at a fifth a second.
hold J 2s
hud
