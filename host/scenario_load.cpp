// Starting a run from a scenario, and writing the scenario of the run.
#include "format_text.h"
#include "scenario_file.h"
#include "world.h"

namespace host {

// The steps run in this order: date and fixed bodies, vessel creation and state loading,
// attachments, a check of the named focus, post-creation callbacks, then the choice of focus
// vessel.
void World::loadScenario(const Scenario& s) {
    if (s.mjd) clock.mjd = *s.mjd;
    for (const Scenario::FixedBody& fb : s.bodies) {
        Body* b = bodyByName(fb.name);
        if (!b) throw Error(s.file, fb.line, "no such body: " + fb.name);
        b->pos = fb.pos;
        b->fixed = true;
    }
    updateBodies();

    // Ids are kept instead of pointers, and each is looked up again later, so vessels deleted
    // along the way are skipped there.
    std::vector<std::uintptr_t> loaded;
    for (const ScenarioVessel& sv : s.vessels) {
        Creation c;
        c.name = sv.name;
        c.classname = sv.classname;
        c.strict = true;
        HostVessel* v = nullptr;
        try {
            v = &createVessel(c);
        } catch (const Error& e) {
            // An error that names no file is reported against the scenario file, at the vessel's
            // NAME:CLASS line.
            if (!e.file().empty()) throw;  // a bad configuration line names its own file
            throw Error(s.file, sv.line, e.message());
        }
        loaded.push_back(v->id);
        ScenarioBlock block;
        block.file = s.file;
        block.lines = sv.lines;
        LoadContext ctx{v->id, &block, std::nullopt};
        if (v->v2) {
            // While the module loads its state, ctx can be reached through loading. Errors are
            // collected in ctx.error and thrown once the callback has returned.
            ContextScope<LoadContext*> loading_scope(loading, &ctx);
            CallbackScope scope(*this, *v);
            OpenFile file(block);
            VESSELSTATUS2 status{};
            status.version = 2;
            v->v2->clbkLoadStateEx(file.handle(), &status);
        }
        // The first vessel whose state fails to load stops the whole load.
        if (ctx.error) throw *ctx.error;
    }

    // Attachments are resolved only after every vessel has been created, so a parent may appear
    // after its child in the file.
    for (const PendingAttachment& a : pending_attachments) {
        HostVessel* child = vessel(a.child);
        HostVessel* parent = vesselByName(a.parent);
        // A child that no longer exists is skipped without an error.
        if (!child) continue;
        if (!parent) throw Error(a.file, a.line, "no such vessel: " + a.parent);
        // Both point indices are checked against the point counts before the vectors are indexed.
        if (a.parent_point >= static_cast<int>(parent->children.size()))
            throw Error(a.file, a.line, parent->name + " has no point for children " + std::to_string(a.parent_point));
        if (a.child_point >= static_cast<int>(child->parents.size()))
            throw Error(a.file, a.line, child->name + " has no point to a parent " + std::to_string(a.child_point));
        if (!attach(*parent, *parent->children[a.parent_point], *child, *child->parents[a.child_point]))
            throw Error(a.file, a.line, "cannot attach " + child->name + " to " + parent->name);
    }
    pending_attachments.clear();

    // The focus vessel must exist; should a post-creation delete it, the
    // first vessel that takes focus stands in.
    std::uintptr_t named_focus = 0;
    if (!s.focus.empty()) {
        const HostVessel* named = vesselByName(s.focus);
        if (!named) throw Error(s.file, s.focus_line, "no such vessel: " + s.focus);
        named_focus = named->id;
    }

    // Post-creation callbacks run in load order. settleDeletions after each one makes any deletion
    // it asked for take effect before the next vessel's callback.
    for (std::uintptr_t id : loaded) {
        HostVessel* v = vessel(id);
        if (!v || !v->v2) continue;
        {
            CallbackScope scope(*this, *v);
            v->v2->clbkPostCreation();
        }
        settleDeletions();
    }

    HostVessel* f = vessel(named_focus);
    // When the named vessel is gone or refuses focus, the first focus-enabled vessel in vessels
    // order takes its place. If there is none, the focus is left as it was.
    if (!f || !f->focus_enabled) {
        f = nullptr;
        for (const auto& v : vessels)
            if (!f && v->focus_enabled) f = v.get();
    }
    if (f) {
        focus_ = f->id;
        cameraAttach(f->handle(), 0);
    }
    settleDeletions();  // asked for on entering the cockpit
}

// Writes the same block layout that Scenario::parse reads, so a saved run can be loaded again.
std::string World::saveScenario() {
    // Numbers at full length, however large: the save reads back.
    std::string text = "BEGIN_ENVIRONMENT\n";
    text += "  Date MJD " + formatText(kMjdFormat, clock.mjd) + "\n";
    for (const Body& b : bodies) {
        if (!b.fixed) continue;
        text += "  Body " + b.name;
        for (int i = 0; i < 3; ++i) text += " " + formatText(kValueFormat, b.pos[i]);
        text += "\n";
    }
    text += "END_ENVIRONMENT\n";
    if (const HostVessel* f = focus()) text += "BEGIN_FOCUS\n  Ship " + f->name + "\nEND_FOCUS\n";
    text += "BEGIN_SHIPS\n";
    // Ids are collected first and each is looked up again, so a vessel that has disappeared by its
    // turn is skipped.
    std::vector<std::uintptr_t> ids;
    for (const auto& v : vessels) ids.push_back(v->id);
    for (std::uintptr_t id : ids) {
        HostVessel* v = vessel(id);
        if (!v) continue;
        ScenarioOut out;
        if (v->v2) {
            CallbackScope scope(*this, *v);
            OpenFile file(out);
            v->v2->clbkSaveState(file.handle());
        }
        // A vessel without v2 is still written, with an empty block.
        text += v->name + ":" + v->classname + "\n" + out.text + "END\n";
    }
    text += "END_SHIPS\n";
    return text;
}

}  // namespace host
