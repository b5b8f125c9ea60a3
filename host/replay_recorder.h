// The recording behind a replay page: the run sampled at a fixed rate of
// simulated time (the first frame at or past each multiple of the
// interval). A sample holds every vessel's pose, what it hangs on and which
// of its beacons and lights are on, the focus vessel and its HUD.
// What a vessel is (class, size, attachment points, where its beacons and
// lights sit) is kept once a vessel. A frame in which a vessel was made,
// deleted, hung on or let go is sampled too, so that every such event has a
// sample showing its outcome.
//
// The recording stays small whatever the run's length: when it holds
// kMaxSamples samples, every other one is dropped and the rate halves
// (event samples are kept).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace host {

class Sim;

class ReplayRecorder {
public:
    static constexpr double kInterval = 0.25;  // simulated seconds between samples, at first
    static constexpr size_t kMaxSamples = 4000;

    explicit ReplayRecorder(Sim& sim, size_t max_samples = kMaxSamples) : sim_(sim), max_samples_(max_samples) {}

    // After every frame (Sim::onFrame): a sample when one is due.
    void frame();
    // A sample now (the start and the end of a run).
    void sample();

    double interval() const { return interval_; }
    size_t sampleCount() const { return samples_.size(); }

    // The recording with the run's event log, as the replay page reads it:
    //   interval   the rate the samples were kept at, s
    //   vessels    {NAME: {class, size, points: [[id, x,y,z, dx,dy,dz, to_parent]],
    //               beacons: [[x,y,z, r,g,b, size]], lights: [[x,y,z, kind]]}}
    //   huds       the HUD texts drawn: [{width, height, lines: [[x, y, colour, text]]}]
    //   samples    [{t, frame, focus, hud (index or null),
    //                v: [[name, x,y,z, qw,qx,qy,qz, parent, beacons on, lights on]]}]
    //              (global frame, metres; the quaternion turns vessel frame
    //              to global; "on" as a text of 0 and 1 a beacon or light)
    //   events     the event log (host/events.h)
    nlohmann::ordered_json recording() const;

private:
    struct Sample {
        double t;
        long frame;
        bool event;  // taken for an event: never dropped
        nlohmann::ordered_json focus;
        int hud;  // index into huds_, -1 for none
        nlohmann::ordered_json vessels;
    };
    void take(bool event);
    void thin();

    Sim& sim_;
    size_t max_samples_;
    double interval_ = kInterval;
    double next_ = 0;         // simulated time the next sample is due
    size_t events_seen_ = 0;  // events looked at so far
    std::vector<Sample> samples_;
    std::vector<nlohmann::ordered_json> huds_;  // distinct in a row: a HUD unchanged is not kept again
    std::map<std::string, nlohmann::ordered_json> vessels_;
};

}  // namespace host
