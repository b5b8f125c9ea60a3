// Animation tables. A vessel's animations are rows of components: each row
// names the animation it belongs to (consecutive rows of one animation share
// it), the transform of its mesh groups, and the component it hangs on and
// the one later rows hang on. One loop creates the animations and adds the
// components.
//
// The host keeps a pointer to every component description for as long as
// the animation lives. Module-wide descriptions are built once from the
// table (`buildTransforms`, kept in a static by the module); a vessel whose
// descriptions point into its own fields (local vertex lists) builds its own
// with `makeTransform` and keeps them for its life.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "host_api.h"

namespace kit {

enum class Transform { kRotate, kTranslate, kScale };

struct ComponentSpec {
    Transform type;
    UINT mesh;                     // mesh index, or LOCALVERTEXLIST
    std::span<const UINT> groups;  // group indices (for a vertex list, see makeTransform)
    VECTOR3 a;                     // rotation and scale: reference point; translation: shift
    VECTOR3 b;                     // rotation: axis; scale: factors per axis
    double degrees = 0;            // rotation angle at state 1, stored in radians as a float
};

// The host's transform record of one component. `groups`/`count`, when
// given, replace the row's group list (a local vertex list of the vessel).
std::unique_ptr<MGROUP_TRANSFORM> makeTransform(const ComponentSpec& spec, UINT* groups = nullptr, UINT count = 0);

template <typename V>
struct AnimationRow {
    UINT V::*anim;
    ComponentSpec spec;
    ANIMATIONCOMPONENT_HANDLE V::*parent = nullptr;  // the component this one hangs on
    ANIMATIONCOMPONENT_HANDLE V::*keep = nullptr;    // where this component's handle is kept
    double state0 = 0.0, state1 = 1.0;               // the animation states it runs over
};

// The descriptions of every row of a table, in row order.
template <typename V>
std::vector<std::unique_ptr<MGROUP_TRANSFORM>> buildTransforms(std::span<const AnimationRow<V>> rows) {
    std::vector<std::unique_ptr<MGROUP_TRANSFORM>> built;
    built.reserve(rows.size());
    for (const AnimationRow<V>& row : rows) built.push_back(makeTransform(row.spec));
    return built;
}

// Creates each animation at its first row (with the initial state 0) and
// adds every row's component with its description, hanging it on its parent
// and keeping its handle where a later row needs it.
template <typename V>
void defineAnimations(V& v, std::span<const AnimationRow<V>> rows,
                      std::span<const std::unique_ptr<MGROUP_TRANSFORM>> descriptions) {
    UINT V::*current = nullptr;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const AnimationRow<V>& row = rows[i];
        if (row.anim != current) {
            v.*row.anim = v.CreateAnimation(0.0);
            current = row.anim;
        }
        ANIMATIONCOMPONENT_HANDLE parent = row.parent ? v.*row.parent : nullptr;
        ANIMATIONCOMPONENT_HANDLE handle =
            v.AddAnimationComponent(v.*row.anim, row.state0, row.state1, descriptions[i].get(), parent);
        if (row.keep) v.*row.keep = handle;
    }
}

// An animation and the field that holds its state, for setting every
// animation to its state after a scenario is read.
template <typename V>
struct AnimationState {
    UINT V::*anim;
    double V::*state;
};

template <typename V>
void setAnimations(V& v, std::span<const AnimationState<V>> rows) {
    for (const AnimationState<V>& row : rows) v.SetAnimation(v.*row.anim, v.*row.state);
}

}  // namespace kit
