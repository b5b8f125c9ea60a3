/*
 * Builds a mesh path whose prefix is chosen by gcClientPresent().
 */
#include "mesh_variant.h"

#include "gc_connector.h"

namespace kit {

std::string variantMesh(const char* name) {
    return std::string(gcClientPresent() ? "QUELT/DX9/" : "QUELT/DX7/") + name;
}

}  // namespace kit
