/*
 * Turns the world into one JSON snapshot. dumpWorld writes the clock, focus, camera, input box,
 * annotations, log, plugins, bodies and each vessel, and builds each part with the small
 * converters above it. Vessel entries come from vessel(), which nests attachment points, beacons
 * and lights in index order. dumpHud is called from dumpWorld, and it draws the HUD through the
 * focus vessel's module, so a dump runs a module callback whenever the camera is in cockpit mode.
 */
#include "dump.h"

#include "rotation.h"
#include "text_encoding.h"
#include "world.h"

namespace host {
namespace {

using nlohmann::json;

json vec(const VECTOR3& v) { return json::array({v.x, v.y, v.z}); }
// Names and texts from modules go through utf8FromWindows1252 before they enter the JSON.
json text(const std::string& s) { return utf8FromWindows1252(s); }
json colour(const COLOUR4& c) { return json::array({c.r, c.g, c.b}); }

// Vessels are searched before bodies. An id that matches neither, such as a camera without a
// target, gives JSON null.
json objectName(const World& w, std::uintptr_t id) {
    if (const HostVessel* v = w.vessel(id)) return text(v->name);
    for (const Body& b : w.bodies)
        if (b.id == id) return text(b.name);
    return nullptr;
}

json points(const std::vector<std::unique_ptr<HostAttachment>>& list) {
    json out = json::array();
    for (size_t i = 0; i < list.size(); ++i) {
        const HostAttachment& p = *list[i];
        // The index is the point's position in its list. attached names the vessel owning the
        // other end, or is null when the point is free.
        out.push_back({{"index", i},
                       {"id", text(p.id)},
                       {"pos", vec(p.pos)},
                       {"dir", vec(p.dir)},
                       {"rot", vec(p.rot)},
                       {"loose", p.loose},
                       {"attached", p.other ? text(p.other->owner->name) : json(nullptr)}});
    }
    return out;
}

json beacons(const HostVessel& v) {
    // Read through the module's pointers now, so a change made in place shows.
    json out = json::array();
    for (size_t i = 0; i < v.beacons.size(); ++i) {
        // The pos and col pointers may be null, and each then gives JSON null instead of a vector.
        const BEACONLIGHTSPEC& b = *v.beacons[i];
        out.push_back({{"index", i},
                       {"shape", b.shape},
                       {"pos", b.pos ? vec(*b.pos) : json(nullptr)},
                       {"colour", b.col ? vec(*b.col) : json(nullptr)},
                       {"size", b.size},
                       {"falloff", b.falloff},
                       {"period", b.period},
                       {"duration", b.duration},
                       {"tofs", b.tofs},
                       {"active", b.active}});
    }
    return out;
}

json lights(const HostVessel& v) {
    json out = json::array();
    for (size_t i = 0; i < v.lights.size(); ++i) {
        const LightEmitter& l = *v.lights[i];
        const auto* point = dynamic_cast<const PointLight*>(&l);
        const auto* spot = dynamic_cast<const SpotLight*>(&l);
        out.push_back({{"index", i},
                       {"kind", spot    ? "spot"
                                : point ? "point"
                                        : "other"},
                       {"pos", vec(l.pos)},
                       {"dir", vec(l.dir)},
                       {"range", point ? point->range : 0.0},
                       {"attenuation",
                        point ? json::array({point->att[0], point->att[1], point->att[2]}) : json::array({0, 0, 0})},
                       {"umbra", spot ? spot->umbra : 0.0},
                       {"penumbra", spot ? spot->penumbra : 0.0},
                       {"intensity", l.intensity},
                       {"active", l.active},
                       {"diffuse", colour(l.diffuse)}});
    }
    return out;
}

json vessel(const World& w, const HostVessel& v, int index) {
    json meshes = json::array();
    for (size_t i = 0; i < v.meshes.size(); ++i)
        meshes.push_back({{"index", i}, {"name", text(v.meshes[i].name)}, {"visibility", v.meshes[i].visibility}});
    json docks = json::array();
    for (size_t i = 0; i < v.docks.size(); ++i)
        docks.push_back({{"index", i},
                         {"pos", vec(v.docks[i]->pos)},
                         {"dir", vec(v.docks[i]->dir)},
                         {"rot", vec(v.docks[i]->rot)}});
    json animations = json::array();
    // Animation ids are the indices 0 to count()-1, and each state is read at dump time.
    for (size_t i = 0; i < v.animations.count(); ++i)
        animations.push_back({{"id", i}, {"state", v.animations.state(static_cast<UINT>(i))}});
    json groups = json::array();
    for (const AnimationSet::GroupPose& g : v.animations.groups()) {
        json rows = json::array();
        // Each group transform is written as its rows of four numbers.
        for (const auto& row : g.transform.m) rows.push_back(json::array({row[0], row[1], row[2], row[3]}));
        groups.push_back({{"mesh", g.mesh}, {"group", g.group}, {"transform", rows}});
    }
    json touchdown = json::array();
    for (const VECTOR3& t : v.touchdown) touchdown.push_back(vec(t));
    const MATRIX3& R = v.R;
    return {{"index", index},
            {"name", text(v.name)},
            {"class", text(v.classname)},
            {"module", v.module.empty() ? json(nullptr) : json(v.module)},
            {"pos", vec(v.pos)},
            {"rot", json::array({json::array({R.m11, R.m12, R.m13}), json::array({R.m21, R.m22, R.m23}),
                                 json::array({R.m31, R.m32, R.m33})})},
            {"vel", vec(w.velocityOf(v))},
            {"angvel", vec(w.angularVelocityOf(v))},
            {"size", v.size},
            {"mass", v.mass},
            {"focus_enabled", v.focus_enabled},
            {"meshes", meshes},
            {"children", points(v.children)},
            {"parents", points(v.parents)},
            {"docks", docks},
            {"animations", animations},
            {"groups", groups},
            {"beacons", beacons(v)},
            {"lights", lights(v)},
            {"cockpit",
             {{"offset", vec(v.cockpit.offset)},
              {"direction", vec(v.cockpit.direction)},
              {"tilt", v.cockpit.tilt},
              {"rotation_range", json::array({v.cockpit.rotation_range[0], v.cockpit.rotation_range[1],
                                              v.cockpit.rotation_range[2], v.cockpit.rotation_range[3]})}}},
            {"touchdown", touchdown},
            {"pmi", vec(v.pmi)},
            {"cross_sections", vec(v.cross_sections)},
            {"cw", json::array({v.cw[0], v.cw[1], v.cw[2], v.cw[3]})},
            {"rot_drag", vec(v.rot_drag)},
            {"visibility_limit", json::array({v.visibility_limit[0], v.visibility_limit[1]})}};
}

}  // namespace

json dumpHud(World& w) {
    const std::optional<HudDrawing> d = w.drawHud();
    // Null when drawHud declines: external camera, no focus vessel, or no v3 interface.
    if (!d) return nullptr;
    json lines = json::array();
    for (const HudDrawing::Line& l : d->lines)
        lines.push_back({{"x", l.x}, {"y", l.y}, {"colour", l.colour}, {"text", text(l.text)}});
    // default_hud comes from the drawing, while the display flags come from the world.
    return {{"width", w.hud_width},         {"height", w.hud_height},       {"default_hud", d->default_hud},
            {"nav_display", w.nav_display}, {"rcs_display", w.rcs_display}, {"lines", lines}};
}

json dumpWorld(World& w) {
    json out = json::object();
    const Clock& c = w.clock;
    // Holds both the running times and the last step's sizes, so a dump between steps shows the
    // step just taken.
    out["time"] = {{"simt", c.simt},        {"syst", c.syst},        {"mjd", c.mjd},  {"frame", c.frame},
                   {"simdt", c.step_simdt}, {"sysdt", c.step_sysdt}, {"warp", c.warp}};
    const HostVessel* f = w.focus();
    out["focus"] = f ? text(f->name) : json(nullptr);
    out["camera"] = {{"mode", w.camera.mode},
                     {"target", objectName(w, w.camera.target)},
                     {"aperture", w.camera.aperture},
                     {"internal", w.camera.mode == 0}};
    out["grapple_points"] = w.grapple_points;
    if (w.input_box) {
        out["input_box"] = {{"title", text(w.input_box->title)},
                            {"width", w.input_box->width},
                            {"vessel", objectName(w, w.input_box->vessel)}};
    } else {
        out["input_box"] = nullptr;
    }
    json notes = json::array();
    for (const Annotation& a : w.annotations)
        notes.push_back({{"text", text(a.text)},
                         {"pos", json::array({a.pos[0], a.pos[1], a.pos[2], a.pos[3]})},
                         {"size", a.size},
                         {"colour", vec(a.colour)}});
    out["annotations"] = notes;
    json log = json::array();
    for (const std::string& l : w.log_lines) log.push_back(text(l));
    out["log"] = log;
    json plugins = json::array();
    // Each plugin lists its exported names and its call count as recorded.
    for (const auto& s : w.plugins.all()) {
        json exports = json::array();
        for (const std::string& e : s->exports) exports.push_back(text(e));
        plugins.push_back({{"file", text(s->file)}, {"exports", exports}, {"calls", s->calls}});
    }
    out["plugins"] = plugins;
    // Called last among the world fields, and it runs the focus vessel's clbkDrawHUD.
    out["hud"] = dumpHud(w);
    json bodies = json::array();
    for (const Body& b : w.bodies) bodies.push_back({{"name", b.name}, {"pos", vec(b.pos)}});
    out["bodies"] = bodies;
    json vessels = json::array();
    // Each vessel gets its list index, which matches its position in the output array.
    for (size_t i = 0; i < w.vessels.size(); ++i) vessels.push_back(vessel(w, *w.vessels[i], static_cast<int>(i)));
    out["vessels"] = vessels;
    return out;
}

}  // namespace host
