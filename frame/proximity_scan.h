// The proximity scan shared by the telescope's exchange and the carrier's
// captures. Every step one scan looks at the attachment points of one kind
// (points for children, or points to parents) of every other vessel within
// 20 m, in vessel and point index order, and runs the scan's tests on each;
// the first test that acts ends the scan. Two scans and the two kinds of
// point take turns in a cycle of four steps.
#pragma once

#include <cstring>

#include "host_api.h"

namespace kit {

constexpr double kScanRange = 20.0;   // m: vessels farther away are not looked at; 20.0 itself passes
constexpr double kHandleReach = 0.1;  // m: a point closer than this touches a handle
constexpr double kPlaceReach = 0.2;   // m: a point closer than this has reached a bay or a place

// A point of another vessel within range, with its position in global
// coordinates.
struct Probe {
    VESSEL& vessel;
    ATTACHMENTHANDLE point;
    VECTOR3 pos;
};

// Strict Euclidean reach: closer than `reach`.
inline bool within(const VECTOR3& a, const VECTOR3& b, double reach) { return dist(a, b) < reach; }

// The point's identifier begins with `prefix`, compared case-sensitively
// over the prefix's own length.
bool idBegins(const Probe& probe, const char* prefix);

// The vessel hangs on a parent by any of its points to parents.
bool hangsOnParent(const VESSEL& vessel);

// The four-step cycle: 0 → 1 → 2 → 3 → 0; the first two steps belong to one
// scan, the other two to the other.
void advanceScanPhase(int& phase);

// The side of the other vessels' points: 0 becomes 1, 1 becomes 0; any other
// value read from a scenario is left alone.
void flipScanSide(int& toparent);

// Runs one scan. `prepare()` is called once, before the first point is
// tested (converting the scan's own places to global coordinates is left
// until a scan meets a point, since most steps meet none). `test(probe)`
// returns true when it acted, which ends the scan.
template <typename Prepare, typename Test>
void proximityScan(VESSEL& self, bool toparent, Prepare&& prepare, Test&& test) {
    const OBJHANDLE own = self.GetHandle();
    VECTOR3 here;
    self.GetGlobalPos(here);  // the scanning vessel does not move during a scan
    bool prepared = false;

    const DWORD count = oapiGetVesselCount();
    for (DWORD i = 0; i < count; ++i) {
        const OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
        if (h == own) continue;
        VECTOR3 there;
        oapiGetGlobalPos(h, &there);
        if (dist(there, here) > kScanRange) continue;
        VESSEL* other = oapiGetVesselInterface(h);
        if (!other) continue;
        const DWORD points = other->AttachmentCount(toparent);
        for (DWORD j = 0; j < points; ++j) {
            if (!prepared) {
                prepare();
                prepared = true;
            }
            const ATTACHMENTHANDLE a = other->GetAttachmentHandle(toparent, j);
            VECTOR3 pos, dir, rot;
            other->GetAttachmentParams(a, pos, dir, rot);
            Probe probe{*other, a, {}};
            other->Local2Global(pos, probe.pos);
            if (test(probe)) return;
        }
    }
}

}  // namespace kit
