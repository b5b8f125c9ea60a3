// The carrier's capture scans: covers opened and closed by their handles,
// and parts, a holder and the telescope itself stowed on the carrier's
// places when they are let go close to them.
//
// Two scans share the steps in a cycle of four (covers and the instrument
// place, then the other nine places, each once for either side of the other
// vessels' points). Both walk the kit's proximity skeleton and act on the
// first point that does something, so at most one cover command or capture
// happens a step.
#include <iterator>

#include "carrier.h"
#include "covers.h"
#include "places.h"

namespace {

using kit::Probe;

// ------------------------------------------------------------- captures

// A place takes a vessel by one of its points whose identifier begins with
// the prefix: instruments ("IN1"-"IN4"), the WFC, rate sensor units, SA1
// wings ("S1S", "S1P"), the telescope by "SCM" and a holder. SA2 wings are
// not stowed. The places lie at least 0.5 m apart, so no point reaches two;
// the row order is kept all the same.
struct Stowage {
    PlaceIndex place;
    const char* prefix;
    bool needs_ring_out;  // only with the ring resting swung out
};

// The first row is tried by the covers scan, the others by the stowage scan.
constexpr int kStowageCount = 10;
// clang-format off
constexpr Stowage kStowage[kStowageCount] = {
    {kAsp, "IN", false},
    {kRsp, "WF", false},
    {kRsu1, "RS", false},
    {kRsu2, "RS", false},
    {kRsu3, "RS", false},
    {kSas, "S1", false},
    {kSap, "S1", false},
    {kSat, "S1", false},
    {kZor, "SCM", true},
    {kHld, "GSHLD", false},
};
// clang-format on
constexpr int kCoversScanStowage = 1;  // rows of the covers scan: the first

// The carrier's point of a place and where a vessel is taken there (for the
// ring, where "ZOR" stands with the ring swung out).
struct Target {
    ATTACHMENTHANDLE point;
    VECTOR3 place;
};

Target target_of(const quelt_sm1& v, PlaceIndex p) {
    switch (p) {
        case kAsp:
            return {v.att_asp, v.pos_asp};
        case kRsp:
            return {v.att_rsp, v.pos_rsp};
        case kRsu1:
        case kRsu2:
        case kRsu3:
            return {v.att_rsu[p - kRsu1], v.pos_rsu[p - kRsu1]};
        case kSas:
            return {v.att_sas, v.pos_sas};
        case kSap:
            return {v.att_sap, v.pos_sap};
        case kSat:
            return {v.att_sat, v.pos_sat};
        case kZor:
            return {v.att_zor, v.pos_zor_capture};
        case kHld:
            return {v.att_hld, v.pos_hld};
        default:
            return {nullptr, {}};  // the foot platforms take nothing by a scan
    }
}

// ------------------------------------------------------------ the skeleton

// The carrier's handles and places in global coordinates, taken with its
// pose at the start of the scan.
struct Places {
    VECTOR3 handle[kHandleCount];
    VECTOR3 place[kStowageCount];
};

void convert_places(quelt_sm1& v, Places& p) {
    for (int i = 0; i < kHandleCount; ++i) v.Local2Global(v.handle_pos[i], p.handle[i]);
    for (int i = 0; i < kStowageCount; ++i) v.Local2Global(target_of(v, kStowage[i].place).place, p.place[i]);
}

// One step of a scan: the places are converted only once the scan meets its
// first point, since most steps meet none.
template <typename Test>
void capture_scan(quelt_sm1& v, Test&& test) {
    Places places;
    kit::proximityScan(
        v, v.scan_toparent != 0, [&] { convert_places(v, places); }, [&](const Probe& p) { return test(p, places); });
}

// ------------------------------------------------------------- the tests

bool touches(const Probe& p, const VECTOR3& handle) { return kit::within(p.pos, handle, kit::kHandleReach); }

// A cover at rest starts moving when the handle for its state is touched;
// one under way is left alone.
bool cover_test(quelt_sm1& v, const Probe& p, const Places& places) {
    for (const Cover& c : kCovers) {
        int& status = v.*c.status;
        if (status == kAtZero && touches(p, places.handle[c.opens])) {
            status = kOpening;
            return true;
        }
        if (status == kAtOne && touches(p, places.handle[c.closes])) {
            status = kClosing;
            return true;
        }
    }
    return false;
}

// Stows the probe's vessel at row `i`'s place; true when it acted. A vessel
// still hanging on a parent (held by an astronaut, or on its bay) is left
// alone until it is let go. The host refuses a vessel matched by one of its
// points for children, which can never hang on a place: such a capture
// still ends the scan, but only a vessel that was stowed gets the note.
bool capture_test(quelt_sm1& v, int i, const Probe& p, const Places& places) {
    const Stowage& row = kStowage[i];
    const Target target = target_of(v, row.place);
    // The place is tested first: most points are nowhere near it, and the
    // distance costs no host call.
    if (!kit::within(p.pos, places.place[i], kit::kPlaceReach)) return false;
    if (v.GetAttachmentStatus(target.point)) return false;
    if (!kit::idBegins(p, row.prefix)) return false;
    if (row.needs_ring_out && v.ring_deploy_status != kAtOne) return false;
    if (kit::hangsOnParent(p.vessel)) return false;
    if (v.AttachChild(p.vessel.GetHandle(), target.point, p.point)) v.note_secured_state = kit::kNoteRequested;
    return true;
}

}  // namespace

void quelt_sm1::capture_scan_covers() {
    kit::advanceScanPhase(capture_phase);
    capture_scan(*this, [this](const Probe& p, const Places& places) {
        if (cover_test(*this, p, places)) return true;
        for (int i = 0; i < kCoversScanStowage; ++i)
            if (capture_test(*this, i, p, places)) return true;
        return false;
    });
}

void quelt_sm1::capture_scan_stowage() {
    kit::advanceScanPhase(capture_phase);
    capture_scan(*this, [this](const Probe& p, const Places& places) {
        for (int i = kCoversScanStowage; i < kStowageCount; ++i)
            if (capture_test(*this, i, p, places)) return true;
        return false;
    });
}
