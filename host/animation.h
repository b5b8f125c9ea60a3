// A vessel's animations: components that turn, shift or scale mesh groups or
// vectors held by the vessel, driven by animation states and carried along by
// their parent components.
//
// The meshes and vertex lists as the vessel gives them are the pose at each
// animation's initial state. A component's own transform at state s is
// T(f(s)) * T(f(s0))^-1, f being its fraction of the state range; its world
// transform is its parent's world transform times its own. Mesh groups only
// record the product of the world transforms of the components that move
// them (the host reads no mesh file); vertex lists are rewritten in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "host_types.h"

namespace host {

// Affine transform of the vessel frame, 3 rows x 4 columns (rotation|shift).
struct Affine {
    double m[3][4];
    static Affine identity();
    Affine operator*(const Affine& o) const;  // this after o
    VECTOR3 apply(const VECTOR3& v) const;
};

class AnimationSet {  // one per vessel
public:
    AnimationSet();
    ~AnimationSet();
    AnimationSet(const AnimationSet&) = delete;
    AnimationSet& operator=(const AnimationSet&) = delete;

    UINT create(double initial_state);  // ids 0, 1, 2, ...
    // Null when refused: an unknown animation, no description, or a parent
    // that is not a component of this set.
    ANIMATIONCOMPONENT_HANDLE addComponent(UINT anim, double state0, double state1, MGROUP_TRANSFORM* trans,
                                           ANIMATIONCOMPONENT_HANDLE parent);
    bool set(UINT anim, double state);  // false for an unknown id
    double state(UINT anim) const;      // 0 for an unknown id
    size_t count() const;

    struct GroupPose {
        UINT mesh;
        UINT group;
        Affine transform;
    };
    // One entry per (mesh, group) moved by any mesh-group component, in the order
    // first seen; vertex-list components are not listed (they rewrite in place).
    std::vector<GroupPose> groups() const;

    // The description each component was added with, in the order added. The
    // simulator keeps these pointers, so a vessel must keep them alive.
    std::vector<const MGROUP_TRANSFORM*> descriptions() const;

private:
    struct Component;
    struct Animation {
        double initial;  // the state at which the given pose holds
        double state;
        std::vector<Component*> components;  // in the order added
    };
    // A vector moved by vertex-list components: its value when first named,
    // and every component naming it, in the order added.
    struct Vertex {
        VECTOR3* where;
        VECTOR3 rest;
        std::vector<const Component*> movers;
    };

    void refreshSubtree(Component& top);
    void rewriteVertices(const Component& c);
    size_t groupSlot(UINT mesh, UINT group);
    size_t vertexSlot(VECTOR3* where);

    std::vector<Animation> animations_;
    // Owned here so that handles (their addresses) stay put; parents come
    // before their children, so this order is also a valid update order.
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::pair<UINT, UINT>> group_keys_;  // (mesh, group), in the order first seen
    std::vector<Vertex> vertices_;
    std::uint64_t pass_ = 0;        // stamps the components refreshed by one set()
    std::vector<Component*> todo_;  // refreshSubtree's work list, kept to spare allocations
};

}  // namespace host
