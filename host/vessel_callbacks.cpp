// The host's defaults of the vessel callbacks, and the host's own scenario
// lines: STATUS, RPOS, RVEL, AROT, VROT and ATTACHED.
#include <cstdlib>

#include "format_text.h"
#include "host_api.h"
#include "parse_text.h"
#include "rotation.h"
#include "scenario_file.h"
#include "text_encoding.h"
#include "value_limits.h"
#include "world.h"

using host::World;

// Each constructor only forwards the handle and flight model to its base; VESSEL3 adds nothing of
// its own when it is made.
VESSEL2::VESSEL2(OBJHANDLE hVessel, int fmodel) : VESSEL(hVessel, fmodel) {}
VESSEL3::VESSEL3(OBJHANDLE hVessel, int fmodel) : VESSEL2(hVessel, fmodel) {}

// Default callbacks that do nothing and refuse what they are offered: no key is consumed (0) and
// no virtual cockpit is loaded (false), while the generic cockpit reports success.
void VESSEL2::clbkSetClassCaps(FILEHANDLE) {}
void VESSEL2::clbkPostCreation() {}
void VESSEL2::clbkPreStep(double, double, double) {}
void VESSEL2::clbkPostStep(double, double, double) {}
int VESSEL2::clbkConsumeDirectKey(char*) { return 0; }
int VESSEL2::clbkConsumeBufferedKey(DWORD, bool, char*) { return 0; }
bool VESSEL2::clbkLoadGenericCockpit() { return true; }
bool VESSEL2::clbkLoadVC(int) { return false; }

// The default HUD only records, when a world with a drawing in progress is current, that the
// default HUD is wanted, and reports success.
bool VESSEL3::clbkDrawHUD(int, const HUDPAINTSPEC*, oapi::Sketchpad*) {
    if (World::current && World::current->drawing) World::current->drawing->default_hud = true;
    return true;
}

// Reads the block's lines until the reader reports its end, passing each to ParseScenarioLineEx,
// which applies only the host's own keys; a module that overrides this applies STATUS and the rest
// only for the lines it passes on.
void VESSEL2::clbkLoadStateEx(FILEHANDLE scn, void* status) {
    char* line = nullptr;
    while (oapiReadScenario_nextline(scn, line)) ParseScenarioLineEx(line, status);
}

// ---------------------------------------------------------- saving

namespace {

// At full length, however large the values: a save must read back.
void writeVector(FILEHANDLE scn, const char* key, const VECTOR3& v) {
    std::string text;
    // The three components are joined by single spaces with none at the end, each formatted with
    // kValueFormat.
    for (int i = 0; i < 3; ++i) text += (i ? " " : "") + host::formatText(host::kValueFormat, v[i]);
    oapiWriteScenario_string(scn, key, text.c_str());
}

// Position of p among the owned points, compared by address; -1 when it is not there.
int indexIn(const std::vector<std::unique_ptr<HostAttachment>>& list, const HostAttachment* p) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == p) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Writes nothing when no world is current or the handle has no record; positions and velocities
// are written relative to the reference body, angles and rates in degrees.
void VESSEL2::clbkSaveState(FILEHANDLE scn) {
    World* w = World::current;
    const HostVessel* r = w ? w->vessel(GetHandle()) : nullptr;
    if (!r) return;
    const host::Body* body = w->body(r->rbody);
    // Falls back to the name Earth when rbody names no body.
    oapiWriteScenario_string(scn, "STATUS", ("Orbiting " + (body ? body->name : std::string("Earth"))).c_str());
    writeVector(scn, "RPOS", r->pos - w->objectPos(r->rbody));
    // velocityOf rather than vel, since a vessel hanging on a parent moves with its root.
    writeVector(scn, "RVEL", w->velocityOf(*r) - w->objectVel(r->rbody));
    writeVector(scn, "AROT", host::anglesFromOrientation(r->R) * DEG);
    writeVector(scn, "VROT", w->angularVelocityOf(*r) * DEG);
    // ATTACHED i:j,PARENT: i indexes the parent's point among its points for children, j this
    // vessel's point among its points to a parent; hanging from the parent's second point by its
    // own first writes "1:0,NAME".
    if (const HostAttachment* h = r->hangingPoint()) {
        const HostVessel& parent = *h->other->owner;
        const std::string text = std::to_string(indexIn(parent.children, h->other)) + ":" +
                                 std::to_string(indexIn(r->parents, h)) + "," + parent.name;
        oapiWriteScenario_string(scn, "ATTACHED", text.c_str());
    }
}

// --------------------------------------------------------- reading

