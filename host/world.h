// The world of one run: celestial bodies, vessels in index order, the clock,
// focus and camera, what is on display, the keyboard, the loaded libraries,
// the stand-in modules and the log. The host interface the modules call
// answers from World::current; the Sim facade owns the world.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "error.h"
#include "events.h"
#include "host_file.h"
#include "plugins.h"
#include "vessel_record.h"

namespace host {

struct ModuleLibrary;
struct Scenario;

struct Body {
    std::uintptr_t id;
    std::string name;
    VECTOR3 pos;
    VECTOR3 vel{0, 0, 0};  // m/s; zero while fixed
    double radius;         // m, for oapiGetSize
    bool fixed = false;    // placed by the scenario instead of the model
};

struct Clock {
    double sysdt = 0.02;                          // frame length, real seconds
    double warp = 1;                              // time acceleration
    double step_sysdt = 0.02, step_simdt = 0.02;  // this frame's (or the next one's, between frames)
    double simt = 0, syst = 0;
    double mjd = 51544.5;
    long frame = 0;  // frames run
};

struct Camera {
    int mode = 0;                // 0 cockpit, 1 external
    std::uintptr_t target = 0;   // object id
    double aperture = 20 * RAD;  // half the field of view
    VECTOR3 offset{0, 0, 0};     // taken from the target vessel when attached
    VECTOR3 direction{0, 0, 1};
    double polar = 0, azimuth = 0;  // oapiCameraSetCockpitDir
};

struct Annotation {
    std::uintptr_t id;
    std::string text;
    double pos[4];  // x1, y1, x2, y2 as fractions of the screen
    double size;
    VECTOR3 colour;
};

struct InputBox {
    long serial;  // tells a box opened by the callback itself from the one it answers
    std::string title;
    std::string text;  // initial text
    int width;
    KeyFunc callback;
    void* usrdata;
    std::uintptr_t vessel;  // the vessel whose callback opened it, 0 for none
};

// One drawing of the head-up display.
struct HudDrawing {
    struct Line {
        int x, y;
        DWORD colour;  // 0xBBGGRR
        std::string text;
    };
    bool default_hud = false;
    std::vector<Line> lines;
};

struct KeyPress {
    int code;
    std::vector<int> modifiers;
};

// A scenario's ATTACHED line, restored once every scenario vessel exists.
struct PendingAttachment {
    std::uintptr_t child;
    int parent_point, child_point;
    std::string parent;
    std::string file;
    int line;
};

// A scenario vessel whose block is being read: ParseScenarioLineEx applies
// the host's own lines to it and keeps the first bad one.
struct LoadContext {
    std::uintptr_t vessel;
    const ScenarioBlock* block;  // for the number of the line last handed out
    std::optional<Error> error;
};

// A context of the world (the vessel whose callback runs, the block being
// loaded, the HUD drawing under way) set for the time of a scope and put back
// however the scope is left, a module's exception included.
template <typename T>
class ContextScope {
public:
    ContextScope(T& slot, T value) : slot_(slot), saved_(slot) { slot = value; }
    ~ContextScope() { slot_ = saved_; }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    T& slot_;
    T saved_;
};

class World {
public:
    static World* current;  // the world the host interface answers from

    World(std::filesystem::path root, const std::filesystem::path& log);
    ~World();  // every vessel's ovcExit in index order, then the libraries unload
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // --- objects
    HostVessel* vessel(OBJHANDLE h) const;  // null for null, bodies and deleted vessels
    HostVessel* vessel(std::uintptr_t id) const;
    HostVessel* vesselByName(const std::string& name) const;  // without regard to case
    Body* body(OBJHANDLE h);
    Body* bodyByName(const std::string& name);
    OBJHANDLE objectByName(const std::string& name) const;
    bool nameTaken(const std::string& name) const;
    // The name itself when free, else the first free "_2", "_3", ... with a log line.
    std::string freeName(const std::string& requested);
    int indexOf(const HostVessel* v) const;                // -1 when not present
    VECTOR3 objectPos(OBJHANDLE h) const;                  // zero for an unknown handle
    VECTOR3 objectVel(OBJHANDLE h) const;                  // zero for an unknown handle
    void updateBodies();                                   // from the date, unless fixed
    static std::uintptr_t newId();                         // process-wide, never reused
    HostVessel& addVessel(std::unique_ptr<HostVessel> v);  // takes the next index
    void removeVessel(HostVessel& v);                      // later indices move down

