#pragma once
/// Mesh: triangles with their vertex data, as renderers draw them and colliders take them.

#include "platform/math/Math.h"
#include "platform/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wm {

/// Vertex arrays (vertices required; normals, uvs and colours empty or one per vertex) and a
/// triangle list of indices. Triangles wind so that cross(b − a, c − a) points out of their
/// front face: clockwise seen from the front, in the world's left-handed space.
struct Mesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    /// Around the vertices; kept current by the builders and recalculateBounds.
    Bounds bounds;

    std::size_t vertexCount() const { return vertices.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }

    void recalculateBounds();
    /// Smooth normals: each vertex gets the normalised sum of its triangles' face normals
    /// weighted by their area.
    void recalculateNormals();
    /// Whether the arrays agree (lengths, whole triangles, indices in range); a reason if not.
    bool validate(std::string& error) const;

    /// Reads a mesh document:
    ///     {"vertices": [x, y, z, …], "normals": [x, y, z, …], "uvs": [u, v, …],
    ///      "colors": [r, g, b, a, …], "indices": [i, j, k, …]}
    /// vertices and indices are required; missing normals are calculated.
    static std::shared_ptr<Mesh> fromJson(const nlohmann::json& doc, const std::string& key,
                                          std::string& error);
};

} // namespace wm