namespace {

// "i:j,PARENT" with non-negative indices.
bool parseAttached(const std::string& text, host::PendingAttachment& out) {
    // Both separators must exist with the colon first; the parent is everything after the first
    // comma, trimmed.
    const size_t colon = text.find(':'), comma = text.find(',');
    if (colon == std::string::npos || comma == std::string::npos || comma < colon) return false;
    // A whole decimal from 0 to 1<<20 (1048576) with nothing after it; the empty check is needed
    // because strtol on "" leaves end at the terminator, which *end alone would pass.
    auto index = [](const std::string& s, int& v) {
        char* end = nullptr;
        const long n = std::strtol(s.c_str(), &end, 10);
        if (s.empty() || *end || n < 0 || n > 1 << 20) return false;
        v = static_cast<int>(n);
        return true;
    };
    out.parent = std::string(host::trim(text.substr(comma + 1)));
    // The parent must be one word, so "1:0,My Ship" is refused although its indices parse.
    return index(text.substr(0, colon), out.parent_point) &&
           index(text.substr(colon + 1, comma - colon - 1), out.child_point) && !out.parent.empty() &&
           host::splitWords(out.parent).size() == 1;
}

// What is wrong with the numbers of RPOS, RVEL or VROT (AROT are angles:
// any finite value is a rotation); empty when they are within the limits.
std::string beyondLimit(const std::string& key, const VECTOR3& x) {
    using host::limitText;
    // VROT arrives in degrees/s and is converted with RAD before comparison; its message converts
    // the limit back with DEG.
    if (key == "rpos" && !host::within(x, host::kLargestCoordinate))
        return "must be at most " + limitText(host::kLargestCoordinate) + " m each way";
    if (key == "rvel" && !host::within(x, host::kLargestSpeed))
        return "must be at most " + limitText(host::kLargestSpeed) + " m/s each way";
    if (key == "vrot" && !host::within(x * RAD, host::kLargestRate))
        return "must be at most " + limitText(host::kLargestRate * DEG) + " degrees/s each way";
    return "";
}

// Applies one host line to the vessel; the message of a bad one, else empty.
std::string applyHostLine(World& w, HostVessel& v, const std::string& line, int line_no, const std::string& file) {
    const std::vector<std::string> words = host::splitWords(line);
    if (words.empty()) return "";
    const std::string key = host::lowerCase(words[0]);
    // The arguments: whatever follows the key's characters, trimmed.
    const std::string rest(host::trim(std::string_view(line).substr(words[0].size())));
    // STATUS needs exactly three words, e.g. "STATUS Orbiting Moon"; the second word is not
    // checked. Switching body shifts pos and vel by the difference between the two references, so
    // with Earth at E and Moon at M, an earlier RPOS x becomes pos E+x, then M+x.
    if (key == "status") {
        const host::Body* b = words.size() == 3 ? w.bodyByName(words[2]) : nullptr;
        if (!b) return words.size() == 3 ? "no such body: " + words[2] : "expected STATUS Orbiting BODY";
        v.pos += b->pos - w.objectPos(v.rbody);  // RPOS and RVEL stay relative, whatever the order
        v.vel += b->vel - w.objectVel(v.rbody);
        v.rbody = reinterpret_cast<OBJHANDLE>(b->id);
        return "";
    }
    // Numbers are checked against the limits before anything is assigned, so a refused line leaves
    // the vessel unchanged; angles and rates are read in degrees and stored in radians.
    if (key == "rpos" || key == "rvel" || key == "arot" || key == "vrot") {
        const auto n = host::parseNumbers(rest, 3);
        if (!n) return "expected " + words[0] + " x y z";
        const VECTOR3 x{(*n)[0], (*n)[1], (*n)[2]};
        if (const std::string beyond = beyondLimit(key, x); !beyond.empty()) return words[0] + " " + beyond;
        if (key == "rpos")
            v.pos = w.objectPos(v.rbody) + x;
        else if (key == "rvel")
            v.vel = w.objectVel(v.rbody) + x;
        else if (key == "arot")
            v.R = host::orientationFromAngles(x * RAD);
        else
            v.angvel = x * RAD;
        return "";
    }
    // The attachment is only queued in pending_attachments, with the vessel's id, both indices,
    // the parent's name and the file and line.
    if (key == "attached") {
        host::PendingAttachment a{v.id, 0, 0, "", file, line_no};
        if (!parseAttached(rest, a)) return "expected ATTACHED i:j,PARENT";
        w.pending_attachments.push_back(a);
        return "";
    }
    // Unknown keys yield no message, so a module's own lines pass without error.
    return "";  // not a host line: ignored
}

}  // namespace

// Acts only while a scenario load is under way for this very vessel; only the first bad line's
// message is kept in the load context.
void VESSEL::ParseScenarioLineEx(char* line, void*) const {
    World* w = World::current;
    HostVessel* r = rec();
    if (!w || !r || !line || !w->loading || w->loading->vessel != r->id) return;
    host::LoadContext& ctx = *w->loading;
    const std::string message = applyHostLine(*w, *r, line, ctx.block->current_line, ctx.block->file);
    if (!message.empty() && !ctx.error) ctx.error = host::Error(ctx.block->file, ctx.block->current_line, message);
}
