/*
 * Steps moving parts: startMotion and toggle change only states at rest, and advanceMotion moves a
 * position and ends its motion at a stop.
 */
#include "motion.h"

#include <cmath>

namespace kit {

bool startMotion(int& status) {
    if (status == kAtZero) {
        status = kOpening;
        return true;
    }
    if (status == kAtOne) {
        status = kClosing;
        return true;
    }
    return false;
}

void toggle(int& flag) {
    if (flag == 0) {
        flag = 1;
    } else if (flag == 1) {
        flag = 0;
    }
}

bool advanceMotion(int& status, double& pos, double rate, double dt, UpperStop stop) {
    // A part resting at its upper end (state 2) gets past this test and returns true on every
    // step.
    if (status <= kAtZero) return false;
    const double d = rate * dt;
    if (status == kOpening) pos += d;
    if (status == kClosing) pos -= d;

    const bool clamp_upper = stop.holds || status < kAtOne;
    if (clamp_upper && pos > stop.at) {
        if (status == kOpening) status = kAtOne;
        pos = stop.at;
    } else if (pos < 0.0) {
        if (status == kClosing) status = kAtZero;
        pos = 0.0;
    }
    return true;
}

void wrapTurn(double& value) {
    if (value > 1.0) {
        value -= std::trunc(value);
    } else if (value < 0.0) {
        // Example: -1.25 has trunc -1, so it becomes -1.25 + 1 + 1 = 0.75.
        value = value + 1.0 - std::trunc(value);
    }
}

}  // namespace kit
