// Attachment points: two ordered lists per vessel, hanging children on
// parents, letting them go, and placing every hanging vessel where its
// points say, at any depth, whenever something under it moves.
#include <vector>

#include "host_api.h"
#include "rotation.h"
#include "vessel_record.h"
#include "world.h"

using host::World;

// ------------------------------------------------------------ the record

HostAttachment* HostVessel::hangingPoint() const {
    // The first linked point to a parent is the one the vessel hangs by. attach releases any
    // earlier hang before linking, so through attach this is the link in use.
    for (const auto& p : parents)
        if (p->other) return p.get();
    return nullptr;
}

// The parent is the owner of the point on the other side of the hanging link.
HostVessel* HostVessel::parent() const {
    const HostAttachment* h = hangingPoint();
    return h ? h->other->owner : nullptr;
}

// Searches both lists by address, so null or a handle owned by another vessel gives null. The
// interface calls below use this to check that a point belongs to the vessel before they touch it.
HostAttachment* HostVessel::ownPoint(ATTACHMENTHANDLE h) const {
    if (!h) return nullptr;
    for (const auto* list : {&children, &parents})
        for (const auto& p : *list)
            if (p.get() == h) return p.get();
    return nullptr;
}

HostDock* HostVessel::ownDock(DOCKHANDLE h) const {
    for (const auto& d : docks)
        if (d.get() == h) return d.get();
    return nullptr;
}

// ------------------------------------------------------------- placement

namespace host {
namespace {

// The parent point's frame in global coordinates and its origin.
struct GlobalFrame {
    MATRIX3 axes;
    VECTOR3 origin;
};
// The axes are the vessel's rotation times the point's own frame. The origin is the vessel's
// position plus the point's position turned into global axes.
GlobalFrame globalFrame(const HostVessel& v, const HostAttachment& p) {
    return {v.R * pointFrame(p.dir, p.rot), v.pos + mul(v.R, p.pos)};
}

// The child hanging by `on_child` from `on_parent` of its parent, placed.
void placeOne(const HostAttachment& on_parent, const HostAttachment& on_child) {
    const HostVessel& parent = *on_parent.owner;
    HostVessel& child = *on_child.owner;
    // A loose point does not line up the two points. It restores the pose recorded at attach time,
    // relative to the parent point's frame.
    if (on_parent.loose) {
        const GlobalFrame f = globalFrame(parent, on_parent);
        child.R = f.axes * on_parent.loose_rot;
        child.pos = f.origin + mul(f.axes, on_parent.loose_ofs);
        return;
    }
    // The points face each other: [-d_p, r_p, -d_p x r_p] against [d_c, r_c, d_c x r_c].
    const MATRIX3 fp = pointFrame(on_parent.dir, on_parent.rot);
    // Negating the first and third columns makes the parent frame face the child's point: the
    // child's direction is set against the parent's, and the rot vectors agree.
    const MATRIX3 facing = fromColumns(-column(fp, 0), column(fp, 1), -column(fp, 2));
    child.R = parent.R * facing * transpose(pointFrame(on_child.dir, on_child.rot));
    // Places the child so that its point lands on the parent's point: the parent point's global
    // position minus the child point's offset, turned by the new rotation.
    child.pos = parent.pos + mul(parent.R, on_parent.pos) - mul(child.R, on_child.pos);
}

// A point's place in its list (points for children or to a parent).
int indexOfPoint(const HostAttachment& p) {
    // Returns -1 only when the point is not in its owner's list.
    const auto& list = p.toparent ? p.owner->parents : p.owner->children;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &p) return static_cast<int>(i);
    return -1;
}

// Follows parent links up to a vessel that hangs on nothing.
const HostVessel& rootOf(const HostVessel& v) {
    const HostVessel* r = &v;
    while (const HostVessel* p = r->parent()) r = p;
    return *r;
}

}  // namespace

