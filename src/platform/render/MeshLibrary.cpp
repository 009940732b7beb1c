/*
 * Resolves a mesh key against the built-in shapes first and the asset catalog second, so a catalog
 * mesh keyed "Box" is hidden by the built-in one.
 */
#include "platform/render/MeshLibrary.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/render/PrimitiveMesh.h"

namespace wm {

std::shared_ptr<const Mesh> meshByKey(std::string_view key) {
    std::string_view name = key;
    if (name.starts_with("Builtin/")) name.remove_prefix(8);
    // Covers the enumerators from 1 to Plane; a shape numbered after Plane would not be found.
    for (int i = 1; i <= static_cast<int>(PrimitiveType::Plane); ++i) {
        const auto type = static_cast<PrimitiveType>(i);
        if (primitiveName(type) == name) return primitiveMesh(type);
    }
    // A prefixed key never falls through to the catalog.
    if (key.starts_with("Builtin/")) {
        log::error("{}: no such built-in mesh", key);
        return nullptr;
    }
    if (!AssetDatabase::instance().hasKey(key)) {
        log::error("{}: no mesh with this key in the catalog", key);
        return nullptr;
    }
    return AssetDatabase::instance().load<Mesh>(key);
}

} // namespace wm
