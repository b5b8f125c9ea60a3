// Moving parts: a position 0..1 (the animation state) and a motion state.
// Keys and scans start a motion and never reverse one under way; the step
// moves the position at a fixed rate and ends the motion at an end. A table
// of rows, one per moving part, is walked by one loop.
#pragma once

#include <span>

#include "host_api.h"

namespace kit {

// Motion state of a moving part (the *_status fields).
enum Motion : int { kAtZero = 0, kOpening = 1, kAtOne = 2, kClosing = 3 };

// Starts a motion from rest: 0 becomes 1, 2 becomes 3. A part under way, or
// a state of any other value read from a scenario, is left alone. True when
// a motion was started.
bool startMotion(int& status);

// A flag toggle: 0 becomes 1 and 1 becomes 0; any other value is left alone.
void toggle(int& flag);

// Where a motion stops at its upper end. A stop that only holds while the
// part moves leaves a position read above it alone at rest.
struct UpperStop {
    double at = 1.0;
    bool holds = true;
};

// The motion rule, for a state above 0: state 1 adds rate × dt, state 3
// subtracts it; past the upper stop the position is set on it (state 1
// becomes 2), below 0 it is set to 0 (state 3 becomes 0). A position that
// lands exactly on an end ends its motion on the next step. True when the
// part is under way or was (the animation is then to be set).
bool advanceMotion(int& status, double& pos, double rate, double dt, UpperStop stop = {});

// The full-turn rule: a value above 1 loses its whole part, a value below 0
// becomes value + 1 - trunc(value).
void wrapTurn(double& value);

// One moving part of vessel class V. The hooks are for the few parts with a
// special rule; a row without them follows the plain motion rule.
template <typename V>
struct MotionRow {
    int V::*status;
    double V::*proc;
    double rate;  // position units per second of simulated time
    UINT V::*anim;
    void (*before)(V&, int& status) = nullptr;          // may change the state before the move
    UpperStop (*stop)(const V&, int status) = nullptr;  // the upper stop, when not 1
    UINT (*animation)(const V&) = nullptr;              // the animation set, when not `anim`
};

// Moves every row over the step, in table order, and sets each moving
// part's animation to its new position.
template <typename V>
void advanceMotions(V& v, std::span<const MotionRow<V>> rows, double dt) {
    for (const MotionRow<V>& row : rows) {
        int& status = v.*row.status;
        if (row.before) row.before(v, status);
        const UpperStop stop = row.stop ? row.stop(v, status) : UpperStop{};
        if (!advanceMotion(status, v.*row.proc, row.rate, dt, stop)) continue;
        v.SetAnimation(row.animation ? row.animation(v) : v.*row.anim, v.*row.proc);
    }
}

}  // namespace kit
