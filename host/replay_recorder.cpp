/*
 * Records a run for the replay page. After each frame, frame decides whether to sample, and take
 * stores each open vessel's position, orientation, parent and light states, together with the
 * vessel's layout and the HUD text. Samples fall at multiples of an interval of simulated time,
 * and also whenever an event changes what hangs on what. When the samples reach the cap, thin
 * halves them, keeps the event samples and doubles the interval. recording then puts the interval,
 * layouts, HUDs, samples and the simulation's events into one JSON object.
 */
#include "replay_recorder.h"

#include <cmath>

#include "sim.h"
#include "text_encoding.h"
#include "world.h"

namespace host {
namespace {

using json = nlohmann::ordered_json;

// Millimetres and ten-thousandths are all a picture needs.
double rounded(double x, double scale) { return std::isfinite(x) ? std::round(x * scale) / scale : 0.0; }
double metres(double x) { return rounded(x, 1000); }
double unit(double x) { return rounded(x, 10000); }

void pushVector(json& out, const VECTOR3& v, double (*round)(double)) {
    out.push_back(round(v.x));
    out.push_back(round(v.y));
    out.push_back(round(v.z));
}

// The unit quaternion (w, x, y, z) of a rotation matrix.
void pushQuaternion(json& out, const MATRIX3& R) {
    // The branch follows the largest of the trace and the diagonal entries, which keeps the square
    // root's argument away from zero for a rotation matrix. For the identity, the trace is 3, so s
    // is 0.25, w is 1 and x, y and z are 0.
    const double trace = R.m11 + R.m22 + R.m33;
    double w, x, y, z;
    if (trace > 0) {
        const double s = 0.5 / std::sqrt(trace + 1);
        w = 0.25 / s;
        x = (R.m32 - R.m23) * s;
        y = (R.m13 - R.m31) * s;
        z = (R.m21 - R.m12) * s;
    } else if (R.m11 > R.m22 && R.m11 > R.m33) {
        const double s = 2 * std::sqrt(1 + R.m11 - R.m22 - R.m33);
        w = (R.m32 - R.m23) / s;
        x = 0.25 * s;
        y = (R.m12 + R.m21) / s;
        z = (R.m13 + R.m31) / s;
    } else if (R.m22 > R.m33) {
        const double s = 2 * std::sqrt(1 + R.m22 - R.m11 - R.m33);
        w = (R.m13 - R.m31) / s;
        x = (R.m12 + R.m21) / s;
        y = 0.25 * s;
        z = (R.m23 + R.m32) / s;
    } else {
        const double s = 2 * std::sqrt(1 + R.m33 - R.m11 - R.m22);
        w = (R.m21 - R.m12) / s;
        x = (R.m13 + R.m31) / s;
        y = (R.m23 + R.m32) / s;
        z = 0.25 * s;
    }
    for (double c : {w, x, y, z}) out.push_back(unit(c));
}

// What a vessel is, as far as a picture of it goes.
json layout(const HostVessel& v) {
    json points = json::array();
    // Each row is [id, position in metres, direction, whether it is a parent point], with children
    // listed before parents.
    auto addPoints = [&](const std::vector<std::unique_ptr<HostAttachment>>& list, bool to_parent) {
        for (const auto& p : list) {
            json row = json::array({utf8FromWindows1252(p->id)});
            pushVector(row, p->pos, metres);
            pushVector(row, p->dir, unit);
            row.push_back(to_parent);
            points.push_back(row);
        }
    };
    addPoints(v.children, false);
    addPoints(v.parents, true);
    json beacons = json::array();
    for (const BEACONLIGHTSPEC* b : v.beacons) {
        json row = json::array();
        // A beacon without a position is placed at the origin, and one without a colour is white
        // (1, 1, 1).
        pushVector(row, b->pos ? *b->pos : VECTOR3{0, 0, 0}, metres);
        pushVector(row, b->col ? *b->col : VECTOR3{1, 1, 1}, unit);
        row.push_back(metres(b->size));
        beacons.push_back(row);
    }
    json lights = json::array();
    for (const auto& l : v.lights) {
        json row = json::array();
        pushVector(row, l->pos, metres);
        // Spot lights are told apart by their dynamic type; every other light is written as a
        // point.
        row.push_back(dynamic_cast<const SpotLight*>(l.get()) ? "spot" : "point");
        lights.push_back(row);
    }
    return {{"class", utf8FromWindows1252(v.classname)},
            {"size", metres(v.size)},
            {"points", points},
            {"beacons", beacons},
            {"lights", lights}};
}

json hudText(const World& w, const HudDrawing& d) {
    json lines = json::array();
    for (const HudDrawing::Line& l : d.lines) lines.push_back({l.x, l.y, l.colour, utf8FromWindows1252(l.text)});
    return {{"width", w.hud_width}, {"height", w.hud_height}, {"lines", lines}};
}

// Only these four event kinds force a sample; any other event waits for the next interval.
bool changesWhatHangsOnWhat(const Event& e) {
    const std::string kind = e.value("event", "");
    return kind == "created" || kind == "deleted" || kind == "attached" || kind == "detached";
}

}  // namespace

void ReplayRecorder::frame() {
    bool event = false;
    const std::vector<Event>& events = sim_.events();
    // events_seen_ carries over between frames, so each event is examined once, and the loop
    // consumes all new events even after one matches.
    for (; events_seen_ < events.size(); ++events_seen_) event = event || changesWhatHangsOnWhat(events[events_seen_]);
    // The 1e-9 lets a time that reaches next_ only up to rounding error still count as due.
    if (event || sim_.simt() + 1e-9 >= next_) take(event);
}

void ReplayRecorder::sample() {
    // Marking all events so far as seen keeps the next frame from sampling again for them, and
    // flagging this sample as an event makes thinning keep it.
    events_seen_ = sim_.events().size();
    take(true);
}

void ReplayRecorder::take(bool event) {
    World& w = sim_.world();
    Sample s{w.clock.simt, w.clock.frame, event, nullptr, -1, json::array()};
    for (const auto& vp : w.vessels) {
        const HostVessel& v = *vp;
        // Closing vessels are left out of the sample and keep their last layout.
        if (v.closing) continue;
        const std::string name = utf8FromWindows1252(v.name);
        // The layout is overwritten at every sample, so each vessel ends up with the one from its
        // latest sample.
        vessels_[name] = layout(v);
        json row = json::array({name});
        pushVector(row, v.pos, metres);
        pushQuaternion(row, v.R);
        const HostVessel* parent = v.parent();
        row.push_back(parent ? json(utf8FromWindows1252(parent->name)) : json(nullptr));
        std::string on;
        // There is one character per beacon, in list order, '1' on and '0' off: for example "101".
        for (const BEACONLIGHTSPEC* b : v.beacons) on += b->active ? '1' : '0';
        row.push_back(on);
        on.clear();
        for (const auto& l : v.lights) on += l->active ? '1' : '0';
        row.push_back(on);
        s.vessels.push_back(row);
    }
    if (const HostVessel* f = w.focus()) s.focus = utf8FromWindows1252(f->name);
    if (const std::optional<HudDrawing> d = w.drawHud()) {
        json hud = hudText(w, *d);
        // A HUD equal to the last one stored is not stored again, so consecutive samples share its
        // index.
        if (huds_.empty() || huds_.back() != hud) huds_.push_back(std::move(hud));
        s.hud = static_cast<int>(huds_.size()) - 1;
    }
    // Two samples in one frame, such as an event and a due time, become the later one, which keeps
    // the event flag if either sample had it.
    if (!samples_.empty() && samples_.back().frame == s.frame) {
        s.event = s.event || samples_.back().event;
        samples_.pop_back();
    }
    samples_.push_back(std::move(s));
    if (samples_.size() >= max_samples_) thin();
    // The next multiple of the interval: frames longer than it are each sampled.
    next_ = (std::floor(w.clock.simt / interval_ + 1e-9) + 1) * interval_;
}

void ReplayRecorder::thin() {
    std::vector<Sample> kept;
    bool keep = true;
    for (Sample& s : samples_) {
        // Every other sample is kept starting with the first, and every event sample is kept too:
        // samples 0 to 5 with an event at 3 keep 0, 2, 3 and 4.
        if (keep || s.event) kept.push_back(std::move(s));
        keep = !keep;
    }
    // Only event samples left: the rate stays, the recording grows with
    // the events alone.
    if (kept.size() < samples_.size()) interval_ *= 2;
    samples_ = std::move(kept);
}

nlohmann::ordered_json ReplayRecorder::recording() const {
    // Only the HUD texts some kept sample shows, in order.
    json huds = json::array();
    // The map takes a stored HUD index to its position in the output list, so a HUD that only
    // dropped samples showed is left out and the rest are renumbered from 0.
    std::map<int, int> index;
    json samples = json::array();
    for (const Sample& s : samples_) {
        json hud = nullptr;
        if (s.hud >= 0) {
            auto [it, added] = index.try_emplace(s.hud, static_cast<int>(huds.size()));
            if (added) huds.push_back(huds_[static_cast<size_t>(s.hud)]);
            hud = it->second;
        }
        samples.push_back(
            {{"t", rounded(s.t, 1000)}, {"frame", s.frame}, {"focus", s.focus}, {"hud", hud}, {"v", s.vessels}});
    }
    json vessels = json::object();
    // vessels_ keeps every vessel ever sampled, even when thinning has removed all of its samples.
    for (const auto& [name, v] : vessels_) vessels[name] = v;
    return {
        {"interval", interval_}, {"vessels", vessels}, {"huds", huds}, {"samples", samples}, {"events", sim_.events()}};
}

}  // namespace host