void World::placeChildren(HostVessel& v) {
    // Depth first without recursion: a chain of thousands of vessels needs
    // no more stack than a single one.
    std::vector<HostVessel*> pending{&v};
    while (!pending.empty()) {
        HostVessel& parent = *pending.back();
        pending.pop_back();
        // Each child is placed from its parent's pose as already updated, then pushed, so its own
        // children are placed after it.
        for (const auto& p : parent.children) {
            if (!p->other) continue;
            placeOne(*p, *p->other);
            pending.push_back(p->other->owner);
        }
    }
}

// Only roots start a pass. Every hanging vessel is reached through its root, so it is placed after
// all of its ancestors.
void World::placeAllAttached() {
    for (const auto& v : vessels)
        if (!v->parent()) placeChildren(*v);
}

// A hanging vessel reports the linear velocity of its root.
VECTOR3 World::velocityOf(const HostVessel& v) const { return rootOf(v).vel; }

VECTOR3 World::angularVelocityOf(const HostVessel& v) const {
    const HostVessel& root = rootOf(v);
    if (&root == &v) return v.angvel;
    // The root's angular velocity is turned into global axes with root.R, then into this vessel's
    // axes by tmul, which undoes mul.
    return tmul(v.R, mul(root.R, root.angvel));
}

bool World::isAncestor(const HostVessel& a, const HostVessel& of) const {
    // The walk starts at of's parent, so a vessel is never its own ancestor.
    for (const HostVessel* x = of.parent(); x; x = x->parent())
        if (x == &a) return true;
    return false;
}

bool World::attach(HostVessel& parent, HostAttachment& on_parent, HostVessel& child, HostAttachment& on_child) {
    // Requires two different vessels, a free point for children on the parent, and a point to
    // parents on the child.
    if (&parent == &child || on_parent.toparent || on_parent.other || !on_child.toparent) return false;
    // Refusing a child that is already above the parent keeps the hierarchy free of loops, on
    // which parent() walks and placement would never end.
    if (on_parent.owner != &parent || on_child.owner != &child || isAncestor(child, parent)) return false;
    // A vessel whose deletion is taking effect is about to go: whatever hung
    // on it now would keep a point into freed memory.
    if (parent.closing || child.closing) return false;
    // Any earlier hang of the child is released first, keeping its current motion, so the child
    // hangs by one point.
    letGo(child);
    on_parent.other = &on_child;
    on_child.other = &on_parent;
    if (on_parent.loose) {
        // Keep the pose the child has now, relative to the parent's point.
        const GlobalFrame f = globalFrame(parent, on_parent);
        // Records the child's current rotation and offset in the parent point's frame, which
        // placeOne reads back for loose points.
        on_parent.loose_rot = transpose(f.axes) * child.R;
        on_parent.loose_ofs = tmul(f.axes, child.pos - f.origin);
    }
    // The link is set before placing, then the child's own subtree follows it.
    placeOne(on_parent, on_child);
    placeChildren(child);
    event("attached", {{"parent", parent.name},
                       {"point", on_parent.id},
                       {"point_index", indexOfPoint(on_parent)},
                       {"child", child.name},
                       {"child_point", on_child.id},
                       {"child_point_index", indexOfPoint(on_child)}});
    return true;
}

void World::letGo(HostVessel& child, const VECTOR3& extra_vel) {
    HostAttachment* h = child.hangingPoint();
    if (!h) return;
    event("detached", {{"parent", h->other->owner->name},
                       {"point", h->other->id},
                       {"point_index", indexOfPoint(*h->other)},
                       {"child", child.name}});
    // Read before unlinking: afterwards rootOf(child) is the child itself, and its own stored
    // velocity would be used instead of its root's. A child under a root moving at 10 m/s leaves
    // at 10 m/s plus extra_vel.
    const VECTOR3 vel = velocityOf(child) + extra_vel;
    const VECTOR3 angvel = angularVelocityOf(child);
    // Both sides are cleared, so neither point refers to the other.
    h->other->other = nullptr;
    h->other = nullptr;
    child.vel = vel;
    child.angvel = angvel;
}

}  // namespace host

// ------------------------------------------------------ vessel interface

