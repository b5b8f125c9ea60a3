// The host as a program drives it: one simulation run with its runnable
// tree, scenario, clock, keyboard, camera and vessels. Tests and quelt-sim
// use this facade; the vessel modules see only the frame's host interface.
//
// Exactly one Sim exists at a time in a process: the host interface the
// modules call answers from it. Module libraries are loaded once per Sim and
// unloaded when it is destroyed, after every vessel's ovcExit.
//
// Bad scenario or configuration lines throw host::Error naming file and
// line; refused operations (unknown vessel, refused attach, ...) throw
// host::Error with an empty file and line 0.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "error.h"
#include "events.h"
#include "host_api.h"

namespace host {

class World;

// How often Date2Int ran in this process (GetModuleVersion converts once).
long date2IntCalls();

enum class CameraMode { Cockpit = 0, External = 1 };

class Sim {
public:
    // root: the runnable tree (Modules/, Config/, Scenarios/). The log file
    // is truncated at the start. The Sim starts empty (no vessels, MJD 51544.5).
    explicit Sim(std::filesystem::path root, std::filesystem::path log = "quelt-sim.log");
    ~Sim();
    Sim(const Sim&) = delete;
    Sim& operator=(const Sim&) = delete;

    // --- scenario
    // Reads a scenario: environment, vessels (with their modules), attachments,
    // post-creations, focus. Once per Sim, before any frame.
    void loadScenario(const std::filesystem::path& file);
    // The same from text; `name` stands for the file name in errors.
    void loadScenarioText(std::string_view text, const std::string& name = "<scenario>");
    void save(const std::filesystem::path& file);  // written whole or not at all
    std::string saveText();

    // --- time
    void setDt(double sysdt);   // frame length in real seconds, > 0
    void setWarp(double warp);  // time acceleration, > 0
    double dt() const;
    double warp() const;
    double simt() const;
    double mjd() const;
    long frame() const;  // frames run so far
    void runFrames(long n);
    void runSeconds(double s);  // round(s / simdt) frames, at least one
    // Called after every frame (a progress display, say); empty for none.
    void onFrame(std::function<void()> after_frame);
    // Frames that `runSeconds(s)` would run.
    long framesFor(double s) const;

    // --- keyboard and input box
    // A buffered press and release in the next frame, with modifier keys
    // (OAPI_KEY_LSHIFT, OAPI_KEY_RCONTROL, ...) held during it.
    // Key names and codes: key_names.h.
    void key(int code, const std::vector<int>& modifiers = {});
    // Holds keys (direct keys only) while running round(s / simdt) frames.
    void hold(const std::vector<int>& codes, double seconds);
    void holdFrames(const std::vector<int>& codes, long frames);
    bool inputBoxOpen() const;
    void type(const std::string& text);  // Error when no box is open
    void cancel();                       // Error when no box is open

    // --- display
    void setGrapplePoints(bool on);
    void setCamera(CameraMode mode);
    void setApertureDeg(double deg);  // half the field of view; out of (0, 90) ignored
    void setHudSize(int width, int height);
    // The HUD as the dump shows it (null in external mode); draws it now.
    nlohmann::json hud();

    // --- vessels (NAME without regard to case; Error when unknown)
    // A vessel of CLASS at the focus vessel's status; gives the name it got.
    std::string create(const std::string& name, const std::string& classname);
    void deleteVessel(const std::string& name);
    void focus(const std::string& name);  // Error when it takes no focus
    // Free vessels only (Error when attached).
    void place(const std::string& name, const VECTOR3& pos, const std::string& in_other = "");
    // Moves NAME so that its point J (child-side when child_point) lies at
    // pos in OTHER's frame.
    void align(const std::string& name, bool child_point, int j, const std::string& other, const VECTOR3& pos);
    void orient(const std::string& name, const VECTOR3& deg);
    void velocity(const std::string& name, const VECTOR3& vel);
    void spin(const std::string& name, const VECTOR3& deg_per_s);
    // Hangs CHILD by its point to a parent J on PARENT's point for children I.
    void attach(const std::string& parent, int i, const std::string& child, int j);
    void detach(const std::string& child);  // nothing when it hangs on nothing

    // --- platform stand-ins
    // A module "loaded in the process" from now on, with these exports.
    void plugin(const std::string& file, const std::vector<std::string>& exports);
    // Export names looked up in that stand-in so far, in order.
    std::vector<std::string> exportLookups(const std::string& file) const;

    // --- observation
    nlohmann::json dump();  // draws the HUD when in cockpit mode
    // The event log so far, in order (host/events.h lists the kinds).
    const std::vector<Event>& events() const;
    // Writes the log so far and every later event to FILE too, one JSON
    // object a line (its missing folders made).
    void writeEventsTo(const std::filesystem::path& file);
    // The run is over: no more events; Error when the event file could not
    // be written whole.
    void finishEvents();
    std::vector<std::string> logLines() const;
    size_t vesselCount() const;
    std::vector<std::string> vesselNames() const;       // in index order
    OBJHANDLE handle(const std::string& name) const;    // null when absent
    VESSEL* vessel(const std::string& name) const;      // null when absent
    HostVessel* record(const std::string& name) const;  // null when absent (host/vessel_record.h)
    World& world();

private:
    std::unique_ptr<World> world_;
    std::function<void()> after_frame_;
};

}  // namespace host
