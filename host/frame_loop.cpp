// One frame: the clock, pre-steps, keys, motion, post-steps, deletions.
#include <cmath>

#include "rotation.h"
#include "world.h"

namespace host {
namespace {

constexpr double kSecondsPerDay = 86400.0;

// Free vessels move: straight on, and turned about their angular velocity
// (vessel frame) by an exact rotation.
void move(HostVessel& v, double simdt) {
    v.pos += v.vel * simdt;
    const double rate = length(v.angvel);
    if (rate > 0) v.R = v.R * axisRotation(v.angvel / rate, rate * simdt);
}

// Vessels present at the start of a step that existed before this frame.
template <typename F>
void eachOldVessel(World& w, long frame, F&& f) {
    std::vector<std::uintptr_t> ids;
    for (const auto& v : w.vessels)
        if (v->created_frame != frame) ids.push_back(v->id);
    for (std::uintptr_t id : ids)
        if (HostVessel* v = w.vessel(id); v && v->v2) f(*v);
}

}  // namespace

void World::runFrame() {
    ContextScope<bool> in_frame(in_frame_, true);
    const long frame = clock.frame;
    clock.step_sysdt = clock.sysdt;
    clock.step_simdt = clock.sysdt * clock.warp;
    clock.simt += clock.step_simdt;
    clock.syst += clock.step_sysdt;
    clock.mjd += clock.step_simdt / kSecondsPerDay;
    updateBodies();

    const double simt = clock.simt, simdt = clock.step_simdt, mjd = clock.mjd;
    eachOldVessel(*this, frame, [&](HostVessel& v) {
        CallbackScope scope(*this, v);
        v.v2->clbkPreStep(simt, simdt, mjd);
    });
    deliverKeys();
    for (const auto& v : vessels)
        if (!v->parent()) move(*v, simdt);
    placeAllAttached();
    eachOldVessel(*this, frame, [&](HostVessel& v) {
        CallbackScope scope(*this, v);
        v.v2->clbkPostStep(simt, simdt, mjd);
    });
    settleDeletions();
    ++clock.frame;
}

}  // namespace host
