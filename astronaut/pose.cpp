// The first astronaut's pose on its parent: it lives in the parent's point
// that holds the astronaut. The pose keys slide that point along the
// astronaut's own axes or turn it; the scenario keeps it (PAT).
#include <cmath>

#include "astronaut.h"

namespace {

constexpr double kTurnRate = 2 * PI;  // x ang_step: 0.1 pi rad (18 degrees) per second

// Rotation by theta about n (right-handed), written out row by row. The
// axis is used as given.
MATRIX3 rotationMatrix(const VECTOR3& n, double theta) {
    const double co = std::cos(theta), si = std::sin(theta), k = 1 - co;
    return {n.x * n.x + (1 - n.x * n.x) * co, k * n.x * n.y - si * n.z,         k * n.x * n.z + si * n.y,
            k * n.x * n.y + si * n.z,         n.y * n.y + (1 - n.y * n.y) * co, k * n.y * n.z - si * n.x,
            k * n.x * n.z - si * n.y,         k * n.y * n.z + si * n.x,         n.z * n.z + (1 - n.z * n.z) * co};
}

}  // namespace

astronaut::PointOnParent astronaut::FindOwnPointOnParent() const {
    const OBJHANDLE p = GetAttachmentStatus(att_parent);
    if (!p) return {nullptr, nullptr};
    VESSEL* parent = oapiGetVesselInterface(p);
    if (!parent) return {nullptr, nullptr};
    for (DWORD i = 0; i < parent->AttachmentCount(false); ++i) {
        const ATTACHMENTHANDLE h = parent->GetAttachmentHandle(false, i);
        if (parent->GetAttachmentStatus(h) == GetHandle()) return {parent, h};
    }
    return {nullptr, nullptr};
}

void astronaut::MoveOnParent(const VECTOR3& axis) {
    const PointOnParent own = FindOwnPointOnParent();
    if (!own.parent) return;
    VECTOR3 origin, w, along;
    own.parent->GetGlobalPos(origin);
    GlobalRot(axis, w);
    own.parent->Global2Local(origin + w, along);
    own.parent->GetAttachmentParams(own.point, pose_pos, pose_dir, pose_rot);
    pose_pos += along * lin_step;
    own.parent->SetAttachmentParams(own.point, pose_pos, pose_dir, pose_rot);
}

void astronaut::TurnOnParent(TurnAxis kind, int sense) {
    const PointOnParent own = FindOwnPointOnParent();
    if (!own.parent) return;
    own.parent->GetAttachmentParams(own.point, pose_pos, pose_dir, pose_rot);
    VECTOR3 n = kind == TurnAxis::kDirection ? pose_dir : pose_rot;
    if (kind == TurnAxis::kDirectionCrossRotation) {
        const VECTOR3 c = crossp(pose_dir, pose_rot);
        const double len = length(c);
        if (!(len > 0)) return;  // direction and rotation parallel: no axis to turn about
        n = c / len;
    }
    const MATRIX3 m = rotationMatrix(n, sense * kTurnRate * ang_step);
    own.parent->SetAttachmentParams(own.point, pose_pos, mul(m, pose_dir), mul(m, pose_rot));
}

void astronaut::StorePose() {
    const PointOnParent own = FindOwnPointOnParent();
    if (own.parent) own.parent->GetAttachmentParams(own.point, saved_pos, saved_dir, saved_rot);
}

void astronaut::RestorePose() {
    const PointOnParent own = FindOwnPointOnParent();
    if (own.parent) own.parent->SetAttachmentParams(own.point, saved_pos, saved_dir, saved_rot);
}
