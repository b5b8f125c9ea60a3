/*
 * Holds the simulated world: three bodies, the vessels, the loaded module libraries and the log.
 * The constructor makes itself World::current and places the bodies for the clock's date. Vessels
 * are owned by the vessels list and found by handle through by_id_, which addVessel and
 * removeVessel keep in step. Bodies and vessels have integer ids from newId, cast to OBJHANDLE, so
 * every lookup compares numbers. The destructor lets every vessel exit before libraries are
 * unloaded.
 */
#include "world.h"

#include <algorithm>

#include "ephemeris.h"
#include "module_library.h"
#include "system_loader.h"
#include "text_encoding.h"

namespace host {

World* World::current = nullptr;

namespace {
// Radii for oapiGetSize, metres.
constexpr double kSunRadius = 6.957e8;
constexpr double kEarthRadius = 6.371e6;
constexpr double kMoonRadius = 1.7374e6;
// Handle values: far from zero, so that they read like addresses, and
// spaced like them; counted for the whole process, so never reused.
constexpr std::uintptr_t kFirstId = 0x10000;
constexpr std::uintptr_t kIdStep = 0x10;
}  // namespace

std::uintptr_t World::newId() {
    // The counter is static, shared by every World in the process: from 0x10000 in steps of 0x10
    // the ids run 0x10000, 0x10010, 0x10020.
    static std::uintptr_t next = kFirstId;
    const std::uintptr_t id = next;
    next += kIdStep;
    return id;
}

World::World(std::filesystem::path root, const std::filesystem::path& log)
    : root_(std::move(root)), log_file_(log, std::ios::trunc | std::ios::binary) {
    // A log that cannot be written is refused, not a run that writes nothing.
    if (!log_file_) throw Error("cannot write the log " + log.string());
    // A world whose log cannot be opened never becomes current.
    current = this;
    // Each body starts at the origin; updateBodies then places the named ones.
    bodies.push_back({newId(), "Sun", {0, 0, 0}, {0, 0, 0}, kSunRadius});
    bodies.push_back({newId(), "Earth", {0, 0, 0}, {0, 0, 0}, kEarthRadius});
    bodies.push_back({newId(), "Moon", {0, 0, 0}, {0, 0, 0}, kMoonRadius});
    updateBodies();
}

World::~World() {
    events.stop();  // what modules do while they are cleaned up is not part of the run
    // By index: a module's clean-up may still create vessels, and they exit too.
    for (size_t i = 0; i < vessels.size(); ++i) {
        HostVessel& v = *vessels[i];
        // Marked closing before its module's exit runs, and iface is cleared first, so the record
        // never points at a vessel object that is being destroyed.
        v.closing = true;
        CallbackScope scope(*this, v);
        VESSEL* iface = v.iface;
        v.iface = nullptr;
        if (v.host_owned)
            delete iface;
        else if (v.library)
            v.library->ovcExit(iface);
    }
    // Vessels go before any library is unloaded, since their exits run library code.
    vessels.clear();
    by_id_.clear();
    for (auto& lib : libraries) unloadLibrary(*lib);
    libraries.clear();
    if (current == this) current = nullptr;
}

// ------------------------------------------------------------------ objects

HostVessel* World::vessel(std::uintptr_t id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}

HostVessel* World::vessel(OBJHANDLE h) const { return vessel(reinterpret_cast<std::uintptr_t>(h)); }

// The first case-insensitive match wins.
HostVessel* World::vesselByName(const std::string& name) const {
    for (const auto& v : vessels)
        if (equalNoCase(v->name, name)) return v.get();
    return nullptr;
}

Body* World::body(OBJHANDLE h) {
    for (Body& b : bodies)
        if (b.id == reinterpret_cast<std::uintptr_t>(h)) return &b;
    return nullptr;
}

Body* World::bodyByName(const std::string& name) {
    for (Body& b : bodies)
        if (equalNoCase(b.name, name)) return &b;
    return nullptr;
}

// Bodies are searched before vessels, so a vessel cannot take a body's name; freeName keeps new
// vessel names off both.
OBJHANDLE World::objectByName(const std::string& name) const {
    for (const Body& b : bodies)
        if (equalNoCase(b.name, name)) return reinterpret_cast<OBJHANDLE>(b.id);
    if (const HostVessel* v = vesselByName(name)) return v->handle();
    return nullptr;
}

bool World::nameTaken(const std::string& name) const { return objectByName(name) != nullptr; }

// Tries NAME, then NAME_2, NAME_3 and so on, case-insensitively: with "Ship" and "Ship_2" taken it
// returns and logs "Ship_3".
std::string World::freeName(const std::string& requested) {
    if (!nameTaken(requested)) return requested;
    for (int k = 2;; ++k) {
        std::string candidate = requested + "_" + std::to_string(k);
        if (nameTaken(candidate)) continue;
        log("Vessel name " + requested + " is taken; the vessel is named " + candidate);
        return candidate;
    }
}

int World::indexOf(const HostVessel* v) const {
    for (size_t i = 0; i < vessels.size(); ++i)
        if (vessels[i].get() == v) return static_cast<int>(i);
    return -1;
}

// An unknown or null handle gives the origin, not an error.
VECTOR3 World::objectPos(OBJHANDLE h) const {
    if (const HostVessel* v = vessel(h)) return v->pos;
    for (const Body& b : bodies)
        if (b.id == reinterpret_cast<std::uintptr_t>(h)) return b.pos;
    return {0, 0, 0};
}

VECTOR3 World::objectVel(OBJHANDLE h) const {
    // velocityOf, so a hanging vessel reports its root's motion.
    if (const HostVessel* v = vessel(h)) return velocityOf(*v);
    for (const Body& b : bodies)
        if (b.id == reinterpret_cast<std::uintptr_t>(h)) return b.vel;
    return {0, 0, 0};
}

// Fixed bodies keep their position and get zero velocity; the others take the ephemeris values at
// clock.mjd, chosen by name; a body with any other name is left unchanged.
void World::updateBodies() {
    const BodyPositions p = bodyPositions(clock.mjd);
    const BodyPositions v = bodyVelocities(clock.mjd);
    for (Body& b : bodies) {
        if (b.fixed) {
            b.vel = {0, 0, 0};
        } else if (b.name == "Sun") {
            b.pos = p.sun, b.vel = v.sun;
        } else if (b.name == "Earth") {
            b.pos = p.earth, b.vel = v.earth;
        } else if (b.name == "Moon") {
            b.pos = p.moon, b.vel = v.moon;
        }
    }
}

HostVessel& World::addVessel(std::unique_ptr<HostVessel> v) {
    HostVessel& ref = *v;
    // The map takes the raw pointer before ownership moves into the list.
    by_id_[v->id] = v.get();
    vessels.push_back(std::move(v));
    return ref;
}

void World::removeVessel(HostVessel& v) {
    by_id_.erase(v.id);
    vessels.erase(std::remove_if(vessels.begin(), vessels.end(), [&](const auto& p) { return p.get() == &v; }),
                  vessels.end());
}

// ---------------------------------------------------------------------- log

void World::log(const std::string& line) {
    log_lines.push_back(line);
    // Flushed after each line, so the file holds everything logged so far even if the process ends
    // abruptly.
    if (log_file_) log_file_ << line << '\n' << std::flush;
}

// --------------------------------------------------------------- libraries

ModuleLibrary* World::library(const std::string& name) {
    // Each name is loaded once; later requests get the same library, loaded from root/Modules/NAME
    // plus the platform's suffix.
    for (auto& lib : libraries)
        if (lib->name == name) return lib.get();
    const std::filesystem::path path = root_ / "Modules" / (name + loader::kLibrarySuffix);
    libraries.push_back(loadLibrary(name, path.string()));
    return libraries.back().get();
}

bool World::isLibraryHandle(void* h) const {
    // True for a library's own handle or init handle, or any handle in init_handles.
    for (const auto& lib : libraries)
        if (lib->dl == h || lib->init_handle == h) return true;
    for (HINSTANCE i : init_handles)
        if (i == h) return true;
    return false;
}

}  // namespace host
