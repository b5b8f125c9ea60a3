#include "animation.h"

#include <algorithm>
#include <cmath>

namespace host {

Affine Affine::identity() { return Affine{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}}; }

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + (j == 3 ? m[i][3] : 0.0);
        }
    }
    return r;
}

VECTOR3 Affine::apply(const VECTOR3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z + m[0][3],
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z + m[1][3],
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z + m[2][3]};
}

namespace {

// What a component does, copied from its description when it is added, so
// that the host never reads a description again (they belong to the module,
// are shared between vessels and may go before the vessel's animations do).
struct Motion {
    MGROUP_TRANSFORM::TYPE type = MGROUP_TRANSFORM::NULLTRANSFORM;
    VECTOR3 ref{0, 0, 0};
    VECTOR3 axis{0, 0, 0};  // unit; the angle is 0 when the given axis has no direction
    double angle = 0;       // radians at the end of the state range
    VECTOR3 shift{0, 0, 0};
    VECTOR3 scale{1, 1, 1};
};

Motion motionOf(const MGROUP_TRANSFORM& t) {
    Motion mo;
    mo.type = t.Type();
    switch (mo.type) {
        case MGROUP_TRANSFORM::ROTATE: {
            const auto& r = static_cast<const MGROUP_ROTATE&>(t);
            mo.ref = r.ref;
            const double len = length(r.axis);
            if (len > 0 && std::isfinite(len)) {
                mo.axis = r.axis / len;
                mo.angle = r.angle;
            }
            break;
        }
        case MGROUP_TRANSFORM::TRANSLATE:
            mo.shift = static_cast<const MGROUP_TRANSLATE&>(t).shift;
            break;
        case MGROUP_TRANSFORM::SCALE: {
            const auto& s = static_cast<const MGROUP_SCALE&>(t);
            mo.ref = s.ref;
            mo.scale = s.scale;
            break;
        }
        default:  // moves nothing of its own, still carries its children
            mo.type = MGROUP_TRANSFORM::NULLTRANSFORM;
            break;
    }
    return mo;
}

// v -> ref + L (v - ref)
Affine about(const VECTOR3& ref, const double L[3][3]) {
    Affine a;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) a.m[i][j] = L[i][j];
        a.m[i][3] = ref[i] - (L[i][0] * ref.x + L[i][1] * ref.y + L[i][2] * ref.z);
    }
    return a;
}

// Rodrigues' formula: a turn by the right-hand rule about the unit axis k.
Affine rotation(const VECTOR3& ref, const VECTOR3& k, double angle) {
    const double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    const double L[3][3] = {{c + t * k.x * k.x, t * k.x * k.y - s * k.z, t * k.x * k.z + s * k.y},
                            {t * k.y * k.x + s * k.z, c + t * k.y * k.y, t * k.y * k.z - s * k.x},
                            {t * k.z * k.x - s * k.y, t * k.z * k.y + s * k.x, c + t * k.z * k.z}};
    return about(ref, L);
}

Affine scaling(const VECTOR3& ref, const VECTOR3& k) {
    const double L[3][3] = {{k.x, 0, 0}, {0, k.y, 0}, {0, 0, k.z}};
    return about(ref, L);
}

Affine translation(const VECTOR3& shift) {
    Affine a = Affine::identity();
    for (int i = 0; i < 3; ++i) a.m[i][3] = shift[i];
    return a;
}

VECTOR3 scaleFactors(const Motion& mo, double f) {
    return {1 + (mo.scale.x - 1) * f, 1 + (mo.scale.y - 1) * f, 1 + (mo.scale.z - 1) * f};
}

// T(f): the motion at fraction f of the state range.
Affine motionAt(const Motion& mo, double f) {
    switch (mo.type) {
        case MGROUP_TRANSFORM::ROTATE:
            return rotation(mo.ref, mo.axis, mo.angle * f);
        case MGROUP_TRANSFORM::TRANSLATE:
            return translation(mo.shift * f);
        case MGROUP_TRANSFORM::SCALE:
            return scaling(mo.ref, scaleFactors(mo, f));
        default:
            return Affine::identity();
    }
}

// T(f)^-1. A scale factor of 0 at the initial state cannot be undone: that
// axis is then taken as given (factor 1) instead of dividing by zero.
Affine motionUndo(const Motion& mo, double f) {
    switch (mo.type) {
        case MGROUP_TRANSFORM::ROTATE:
            return rotation(mo.ref, mo.axis, -mo.angle * f);
        case MGROUP_TRANSFORM::TRANSLATE:
            return translation(mo.shift * -f);
        case MGROUP_TRANSFORM::SCALE: {
            VECTOR3 k = scaleFactors(mo, f);
            for (int i = 0; i < 3; ++i) k[i] = k[i] != 0 ? 1 / k[i] : 1;
            return scaling(mo.ref, k);
        }
        default:
            return Affine::identity();
    }
}

// f(s) = clamp((s - state0) / (state1 - state0), 0, 1); an empty range is a
// step (0 below it, 1 at or above); never NaN.
double fraction(double s, double state0, double state1) {
    if (state0 == state1) return s >= state0 ? 1.0 : 0.0;
    const double t = (s - state0) / (state1 - state0);
    if (!(t > 0)) return 0.0;
    return std::min(t, 1.0);
}

}  // namespace

