// What the astronaut does to other vessels: grapples a part by a "GS" point
// near its right hand and lets it go, takes a holder onto its body and puts
// it back into the world, and ends the walk at a docking port.
//
// Vessels are searched in the host's order, not by distance; every distance
// test is strict.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "astronaut.h"

namespace {

constexpr double kVesselReach = 5.0;   // m from the hand to a candidate vessel's position
constexpr double kGrappleReach = 0.3;  // m from the hand to its point
constexpr const char* kGrapplePrefix = "GS";
constexpr const char* kHolderPrefix = "GSHLD";
constexpr double kAirlockReach = 1.0;  // m from the astronaut to a docking port

constexpr const char* kHolderName = "TempHolder";
constexpr const char* kHolderClass = "QUELT/holder";

bool startsWith(const char* id, const char* prefix) { return id && std::strncmp(id, prefix, std::strlen(prefix)) == 0; }

VECTOR3 globalPos(OBJHANDLE h) {
    VECTOR3 p{0, 0, 0};
    oapiGetGlobalPos(h, &p);
    return p;
}

}  // namespace

void astronaut::GrappleOrRelease() {
    if (GetAttachmentStatus(att_hand)) {
        DetachChild(att_hand, 0.0);
        return;
    }
    // The hand, even while the grapple point sits at the holder seat
    VECTOR3 hand;
    Local2Global(hand_pt, hand);
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        const OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
        if (h == GetHandle() || !(dist(globalPos(h), hand) < kVesselReach)) continue;
        VESSEL* v = oapiGetVesselInterface(h);
        if (!v) continue;
        for (DWORD j = 0; j < v->AttachmentCount(true); ++j) {
            const ATTACHMENTHANDLE a = v->GetAttachmentHandle(true, j);
            const char* id = v->GetAttachmentId(a);
            if (!startsWith(id, kGrapplePrefix)) continue;
            VECTOR3 pos, dir, rot, global;
            v->GetAttachmentParams(a, pos, dir, rot);
            v->Local2Global(pos, global);
            if (!(dist(global, hand) < kGrappleReach)) continue;
            if (startsWith(id, kHolderPrefix)) {
                oapiDeleteVessel(h, nullptr);
                holder_carried = 1;
                SetMeshVisibilityMode(mesh_holder, kMeshShown);
            } else {
                AttachChild(h, att_hand, a);
            }
            return;
        }
    }
}

void astronaut::ReleaseHolder() {
    if (GetAttachmentStatus(att_hand) || holder_carried != 1) return;
    SetMeshVisibilityMode(mesh_holder, kMeshHidden);
    holder_carried = 0;
    const VECTOR3 D = hand_dir_pt - hand_pt, R = hand_rot_pt - hand_dir_pt;
    SetAttachmentParams(att_hand, hand_pt, D, R);

    VESSELSTATUS2 vs{};
    vs.version = 2;
    GetStatusEx(&vs);
    Local2Rel(holder_pt, vs.rpos);
    vs.status = 0;
    VECTOR3 d, r, e;
    GlobalRot(D, d);
    GlobalRot(R, r);
    GlobalRot(crossp(R, D), e);
    // asin is kept in its domain: a direction a hair longer than 1 must not give NaN.
    vs.arot = {std::atan2(d.y, d.z), -std::asin(std::clamp(d.x, -1.0, 1.0)), PI / 2 - std::atan2(e.x, r.x)};
    if (!oapiCreateVesselEx(kHolderName, kHolderClass, &vs)) {
        // No holder came into the world: it stays on the body.
        holder_carried = 1;
        SetMeshVisibilityMode(mesh_holder, kMeshShown);
    }
}

void astronaut::EndEva() {
    VECTOR3 here;
    GetGlobalPos(here);
    for (DWORD i = 0; i < oapiGetVesselCount(); ++i) {
        const OBJHANDLE h = oapiGetVesselByIndex(static_cast<int>(i));
        if (h == GetHandle() || !(2 * oapiGetSize(h) > dist(globalPos(h), here))) continue;
        VESSEL* v = oapiGetVesselInterface(h);
        if (!v) continue;
        for (UINT j = 0; j < v->DockCount(); ++j) {
            VECTOR3 pos, dir, rot, global;
            v->GetDockParams(v->GetDockHandle(j), pos, dir, rot);
            v->Local2Global(pos, global);
            if (dist(global, here) < kAirlockReach) {
                // One request is enough: the walk ends at the first port in reach.
                oapiDeleteVessel(GetHandle(), nullptr);
                return;
            }
        }
    }
}
