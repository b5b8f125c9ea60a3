// The host's record behind a vessel object: everything the host knows of a
// vessel, from its pose and motion to what its class set-up declared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "animation.h"
#include "host_api.h"

namespace host {
struct ModuleLibrary;
}

// A loaded mesh template: the host reads no mesh file, the name is all.
struct HostMesh {
    std::string name;
};

// A point for children (toparent false) or a point to a parent (true).
struct HostAttachment {
    bool toparent;
    VECTOR3 pos, dir, rot;  // as given; the frame is derived where needed
    std::string id;
    bool loose;
    HostVessel* owner;
    // The point at the other end while something hangs here: on a point for
    // children the child's point to a parent, and the other way round.
    HostAttachment* other = nullptr;
    // Loose points for children: the child's pose relative to this point's
    // frame at the moment it was hung, kept from then on.
    MATRIX3 loose_rot{};
    VECTOR3 loose_ofs{};
};

struct HostDock {
    VECTOR3 pos, dir, rot;
};

struct HostVessel {
    std::uintptr_t id;  // the handle's value; never reused
    std::string name;
    std::string classname;                   // as requested
    std::string module;                      // library name from the configuration, empty for a plain vessel
    host::ModuleLibrary* library = nullptr;  // null for a plain vessel
    VESSEL* iface = nullptr;                 // the vessel object the module (or the host) made
    VESSEL2* v2 = nullptr;                   // the same seen through its callbacks
    VESSEL3* v3 = nullptr;
    bool host_owned = false;  // a plain vessel: the host deletes iface itself

    // Pose and motion. Velocity and angular velocity of a vessel that hangs
    // on a parent are not these but its root's (see attachments).
    VECTOR3 pos{0, 0, 0};                  // global, m
    MATRIX3 R{1, 0, 0, 0, 1, 0, 0, 0, 1};  // vessel frame to global
    VECTOR3 vel{0, 0, 0};                  // global, m/s
    VECTOR3 angvel{0, 0, 0};               // vessel frame, rad/s
    OBJHANDLE rbody = nullptr;             // reference body

    // Physical set-up; only stored and shown.
    double size = 1;
    double mass = 0;
    VECTOR3 pmi{1, 1, 1};
    VECTOR3 cross_sections{1, 1, 1};
    double cw[4] = {0, 0, 0, 0};  // z+, z-, x, y
    VECTOR3 rot_drag{0, 0, 0};
    double visibility_limit[2] = {0, -1};  // vessel, spot
    std::vector<VECTOR3> touchdown;
    bool focus_enabled = true;

    struct Cockpit {
        VECTOR3 offset{0, 0, 0};
        VECTOR3 direction{0, 0, 1};
        double tilt = 0;
        double rotation_range[4] = {0, 0, 0, 0};  // left, right, up, down
    } cockpit;

    struct Mesh {
        std::string name;
        int visibility;  // the raw mode as set
    };
    std::vector<Mesh> meshes;

    // Points in creation order; owned here so that handles stay put.
    std::vector<std::unique_ptr<HostAttachment>> children, parents;
    std::vector<std::unique_ptr<HostDock>> docks;

    host::AnimationSet animations;
    std::vector<BEACONLIGHTSPEC*> beacons;  // the module's records, read when shown
    std::vector<std::unique_ptr<LightEmitter>> lights;

    // Life.
    long created_frame = -1;  // frame during which it was created; no steps then
    bool delete_requested = false;
    bool closing = false;  // its deletion taking effect: callbacks, then ovcExit

    HostVessel* parent() const;            // the vessel it hangs on, or null
    HostAttachment* hangingPoint() const;  // its point to a parent in use, or null
    OBJHANDLE handle() const { return reinterpret_cast<OBJHANDLE>(id); }

    // Lookups that never trust a handle they were not given by this vessel.
    HostAttachment* ownPoint(ATTACHMENTHANDLE h) const;
    HostDock* ownDock(DOCKHANDLE h) const;
};
