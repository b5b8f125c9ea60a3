// What the pilot sees: focus and camera, the head-up display, annotations,
// the attachment-point display and mesh templates.
#include <cstring>

#include "world.h"

namespace host {
namespace {

// Used as the first argument of clbkDrawHUD and nowhere else here.
constexpr int kHudMode = 1;                                  // the mode handed to clbkDrawHUD
constexpr DWORD kHudDefaultColour = 0x00FF00;                // 0xBBGGRR: green
constexpr double kDefaultNotePos[4] = {0.1, 0.1, 0.9, 0.3};  // x1, y1, x2, y2
// A 600-high HUD gets a marker size of 600/32.
constexpr int kMarkerDivisor = 32;                           // HUD marker size: the height over this

// A sketchpad that records each text with its position and colour.
class RecordingSketchpad : public oapi::Sketchpad {
public:
    explicit RecordingSketchpad(HudDrawing& d) : d_(d) {}
    // Returns the previous colour. Texts drawn before any call carry the default green.
    DWORD SetTextColor(DWORD col) override {
        const DWORD old = colour_;
        colour_ = col;
        return old;
    }
    bool Text(int x, int y, const char* str, int len) override {
        if (!str || len < 0) return false;
        // The recorded text stops at len bytes or at the first NUL within them, whichever comes
        // first. A negative len records nothing and reports failure.
        d_.lines.push_back({x, y, colour_, std::string(str, strnlen(str, static_cast<size_t>(len)))});
        return true;
    }
    // Lines are accepted but not recorded, so only texts reach the HUD drawing.
    bool Line(int, int, int, int) override { return true; }

private:
    HudDrawing& d_;
    DWORD colour_ = kHudDefaultColour;
};

// A vessel that is closing or marked for deletion cannot take focus, even when focus is enabled
// for it.
bool takesFocus(const HostVessel* v) { return v && v->focus_enabled && !v->closing && !v->delete_requested; }

}  // namespace

// Unlike takesFocus, this checks only focus_enabled. Mode 2 keeps the current camera mode, so a
// cockpit view moves to the new vessel's cockpit.
bool World::setFocus(HostVessel* v) {
    if (!v || !v->focus_enabled) return false;
    focus_ = v->id;
    cameraAttach(v->handle(), 2);
    return true;
}

void World::cameraAttach(OBJHANDLE h, int mode) {
    HostVessel* v = vessel(h);
    const Body* b = body(h);
    if (!v && !b) return;
    // Only 0 and 1 are taken as given. Any other mode keeps the present one, and a body always
    // gets mode 1.
    int next = mode == 0 || mode == 1 ? mode : camera.mode;
    if (!v) next = 1;  // a body has no cockpit
    const std::uintptr_t id = reinterpret_cast<std::uintptr_t>(h);
    // The generic cockpit is loaded only on a real entry into mode 0. For example, in cockpit mode
    // on vessel A, attaching with mode 2 to vessel B enters B's cockpit and loads it, while
    // attaching again to A does not.
    const bool enters_cockpit = next == 0 && (camera.mode != 0 || camera.target != id);
    camera.target = id;
    camera.mode = next;
    if (!v) return;
    // The camera takes the vessel's cockpit offset and direction on every attach to a vessel,
    // whatever the mode.
    camera.offset = v->cockpit.offset;
    camera.direction = v->cockpit.direction;
    if (enters_cockpit && v->v2) {
        CallbackScope scope(*this, *v);
        v->v2->clbkLoadGenericCockpit();
    }
}

void World::onFocusLost(HostVessel& deleted, HostVessel* former_parent) {
    // The former parent is preferred. Otherwise the first vessel in list order that can take focus
    // is chosen.
    HostVessel* next = takesFocus(former_parent) && former_parent != &deleted ? former_parent : nullptr;
    for (size_t i = 0; !next && i < vessels.size(); ++i)
        if (vessels[i].get() != &deleted && takesFocus(vessels[i].get())) next = vessels[i].get();
    // With no candidate, focus is cleared and the camera loses its target but keeps its mode.
    focus_ = next ? next->id : 0;
    if (next)
        cameraAttach(next->handle(), 2);
    else
        camera.target = 0;
}

std::optional<HudDrawing> World::drawHud() {
    HostVessel* f = focus();
    // The HUD exists only in cockpit mode, with a focus vessel that has a v3 interface.
    if (camera.mode != 0 || !f || !f->v3) return std::nullopt;
    HudDrawing d;
    RecordingSketchpad skp(d);
    // The aperture is held in radians and converted to degrees here. At the default 20 degrees and
    // a height of 600, the fifth field is 600/(2*20) = 15.
    const double aperture_deg = camera.aperture / RAD;
    HUDPAINTSPEC hps{hud_width,
                     hud_height,
                     hud_width / 2,
                     hud_height / 2,
                     hud_height / (2 * aperture_deg),
                     hud_height / kMarkerDivisor};
    {
        ContextScope<HudDrawing*> drawing_scope(drawing, &d);
        CallbackScope scope(*this, *f);
        f->v3->clbkDrawHUD(kHudMode, &hps, &skp);
    }
    return d;
}

}  // namespace host

