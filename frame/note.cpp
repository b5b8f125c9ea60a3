/*
 * Moves one note through its states on each call. A request creates a fresh annotation and resets
 * the clock, showing adds up real time, and done deletes the annotation and clears the handle.
 */
#include "note.h"

namespace kit {

namespace {
constexpr double kNoteSeconds = 2.0;  // of real time
constexpr double kNoteSize = 1.0;
const VECTOR3 kNoteColour = {0.8, 0.7, 0.1};
constexpr double kNoteX1 = 0.468, kNoteY1 = 0.0, kNoteX2 = 0.66, kNoteY2 = 0.05;
}  // namespace

void showNote(int& state, double& time, NOTEHANDLE& note, const char* text) {
    if (state <= kNoNote) return;
    if (state == kNoteRequested) {
        if (note) oapiDelAnnotation(note);
        note = oapiCreateAnnotation(true, kNoteSize, kNoteColour);
        oapiAnnotationSetPos(note, kNoteX1, kNoteY1, kNoteX2, kNoteY2);
        oapiAnnotationSetText(note, text);
        time = 0.0;
        state = kNoteShowing;
    }
    if (state == kNoteShowing) {
        // The checks run in order, so the call that handles a request also counts that step's real
        // time.
        time += oapiGetSysStep();
        if (time > kNoteSeconds) {
            state = kNoteDone;
            time = 0.0;
        }
    }
    if (state == kNoteDone) {
        state = kNoNote;
        if (note) oapiDelAnnotation(note);
        note = nullptr;
    }
}

}  // namespace kit
