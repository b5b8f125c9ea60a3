/*
 * Holds the quelt-sim reference as one string. It covers the command-line options, the script
 * commands and their arguments, the errors that stop a run, the key names, the dump's top-level
 * fields and the exit codes. In this file the text is only defined. The behaviour it describes
 * lives in the script parser, ScriptRunner and Sim, so a change there must be matched in these
 * words.
 */
#include "sim_help.h"

namespace host {

// The raw string starts and ends with a newline, so it carries an empty first line. Each script
// command listed has a matching Command alternative in script.h, 26 in all. "run" splits into
// RunFrames and RunSeconds, and both hud forms share cmd::Hud, where an empty file prints text.
// "run 1s" at dt 0.02 and warp 1 runs 50 frames through Sim::framesFor. The hudsize default
// matches kDefaultHudWidth and kDefaultHudHeight. The --script answer lists what
// ScriptRunner::answer prints, in its order.
const char* const kSimReference = R"(
quelt-sim runs SCENARIO in the runnable tree (with the --plugin stand-ins in
the table of modules "loaded in the process" before it loads), then the
script, then saves (--save) and dumps (--dump). Relative paths are taken from
the working directory; --root defaults to the build's runnable tree.
--plugin FILE.dll:EXPORT,EXPORT names the stand-in's exports after a colon.
--events FILE writes the event log as the run goes: one JSON object a line,
{"t", "frame", "event", ...}, for created, deleted, attached, detached, note,
note_gone, key, input_box and typed (see docs/quelt-sim.md). quelt-sim
timeline EVENTS prints such a log one line an event, in words. Files a run
writes get their missing folders. --replay FILE.html writes one
self-contained page that plays the run back in 3D in a browser: vessels,
attachment points, beacons and lights, what hangs on what, a timeline, the
event log and the focus vessel's HUD. A run longer than a few seconds shows its
progress on standard error when that is a terminal.
--script - reads commands from standard input as they arrive and answers
each one on standard output: the time, focus, camera, an open input box, the
notes on screen and new log lines, then an empty line.

Script: one command a line; "#" starts a comment.
  dt S                      frame length in real seconds (default 0.02)
  warp F                    time acceleration (default 1)
  run N frames              run N frames
  run Ns                    run round(N / simdt) frames, at least one
  focus NAME                give NAME the focus
  key [Shift+][Ctrl+][Alt+]KEY
                            a buffered press and release in the next frame;
                            Shift, Ctrl, Alt are the left keys, RShift,
                            RCtrl, RAlt the right ones
  hold KEY[+KEY...] Ns      hold keys (direct keys only) for round(N / simdt)
                            frames
  type TEXT                 confirm the open input box with the rest of the line
  cancel                    close the open input box without a call
  grapple-points on|off     the host's display of attachment points
  camera cockpit|external   camera mode
  aperture DEG              half the field of view, degrees (0 < DEG < 90)
  hudsize W H               HUD size in pixels (default 1024 768)
  create NAME CLASS         a vessel at the focus vessel's status
  delete NAME               delete a vessel
  place NAME x y z [in OTHER]
                            put a free vessel's origin at a point (global,
                            or in OTHER's frame)
  align NAME child|parent J at OTHER x y z
                            move a free vessel so that its point J lies at
                            (x, y, z) in OTHER's frame
  orient NAME a b c         attitude, the angles of SetGlobalOrientation (deg)
  velocity NAME x y z       global velocity (m/s)
  spin NAME x y z           angular velocity (deg/s, vessel frame)
  attach PARENT I CHILD J   hang CHILD by its point to a parent J on
                            PARENT's point for children I
  detach CHILD              let CHILD go
  plugin FILE.dll [EXPORT ...]
                            a stand-in module "loaded in the process"
  save FILE                 save the scenario
  dump FILE                 write a dump (JSON)
  hud                       print the focus vessel's HUD: "(x, y) #RRGGBB text"
  hud FILE.svg              draw the HUD as an SVG picture

A bad line stops the run: an unknown command or key, wrong arguments, an
unknown vessel, a refused attach, place/align/orient/velocity/spin on an
attached vessel, focus on a vessel that takes no focus, type or cancel with
no input box open.

Keys (without regard to case): A-Z, 0-9, F1-F12, NumPad0-NumPad9,
NumPadDivide, NumPadMultiply, NumPadMinus, NumPadPlus, NumPadDecimal,
NumPadEnter, Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert,
Delete, Space, Enter, Escape, Tab, Back, Minus, Equals, LBracket, RBracket,
Semicolon, Apostrophe, Grave, Backslash, Comma, Period, Slash, CapsLock,
NumLock, ScrollLock, LShift, RShift, LCtrl, RCtrl, LAlt, RAlt (Shift, Ctrl,
Alt name the left ones).

Dump (JSON, SI units, angles in radians, colours [r, g, b] except the HUD's
0xBBGGRR integers): time, focus, camera, grapple_points, input_box,
annotations, log, plugins, hud, bodies, vessels (see docs/quelt-sim.md).

Exit codes: 0 done; 1 a bad scenario, configuration or script line
("FILE:LINE: message" on standard error) or a file that cannot be written;
2 bad arguments (a --log that cannot be written and stand-ins beyond 128
exports in all included).
)";

}  // namespace host