struct AnimationSet::Component {
    UINT anim;
    double state0, state1;
    const MGROUP_TRANSFORM* description;  // as given; only its address is kept
    Motion motion;
    Component* parent;
    std::vector<Component*> children;  // in other animations too
    bool vertex_list;
    std::vector<size_t> slots;  // into group_keys_, or into vertices_ for a vertex list
    Affine undo_initial;        // T(f(initial state))^-1
    double own_state;           // the state own was computed for
    Affine own;                 // T(f(own_state)) * undo_initial
    Affine world;               // parent's world * own
    std::uint64_t pass = 0;     // the last set() that refreshed it
};

AnimationSet::AnimationSet() = default;
AnimationSet::~AnimationSet() = default;

UINT AnimationSet::create(double initial_state) {
    animations_.push_back({initial_state, initial_state, {}});
    return static_cast<UINT>(animations_.size() - 1);
}

ANIMATIONCOMPONENT_HANDLE AnimationSet::addComponent(UINT anim, double state0, double state1, MGROUP_TRANSFORM* trans,
                                                     ANIMATIONCOMPONENT_HANDLE parent) {
    if (anim >= animations_.size() || trans == nullptr) return nullptr;
    Component* up = nullptr;
    if (parent != nullptr) {
        auto found =
            std::find_if(components_.begin(), components_.end(), [parent](const auto& c) { return c.get() == parent; });
        if (found == components_.end()) return nullptr;
        up = found->get();
    }

    auto owned = std::make_unique<Component>();
    Component& c = *owned;
    const Animation& a = animations_[anim];
    c.anim = anim;
    c.state0 = state0;
    c.state1 = state1;
    c.description = trans;
    c.motion = motionOf(*trans);
    c.parent = up;
    c.vertex_list = trans->mesh == LOCALVERTEXLIST;
    if (trans->grp != nullptr) {
        for (UINT i = 0; i < trans->ngrp; ++i) {
            c.slots.push_back(c.vertex_list ? vertexSlot(reinterpret_cast<VECTOR3*>(trans->grp) + i)
                                            : groupSlot(trans->mesh, trans->grp[i]));
        }
    }
    c.undo_initial = motionUndo(c.motion, fraction(a.initial, state0, state1));
    c.own_state = a.state;
    c.own = motionAt(c.motion, fraction(a.state, state0, state1)) * c.undo_initial;
    c.world = up != nullptr ? up->world * c.own : c.own;
    if (c.vertex_list) {
        for (size_t s : c.slots) vertices_[s].movers.push_back(&c);
        rewriteVertices(c);
    }

    if (up != nullptr) up->children.push_back(&c);
    animations_[anim].components.push_back(&c);
    components_.push_back(std::move(owned));
    return &c;
}

bool AnimationSet::set(UINT anim, double state) {
    if (anim >= animations_.size()) return false;
    Animation& a = animations_[anim];
    if (state == a.state) return true;  // nothing moves
    a.state = state;
    ++pass_;
    // A component below another of the same animation was refreshed with it.
    for (Component* c : a.components) {
        if (c->pass != pass_) refreshSubtree(*c);
    }
    return true;
}

// Parents before children, without recursion: hierarchies may be deep.
void AnimationSet::refreshSubtree(Component& top) {
    todo_.assign(1, &top);
    while (!todo_.empty()) {
        Component& c = *todo_.back();
        todo_.pop_back();
        const double s = animations_[c.anim].state;
        if (!(s == c.own_state)) {
            c.own = motionAt(c.motion, fraction(s, c.state0, c.state1)) * c.undo_initial;
            c.own_state = s;
        }
        c.world = c.parent != nullptr ? c.parent->world * c.own : c.own;
        c.pass = pass_;
        if (c.vertex_list) rewriteVertices(c);
        todo_.insert(todo_.end(), c.children.begin(), c.children.end());
    }
}

// Each vector is its rest value moved by every component naming it, the first
// added applied first; so a component's own vectors follow its world transform.
void AnimationSet::rewriteVertices(const Component& c) {
    for (size_t s : c.slots) {
        const Vertex& v = vertices_[s];
        VECTOR3 p = v.rest;
        for (const Component* m : v.movers) p = m->world.apply(p);
        *v.where = p;
    }
}

double AnimationSet::state(UINT anim) const { return anim < animations_.size() ? animations_[anim].state : 0.0; }

size_t AnimationSet::count() const { return animations_.size(); }

std::vector<AnimationSet::GroupPose> AnimationSet::groups() const {
    std::vector<GroupPose> out;
    out.reserve(group_keys_.size());
    for (const auto& [mesh, group] : group_keys_) out.push_back({mesh, group, Affine::identity()});
    for (const auto& c : components_) {
        if (c->vertex_list) continue;
        for (size_t s : c->slots) out[s].transform = c->world * out[s].transform;
    }
    return out;
}

std::vector<const MGROUP_TRANSFORM*> AnimationSet::descriptions() const {
    std::vector<const MGROUP_TRANSFORM*> out;
    out.reserve(components_.size());
    for (const auto& c : components_) out.push_back(c->description);
    return out;
}

size_t AnimationSet::groupSlot(UINT mesh, UINT group) {
    const std::pair<UINT, UINT> key{mesh, group};
    auto found = std::find(group_keys_.begin(), group_keys_.end(), key);
    if (found != group_keys_.end()) return static_cast<size_t>(found - group_keys_.begin());
    group_keys_.push_back(key);
    return group_keys_.size() - 1;
}

size_t AnimationSet::vertexSlot(VECTOR3* where) {
    auto found =
        std::find_if(vertices_.begin(), vertices_.end(), [where](const Vertex& v) { return v.where == where; });
    if (found != vertices_.end()) return static_cast<size_t>(found - vertices_.begin());
    vertices_.push_back({where, *where, {}});
    return vertices_.size() - 1;
}

}  // namespace host
