/*
 * Turns one animation table row into the host's transform record of the matching kind; the caller
 * owns the returned record and keeps it for as long as its animation is used.
 */
#include "animation_table.h"

namespace kit {

std::unique_ptr<MGROUP_TRANSFORM> makeTransform(const ComponentSpec& spec, UINT* groups, UINT count) {
    if (!groups) {
        // The host reads group lists and never writes them.
        groups = const_cast<UINT*>(spec.groups.data());
        count = static_cast<UINT>(spec.groups.size());
    }
    switch (spec.type) {
        case Transform::kRotate:
            // Degrees become radians as a float, so 90 becomes about 1.5708.
            return std::make_unique<MGROUP_ROTATE>(spec.mesh, groups, count, spec.a, spec.b,
                                                   static_cast<float>(spec.degrees * RAD));
        case Transform::kTranslate:
            return std::make_unique<MGROUP_TRANSLATE>(spec.mesh, groups, count, spec.a);
        case Transform::kScale:
            return std::make_unique<MGROUP_SCALE>(spec.mesh, groups, count, spec.a, spec.b);
    }
    return nullptr;
}

}  // namespace kit