    // --- life of vessels (vessel_life.cpp)
    struct Creation {
        std::string name, classname;
        OBJHANDLE rbody = nullptr;  // null: rpos and rvel are global
        VECTOR3 rpos{0, 0, 0}, rvel{0, 0, 0}, arot{0, 0, 0}, vrot{0, 0, 0};
        // Errors of the configuration or the module throw (scenario, Sim);
        // otherwise the host makes a plain vessel and writes a log line.
        bool strict = false;
    };
    // Steps 1 to 3 of creation: configuration, module, generic items, class caps.
    HostVessel& createVessel(const Creation& c);
    // Run-time creation: status applied, post-creation called.
    HostVessel& createAtRunTime(const Creation& c);
    bool requestDelete(HostVessel* v);
    // Deletions requested so far take effect (the end of a frame, or of a call
    // made outside one).
    void settleDeletions();

    // --- scenarios (scenario_load.cpp)
    // Environment, vessels and their blocks, attachments, post-creations,
    // focus and camera. Throws Error naming the file and line of a bad line.
    void loadScenario(const Scenario& s);
    std::string saveScenario();

    // --- the frame (frame_loop.cpp)
    void runFrame();
    bool inFrame() const { return in_frame_; }

    // --- attachments (attachments.cpp)
    bool attach(HostVessel& parent, HostAttachment& on_parent, HostVessel& child, HostAttachment& on_child);
    // Lets the child go, keeping its pose and its root's motion plus extra (global).
    void letGo(HostVessel& child, const VECTOR3& extra_vel = {0, 0, 0});
    // Puts every vessel hanging below v where its point says, at any depth.
    void placeChildren(HostVessel& v);
    void placeAllAttached();
    // Motion as reported: a hanging vessel reports its root's.
    VECTOR3 velocityOf(const HostVessel& v) const;
    VECTOR3 angularVelocityOf(const HostVessel& v) const;  // vessel frame
    bool isAncestor(const HostVessel& a, const HostVessel& of) const;

    // --- focus, camera, HUD (display.cpp)
    HostVessel* focus() const { return vessel(focus_); }
    bool setFocus(HostVessel* v);  // false when it takes no focus
    void cameraAttach(OBJHANDLE h, int mode);
    // Focus passes to the former parent, else the lowest-index vessel that
    // takes focus, else none; the camera follows.
    void onFocusLost(HostVessel& deleted, HostVessel* former_parent);
    std::optional<HudDrawing> drawHud();  // none in external mode or without focus

    // --- input (input.cpp)
    void deliverKeys();  // step 3 of a frame
    void queueKey(const KeyPress& k) { queued_keys.push_back(k); }
    void typeText(const std::string& text);
    void cancelBox();

    // --- log
    void log(const std::string& line);
    // An event of the event log at the present time (events.h): `fields` an
    // object, texts as the modules' bytes.
    void event(std::string_view kind, const Event& fields);
    // The frame an event now belongs to: the one running, else the last run.
    long eventFrame() const;

    // --- module libraries (module_library.cpp)
    ModuleLibrary* library(const std::string& name);  // loads it once; throws Error
    bool isLibraryHandle(void* h) const;

    // Sets the vessel whose callback runs, so that what it opens is its own;
    // the former one is back however the callback ends.
    class CallbackScope {
    public:
        CallbackScope(World& w, const HostVessel& v) : CallbackScope(w, v.id) {}
        CallbackScope(World& w, std::uintptr_t id) : scope_(w.calling, id) {}

    private:
        ContextScope<std::uintptr_t> scope_;
    };

    // --- state, grouped; the parts of the host read and write these directly
    std::vector<Body> bodies;
    std::vector<std::unique_ptr<HostVessel>> vessels;  // index order
    Clock clock;
    Camera camera;
    bool grapple_points = false;
    int hud_width = 1024, hud_height = 768;
    bool nav_display = true, rcs_display = true;
    HudDrawing* drawing = nullptr;  // the HUD drawing under way
    std::vector<Annotation> annotations;
    std::optional<InputBox> input_box;
    long box_serial = 0;
    std::vector<std::unique_ptr<HostMesh>> meshes;  // loaded mesh templates
    std::vector<KeyPress> queued_keys;              // buffered keys for the next frame
    std::vector<int> held_keys;                     // direct keys held while running
    std::uintptr_t calling = 0;                     // the vessel whose callback runs
    std::vector<std::unique_ptr<ModuleLibrary>> libraries;
    std::vector<HINSTANCE> init_handles;  // handed to InitLib by libraries as they load
    Plugins plugins;
    std::vector<std::string> log_lines;
    EventLog events;
    std::vector<PendingAttachment> pending_attachments;
    LoadContext* loading = nullptr;
    std::vector<void*> open_files;  // FILEHANDLEs given out and still valid
    std::uintptr_t focus_ = 0;

private:
    void deleteNow(HostVessel& v);
    void releaseAll(HostVessel& v);

    std::filesystem::path root_;
    std::ofstream log_file_;
    std::unordered_map<std::uintptr_t, HostVessel*> by_id_;
    bool in_frame_ = false;
};

}  // namespace host
