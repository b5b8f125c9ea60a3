// The on-screen notes ("RELEASED", "SECURED"). A note is requested by
// setting its state to 1; the next step shows it, and it goes once more than
// 2 s of real time have passed, whatever the time acceleration. A request
// made while the note still shows replaces it: the old annotation goes and
// the time starts again, so no annotation is ever left behind.
#pragma once

#include "host_api.h"

namespace kit {

enum NoteState : int { kNoNote = 0, kNoteRequested = 1, kNoteShowing = 2, kNoteDone = 3 };

// One step of a note: its state, the real time it has shown and its handle
// are the vessel's own fields.
void showNote(int& state, double& time, NOTEHANDLE& note, const char* text);

}  // namespace kit
