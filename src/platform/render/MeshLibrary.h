#pragma once
/// MeshLibrary: meshes by key — the built-in shapes by name, everything else from the catalog.

#include "platform/render/Mesh.h"

#include <memory>
#include <string_view>

namespace wm {

/// "Box", "Sphere", "Capsule", "Cylinder", "Quad" and "Plane" (also with the prefix
/// "Builtin/") are the shared built-in meshes; any other key is a mesh asset of the catalog.
/// nullptr, with a logged error naming the key, when there is no such mesh.
std::shared_ptr<const Mesh> meshByKey(std::string_view key);

} // namespace wm