ATTACHMENTHANDLE VESSEL::CreateAttachment(bool toparent, const VECTOR3& pos, const VECTOR3& dir, const VECTOR3& rot,
                                          const char* id, bool loose) const {
    HostVessel* r = rec();
    if (!r) return nullptr;
    auto p = std::make_unique<HostAttachment>();
    *p = HostAttachment{toparent, pos, dir, rot, id ? id : "", loose, r};
    auto& list = toparent ? r->parents : r->children;
    list.push_back(std::move(p));
    return list.back().get();
}

DWORD VESSEL::AttachmentCount(bool toparent) const {
    const HostVessel* r = rec();
    return r ? static_cast<DWORD>((toparent ? r->parents : r->children).size()) : 0;
}

ATTACHMENTHANDLE VESSEL::GetAttachmentHandle(bool toparent, DWORD i) const {
    const HostVessel* r = rec();
    if (!r) return nullptr;
    const auto& list = toparent ? r->parents : r->children;
    // An index past the end gives null.
    return i < list.size() ? list[i].get() : nullptr;
}

DWORD VESSEL::GetAttachmentIndex(ATTACHMENTHANDLE attachment) const {
    const HostVessel* r = rec();
    const HostAttachment* p = r ? r->ownPoint(attachment) : nullptr;
    // For a foreign or null handle the result is -1 cast to DWORD, the largest value.
    if (!p) return static_cast<DWORD>(-1);
    const auto& list = p->toparent ? r->parents : r->children;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == p) return static_cast<DWORD>(i);
    return static_cast<DWORD>(-1);
}

const char* VESSEL::GetAttachmentId(ATTACHMENTHANDLE attachment) const {
    const HostVessel* r = rec();
    const HostAttachment* p = r ? r->ownPoint(attachment) : nullptr;
    // A foreign handle gives an empty string rather than null.
    return p ? p->id.c_str() : "";
}

bool VESSEL::GetAttachmentParams(ATTACHMENTHANDLE attachment, VECTOR3& pos, VECTOR3& dir, VECTOR3& rot) const {
    const HostVessel* r = rec();
    const HostAttachment* p = r ? r->ownPoint(attachment) : nullptr;
    if (!p) return false;
    pos = p->pos, dir = p->dir, rot = p->rot;
    return true;
}

bool VESSEL::SetAttachmentParams(ATTACHMENTHANDLE attachment, const VECTOR3& pos, const VECTOR3& dir,
                                 const VECTOR3& rot) const {
    HostVessel* r = rec();
    HostAttachment* p = r ? r->ownPoint(attachment) : nullptr;
    if (!p) return false;
    p->pos = pos, p->dir = dir, p->rot = rot;
    // Whatever hangs on the changed point follows at once, at any depth.
    if (p->other) World::current->placeChildren(p->toparent ? *p->other->owner : *r);
    return true;
}

OBJHANDLE VESSEL::GetAttachmentStatus(ATTACHMENTHANDLE attachment) const {
    const HostVessel* r = rec();
    const HostAttachment* p = r ? r->ownPoint(attachment) : nullptr;
    return p && p->other ? p->other->owner->handle() : nullptr;
}

bool VESSEL::AttachChild(OBJHANDLE child, ATTACHMENTHANDLE attachment, ATTACHMENTHANDLE child_attachment) const {
    HostVessel* r = rec();
    // The child is looked up through the current world, so an unknown handle refuses the attach.
    HostVessel* c = r ? World::current->vessel(child) : nullptr;
    if (!c) return false;
    HostAttachment* on_parent = r->ownPoint(attachment);
    HostAttachment* on_child = c->ownPoint(child_attachment);
    if (!on_parent || !on_child) return false;
    return World::current->attach(*r, *on_parent, *c, *on_child);
}

bool VESSEL::DetachChild(ATTACHMENTHANDLE attachment, double vel) const {
    HostVessel* r = rec();
    HostAttachment* p = r ? r->ownPoint(attachment) : nullptr;
    // Only a point for children that holds a child can let go.
    if (!p || p->toparent || !p->other) return false;
    // The extra velocity is vel along the point's first frame axis in global coordinates, so the
    // child separates along the point's direction.
    const VECTOR3 along = mul(r->R, host::column(host::pointFrame(p->dir, p->rot), 0));
    World::current->letGo(*p->other->owner, along * vel);
    return true;
}