using host::World;

// ------------------------------------------------------------------ camera

double oapiCameraAperture() { return World::current ? World::current->camera.aperture : 20 * RAD; }

void oapiCameraSetAperture(double aperture) {
    // Values outside the open range from 0 to PI/2 are ignored without any notice.
    if (World::current && aperture > 0 && aperture < PI / 2) World::current->camera.aperture = aperture;
}

bool oapiCameraInternal() { return World::current && World::current->camera.mode == 0; }

int oapiCameraMode() { return World::current ? World::current->camera.mode : 0; }

void oapiCameraAttach(OBJHANDLE hObj, int mode) {
    if (World::current) World::current->cameraAttach(hObj, mode);
}

OBJHANDLE oapiCameraTarget() {
    return World::current ? reinterpret_cast<OBJHANDLE>(World::current->camera.target) : nullptr;
}

void oapiCameraSetCockpitDir(double polar, double azimuth, bool) {
    if (!World::current) return;
    World::current->camera.polar = polar;
    World::current->camera.azimuth = azimuth;
}

// ----------------------------------------------------------------- display

void oapiSetDefNavDisplay(int mode) {
    // Any non-zero mode turns the display on.
    if (World::current) World::current->nav_display = mode != 0;
}

void oapiSetDefRCSDisplay(int mode) {
    if (World::current) World::current->rcs_display = mode != 0;
}

bool oapiGetShowGrapplePoints() { return World::current && World::current->grapple_points; }

void oapiSetShowGrapplePoints(bool show) {
    if (World::current) World::current->grapple_points = show;
}

NOTEHANDLE oapiCreateAnnotation(bool, double size, const VECTOR3& col) {
    World* w = World::current;
    if (!w) return nullptr;
    // The handle is the annotation's id, not its address, so a deleted note's handle simply
    // matches nothing in note().
    host::Annotation a{World::newId(), "", {}, size, col};
    std::copy(std::begin(host::kDefaultNotePos), std::end(host::kDefaultNotePos), a.pos);
    w->annotations.push_back(a);
    return reinterpret_cast<NOTEHANDLE>(a.id);
}

namespace {
// Linear search by id. Gives null when there is no world or no annotation has this id.
host::Annotation* note(NOTEHANDLE h) {
    if (!World::current) return nullptr;
    for (auto& a : World::current->annotations)
        if (a.id == reinterpret_cast<std::uintptr_t>(h)) return &a;
    return nullptr;
}
}  // namespace

void oapiAnnotationSetPos(NOTEHANDLE hNote, double x1, double y1, double x2, double y2) {
    if (host::Annotation* a = note(hNote)) {
        a->pos[0] = x1, a->pos[1] = y1, a->pos[2] = x2, a->pos[3] = y2;
    }
}

void oapiAnnotationSetText(NOTEHANDLE hNote, const char* text) {
    host::Annotation* a = note(hNote);
    if (!a) return;
    // The old text is kept so the log records a change only when the visible text actually
    // differs.
    const std::string old = std::move(a->text);
    a->text = text ? text : "";
    // The log tells what changes on screen: a new text, or a text gone.
    if (a->text == old) return;
    if (!a->text.empty())
        World::current->event("note", {{"text", a->text}});
    else
        World::current->event("note_gone", {{"text", old}});
}

bool oapiDelAnnotation(NOTEHANDLE hNote) {
    host::Annotation* a = note(hNote);
    if (!a) return false;
    if (!a->text.empty()) World::current->event("note_gone", {{"text", a->text}});
    auto& list = World::current->annotations;
    // The pointer from note() is turned back into an index to erase that element.
    list.erase(list.begin() + (a - list.data()));
    return true;
}

// ------------------------------------------------------------------ meshes

MESHHANDLE oapiLoadMesh(const char* fname) {
    World* w = World::current;
    if (!w) return nullptr;
    const std::string name = fname ? fname : "";
    // Meshes are shared by name. A null name counts as the empty name, so repeated null loads
    // return one mesh.
    for (const auto& m : w->meshes)
        if (m->name == name) return m.get();
    // The meshes are held by unique_ptr, so handles stay valid as the list grows.
    w->meshes.push_back(std::make_unique<HostMesh>(HostMesh{name}));
    return w->meshes.back().get();
}

// Behaves exactly like oapiLoadMesh, with no separate global store.
MESHHANDLE oapiLoadMeshGlobal(const char* fname) { return oapiLoadMesh(fname); }
