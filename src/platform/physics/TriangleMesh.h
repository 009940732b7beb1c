#pragma once
/// TriangleMesh: vertices and triangle indices of a mesh collider, shared with the physics world.

#include "platform/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wm {

/// Positions in the collider's local space (metres) and three vertex indices per triangle.
/// Immutable once handed to a collider: the world reads it without copying.
struct TriangleMesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> triangles;

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    /// Whether the indices come in threes and name existing vertices; `error` says why not.
    bool valid(std::string& error) const;
};

inline bool TriangleMesh::valid(std::string& error) const {
    if (triangles.empty()) {
        error = "the mesh has no triangles";
        return false;
    }
    if (triangles.size() % 3 != 0) {
        error = "the triangle index count is not a multiple of 3";
        return false;
    }
    for (std::uint32_t index : triangles) {
        if (index >= vertices.size()) {
            error = "a triangle index is outside the vertex list";
            return false;
        }
    }
    return true;
}

} // namespace wm
