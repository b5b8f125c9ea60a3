// Life of a vessel: made from its class configuration and module, given its
// status, post-created; deleted at the end of the frame (or of the call) in
// which its deletion was asked for.
#include <algorithm>

#include "class_config.h"
#include "host_file.h"
#include "module_library.h"
#include "rotation.h"
#include "value_limits.h"
#include "world.h"

namespace host {
namespace {

constexpr int kFlightModel = 1;  // the level handed to ovcInit
constexpr const char* kUnnamed = "Vessel";

std::filesystem::path configPath(const std::filesystem::path& root, std::string classname) {
    std::replace(classname.begin(), classname.end(), '\\', '/');
    return (root / "Config" / (classname + ".cfg")).make_preferred();  // native separators
}

// The configuration and the library of a class; errors throw when strict and
// are logged otherwise (the vessel is then plain).
struct ClassParts {
    std::optional<ConfigFile> cfg;
    ModuleLibrary* library = nullptr;
};

ClassParts classParts(World& w, const World::Creation& c) {
    ClassParts parts;
    try {
        const std::filesystem::path path = configPath(w.root(), c.classname);
        parts.cfg = ConfigFile::load(path);
        if (!parts.cfg) throw Error("no configuration for class " + c.classname + " (" + path.string() + ")");
        if (!parts.cfg->module.empty()) parts.library = w.library(parts.cfg->module);
    } catch (const Error& e) {
        if (c.strict) throw;
        w.log(std::string(e.what()) + "; " + c.name + " is a plain vessel");
        parts = ClassParts{};
    }
    return parts;
}

void applyGeneric(HostVessel& v, const ConfigFile& cfg) {
    if (cfg.size) v.size = *cfg.size;
    if (cfg.mass) v.mass = *cfg.mass;
    if (!cfg.mesh.empty()) v.iface->AddMesh(cfg.mesh.c_str());
    for (const ConfigPoint& p : cfg.points)
        v.iface->CreateAttachment(p.toparent, p.pos, p.dir, p.rot, p.id.c_str(), p.loose);
    for (const ConfigDock& d : cfg.docks) v.iface->CreateDock(d.pos, d.dir, d.rot);
}

}  // namespace

HostVessel& World::createVessel(const Creation& c) {
    const std::string requested = c.name.empty() ? kUnnamed : c.name;
    ClassParts parts = classParts(*this, c);

    auto rec = std::make_unique<HostVessel>();
    rec->id = newId();
    rec->name = freeName(requested);
    rec->classname = c.classname;
    rec->created_frame = in_frame_ ? clock.frame : -1;
    rec->rbody = objectByName("Earth");
    HostVessel& v = addVessel(std::move(rec));
    event("created", {{"vessel", v.name}, {"class", v.classname}});

    if (parts.library) {
        CallbackScope scope(*this, v);
        v.iface = parts.library->ovcInit(v.handle(), kFlightModel);
        if (v.iface) {
            v.library = parts.library;
            v.module = parts.library->name;
        } else {
            log("ovcInit of " + parts.library->name + " made no vessel object; " + v.name + " is a plain vessel");
        }
    }
    if (!v.iface) {
        v.iface = new VESSEL3(v.handle(), kFlightModel);
        v.host_owned = true;
    }
    v.v2 = dynamic_cast<VESSEL2*>(v.iface);
    v.v3 = dynamic_cast<VESSEL3*>(v.iface);

    ConfigFile empty;
    ConfigFile& cfg = parts.cfg ? *parts.cfg : empty;
    applyGeneric(v, cfg);
    if (v.v2) {
        CallbackScope scope(*this, v);
        OpenFile file(cfg);
        v.v2->clbkSetClassCaps(file.handle());
    }
    return v;
}

namespace {
// A module's status beyond the limits (value_limits.h) would make the state
// non-finite: such a part is taken as zero, with a log line.
VECTOR3 checked(World& w, const World::Creation& c, const VECTOR3& value, double limit, const char* what) {
    if (within(value, limit)) return value;
    w.log("The " + std::string(what) + " of " + (c.name.empty() ? kUnnamed : c.name) + " is beyond " +
          limitText(limit) + "; zero is taken");
    return {0, 0, 0};
}
}  // namespace

HostVessel& World::createAtRunTime(const Creation& given) {
    Creation c = given;
    c.rpos = checked(*this, c, c.rpos, kLargestCoordinate, "position");
    c.rvel = checked(*this, c, c.rvel, kLargestSpeed, "velocity");
    c.arot = checked(*this, c, c.arot, kAnyFinite, "orientation");
    c.vrot = checked(*this, c, c.vrot, kLargestRate, "angular velocity");
    HostVessel& v = createVessel(c);
    v.rbody = c.rbody ? c.rbody : v.rbody;
    v.pos = c.rpos + (c.rbody ? objectPos(c.rbody) : VECTOR3{0, 0, 0});
    v.vel = c.rvel + (c.rbody ? objectVel(c.rbody) : VECTOR3{0, 0, 0});
    v.R = orientationFromAngles(c.arot);
    v.angvel = c.vrot;
    placeChildren(v);
    if (v.v2) {
        CallbackScope scope(*this, v);
        v.v2->clbkPostCreation();
    }
    return v;
}

bool World::requestDelete(HostVessel* v) {
    if (!v || v->closing) return false;
    v->delete_requested = true;
    return true;
}

void World::settleDeletions() {
    // Deleting one vessel may ask for more deletions (its ovcExit runs module code).
    while (true) {
        auto it = std::find_if(vessels.begin(), vessels.end(), [](const auto& v) { return v->delete_requested; });
        if (it == vessels.end()) return;
        deleteNow(**it);
    }
}

// Lets the vessel's children go and the vessel go from its parent.
void World::releaseAll(HostVessel& v) {
    for (const auto& p : v.children)
        if (p->other) letGo(*p->other->owner);
    letGo(v);
}

void World::deleteNow(HostVessel& v) {
    v.delete_requested = false;
    v.closing = true;  // from here on AttachChild refuses it, either side
    HostVessel* former_parent = v.parent();
    releaseAll(v);
    if (focus_ == v.id) onFocusLost(v, former_parent);
    if (camera.target == v.id) {
        // The camera looked at it without its having the focus: back to the focus vessel.
        if (HostVessel* f = focus())
            cameraAttach(f->handle(), 2);
        else
            camera.target = 0;
    }
    if (input_box && input_box->vessel == v.id) input_box.reset();
    {
        CallbackScope scope(*this, v);
        if (v.host_owned)
            delete v.iface;
        else
            v.library->ovcExit(v.iface);
        v.iface = nullptr;
    }
    releaseAll(v);  // again, just before it goes: nothing may keep a point of it
    event("deleted", {{"vessel", v.name}});
    removeVessel(v);
}

}  // namespace host
