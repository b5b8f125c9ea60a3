/*
 * Implements the Sim facade over one World held through a unique_ptr. Most methods first check
 * their arguments (finite positive clock values, coordinate, speed and rate limits, point indices,
 * vessel names) and throw Error before changing anything. Then they set World fields or call a
 * World method. Several calls (create, deleteVessel, focus, setCamera, hud, dump, saveText) end
 * with settleDeletions after their main work. Frames run only through runFrames, which calls the
 * after-frame callback after each frame.
 */
#include "sim.h"

#include <cmath>

#include "dump.h"
#include "rotation.h"
#include "scenario_file.h"
#include "value_limits.h"
#include "whole_file.h"
#include "world.h"

namespace host {

Sim::Sim(std::filesystem::path root, std::filesystem::path log) {
    // Refuses while World::current is set, checked before the new World is built.
    if (World::current) throw Error("another simulation is running in this process");
    world_ = std::make_unique<World>(std::move(root), log);
}

Sim::~Sim() = default;

World& Sim::world() { return *world_; }

namespace {

HostVessel& named(const World& w, const std::string& name) {
    HostVessel* v = w.vesselByName(name);
    if (!v) throw Error("no such vessel: " + name);
    return *v;
}

// A vessel hanging on a parent is refused here. place, align, orient, velocity and spin all go
// through this check, so only free vessels are moved directly.
HostVessel& free(const World& w, const std::string& name) {
    HostVessel& v = named(w, name);
    if (v.parent()) throw Error(v.name + " hangs on " + v.parent()->name);
    return v;
}

void checkCoordinates(const VECTOR3& pos) {
    if (!within(pos, kLargestCoordinate))
        throw Error("a position must be at most " + limitText(kLargestCoordinate) + " m each way");
}

// dt × warp: the simulated length of a frame.
void checkStep(double sysdt, double warp) {
    // The product is checked, so setDt is tested against the current warp and setWarp against the
    // current dt; a long frame can refuse a warp that a short one would allow.
    if (!within(sysdt * warp, kLargestStep)) throw Error("dt × warp must be at most " + limitText(kLargestStep) + " s");
}

}  // namespace

// ---------------------------------------------------------------- scenario

void Sim::loadScenario(const std::filesystem::path& file) {
    const std::optional<std::string> text = readWholeFile(file);
    if (!text) throw Error(file.string(), 0, "cannot read the scenario");
    loadScenarioText(*text, file.string());
}

void Sim::loadScenarioText(std::string_view text, const std::string& name) {
    // Any existing vessel or any frame already run refuses the load, so a create or a run before
    // loading makes it fail.
    if (!world_->vessels.empty() || world_->clock.frame > 0)
        throw Error(name, 0, "a scenario is loaded once, before anything runs");
    world_->loadScenario(Scenario::parse(text, name));
}

void Sim::save(const std::filesystem::path& file) { writeWholeFile(file, saveText()); }

std::string Sim::saveText() {
    // The text is taken before deletions are settled and is returned as taken.
    std::string text = world_->saveScenario();
    world_->settleDeletions();
    return text;
}

// -------------------------------------------------------------------- time

void Sim::setDt(double sysdt) {
    // !(sysdt > 0) also refuses NaN, whose comparisons are all false; isfinite refuses infinity.
    if (!(sysdt > 0) || !std::isfinite(sysdt)) throw Error("the frame length must be positive");
    checkStep(sysdt, world_->clock.warp);
    world_->clock.sysdt = sysdt;
    // The per-step values follow at once: dt 0.02 at warp 10 gives a simulated step of 0.2 s.
    world_->clock.step_sysdt = sysdt;
    world_->clock.step_simdt = sysdt * world_->clock.warp;
}

void Sim::setWarp(double warp) {
    if (!(warp > 0) || !std::isfinite(warp)) throw Error("the time acceleration must be positive");
    checkStep(world_->clock.sysdt, warp);
    world_->clock.warp = warp;
    world_->clock.step_simdt = world_->clock.sysdt * warp;
}

double Sim::dt() const { return world_->clock.sysdt; }
double Sim::warp() const { return world_->clock.warp; }
double Sim::simt() const { return world_->clock.simt; }
double Sim::mjd() const { return world_->clock.mjd; }
long Sim::frame() const { return world_->clock.frame; }

void Sim::runFrames(long n) {
    // An n of zero or less runs nothing; an exception from a frame or from the callback ends the
    // run there.
    for (long i = 0; i < n; ++i) {
        world_->runFrame();
        if (after_frame_) after_frame_();
    }
}

void Sim::onFrame(std::function<void()> after_frame) { after_frame_ = std::move(after_frame); }

long Sim::framesFor(double s) const {
    // A frame count past any run one could wait for (a tiny step, a huge
    // time) is refused rather than wrapped around.
    constexpr double kMostFrames = 1e12;
    // With dt 0.02 and warp 1, s = 1 gives 50 frames; s = 0.001 rounds 0.05 to 0 and runs 1, as
    // does any negative s. A NaN fails the <= test below and is refused.
    const double frames = std::round(s / (world_->clock.sysdt * world_->clock.warp));
    if (!(frames <= kMostFrames)) throw Error("that is more than " + std::to_string(long(kMostFrames)) + " frames");
    return frames < 1 ? 1 : static_cast<long>(frames);
}

void Sim::runSeconds(double s) { runFrames(framesFor(s)); }

// ------------------------------------------------------ keyboard, input box

void Sim::key(int code, const std::vector<int>& modifiers) { world_->queueKey({code, modifiers}); }

void Sim::hold(const std::vector<int>& codes, double seconds) { holdFrames(codes, framesFor(seconds)); }

// The held set replaces any earlier one for the whole run and is cleared afterwards, on an
// exception too, so keys never stay held past this call.
void Sim::holdFrames(const std::vector<int>& codes, long frames) {
    world_->held_keys = codes;
    try {
        runFrames(frames);
    } catch (...) {
        world_->held_keys.clear();
        throw;
    }
    world_->held_keys.clear();
}

bool Sim::inputBoxOpen() const { return world_->input_box.has_value(); }
void Sim::type(const std::string& text) { world_->typeText(text); }
void Sim::cancel() { world_->cancelBox(); }

// ----------------------------------------------------------------- display

void Sim::setGrapplePoints(bool on) { world_->grapple_points = on; }

void Sim::setCamera(CameraMode mode) {
    World& w = *world_;
    // The camera keeps its current target vessel when one is found, else takes the focus vessel;
    // with neither, only the mode is stored.
    HostVessel* target = w.vessel(w.camera.target);
    if (!target) target = w.focus();
    if (target)
        w.cameraAttach(target->handle(), static_cast<int>(mode));
    else
        w.camera.mode = static_cast<int>(mode);
    w.settleDeletions();
}

void Sim::setApertureDeg(double deg) { oapiCameraSetAperture(deg * RAD); }

void Sim::setHudSize(int width, int height) {
    // Both sides are checked before either is stored, so a bad size changes nothing.
    for (int side : {width, height})
        if (side < 1 || side > kLargestHudSize)
            throw Error("the HUD size must be whole pixels, 1 to " + std::to_string(kLargestHudSize));
    world_->hud_width = width;
    world_->hud_height = height;
}

nlohmann::json Sim::hud() {
    nlohmann::json h = dumpHud(*world_);
    world_->settleDeletions();
    return h;
}

// ----------------------------------------------------------------- vessels

std::string Sim::create(const std::string& name, const std::string& classname) {
    World& w = *world_;
    World::Creation c;
    c.name = name;
    c.classname = classname;
    c.strict = true;
    // The new vessel starts with the focus vessel's reference body, position, velocity,
    // orientation and angular velocity. With no focus, only the body named Earth is set.
    if (const HostVessel* f = w.focus()) {
        VESSELSTATUS s{};
        f->iface->GetStatus(s);
        c.rbody = s.rbody, c.rpos = s.rpos, c.rvel = s.rvel, c.arot = s.arot, c.vrot = s.vrot;
    } else {
        c.rbody = w.objectByName("Earth");
    }
    const std::uintptr_t id = w.createAtRunTime(c).id;
    const HostVessel* v = w.vessel(id);
    // The name is copied before settleDeletions, which may remove the record; if no vessel has the
    // new id, the requested name is given.
    const std::string given = v ? v->name : name;
    w.settleDeletions();
    return given;
}

void Sim::deleteVessel(const std::string& name) {
    // The deletion is settled at once, so it is carried out before this returns.
    world_->requestDelete(&named(*world_, name));
    world_->settleDeletions();
}

void Sim::focus(const std::string& name) {
    HostVessel& v = named(*world_, name);
    if (!world_->setFocus(&v)) throw Error(v.name + " takes no focus");
    world_->settleDeletions();
}

void Sim::place(const std::string& name, const VECTOR3& pos, const std::string& in_other) {
    checkCoordinates(pos);
    HostVessel& v = free(*world_, name);
    if (in_other.empty()) {
        v.pos = pos;
    } else {
        const HostVessel& o = named(*world_, in_other);
        v.pos = o.pos + mul(o.R, pos);
    }
    // placeChildren(v) follows every change to a free vessel's position or rotation in this
    // section.
    world_->placeChildren(v);
}

void Sim::align(const std::string& name, bool child_point, int j, const std::string& other, const VECTOR3& pos) {
    checkCoordinates(pos);
    HostVessel& v = free(*world_, name);
    const HostVessel& o = named(*world_, other);
    const auto& list = child_point ? v.children : v.parents;
    if (j < 0 || static_cast<size_t>(j) >= list.size())
        throw Error(v.name + " has no point " + (child_point ? "for children " : "to a parent ") + std::to_string(j));
    // Point j sits at p = list[j]->pos in v's frame, so its global place is v.pos + v.R·p; setting
    // that equal to o.pos + o.R·pos gives this. It uses v's current rotation, so orient comes
    // before align. Example: o at the origin unrotated, pos (0, 0, 10), p (0, 0, 2), v unrotated:
    // v.pos = (0, 0, 8).
    v.pos = o.pos + mul(o.R, pos) - mul(v.R, list[j]->pos);
    world_->placeChildren(v);
}

void Sim::orient(const std::string& name, const VECTOR3& deg) {
    HostVessel& v = free(*world_, name);
    v.R = orientationFromAngles(deg * RAD);
    world_->placeChildren(v);
}

void Sim::velocity(const std::string& name, const VECTOR3& vel) {
    if (!within(vel, kLargestSpeed))
        throw Error("a velocity must be at most " + limitText(kLargestSpeed) + " m/s each way");
    free(*world_, name).vel = vel;
}

void Sim::spin(const std::string& name, const VECTOR3& deg_per_s) {
    // The limit is checked in rad/s, as the value is stored, and the message converts it back to
    // degrees/s.
    if (!within(deg_per_s * RAD, kLargestRate))
        throw Error("an angular velocity must be at most " + limitText(kLargestRate * DEG) + " degrees/s each way");
    free(*world_, name).angvel = deg_per_s * RAD;
}

void Sim::attach(const std::string& parent, int i, const std::string& child, int j) {
    HostVessel& p = named(*world_, parent);
    HostVessel& c = named(*world_, child);
    // Both indices are checked before World::attach. Whether the child already hangs elsewhere,
    // which free() would refuse, is left to World::attach.
    if (i < 0 || static_cast<size_t>(i) >= p.children.size())
        throw Error(p.name + " has no point for children " + std::to_string(i));
    if (j < 0 || static_cast<size_t>(j) >= c.parents.size())
        throw Error(c.name + " has no point to a parent " + std::to_string(j));
    if (!world_->attach(p, *p.children[i], c, *c.parents[j]))
        throw Error("cannot attach " + c.name + " to " + p.name + " (refused)");
}

void Sim::detach(const std::string& child) { world_->letGo(named(*world_, child)); }

// -------------------------------------------------------- platform stand-ins

void Sim::plugin(const std::string& file, const std::vector<std::string>& exports) {
    world_->plugins.add(file, exports);
}

std::vector<std::string> Sim::exportLookups(const std::string& file) const {
    const StandIn* s = world_->plugins.standIn(world_->plugins.find(file.c_str()));
    // An unknown file gives an empty list, not an error.
    return s ? s->lookups : std::vector<std::string>{};
}

// ------------------------------------------------------------- observation

nlohmann::json Sim::dump() {
    nlohmann::json d = dumpWorld(*world_);
    world_->settleDeletions();
    return d;
}

// The reference points into the World, so it lasts only as long as this Sim.
const std::vector<Event>& Sim::events() const { return world_->events.all(); }
void Sim::writeEventsTo(const std::filesystem::path& file) { world_->events.writeTo(file); }
void Sim::finishEvents() { world_->events.finish(); }

std::vector<std::string> Sim::logLines() const { return world_->log_lines; }
size_t Sim::vesselCount() const { return world_->vessels.size(); }

std::vector<std::string> Sim::vesselNames() const {
    std::vector<std::string> names;
    for (const auto& v : world_->vessels) names.push_back(v->name);
    return names;
}

// Looks up any object by name, not only vessels; create uses the same lookup for Earth.
OBJHANDLE Sim::handle(const std::string& name) const { return world_->objectByName(name); }

VESSEL* Sim::vessel(const std::string& name) const {
    const HostVessel* v = world_->vesselByName(name);
    return v ? v->iface : nullptr;
}

HostVessel* Sim::record(const std::string& name) const { return world_->vesselByName(name); }

}  // namespace host
