#pragma once
/// MeshData: triangle geometry as the renderer takes it.

#include "platform/math/Math.h"

#include <cstdint>
#include <vector>

namespace wm::gl {

/// Triangles wind clockwise seen from their front side (the left-handed convention); back
/// faces are culled. Normals and uvs are optional (empty), otherwise one per position: missing
/// normals are computed smooth from the triangles, missing uvs are zero.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    /// Three per triangle, each below positions.size().
    std::vector<std::uint32_t> indices;
};

} // namespace wm::gl
