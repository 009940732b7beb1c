#pragma once
/// GroundSurface: a triangle mesh seen from above, answering what lies under a disk without a
/// collision query.

#include "platform/math/Math.h"
#include "platform/physics/TriangleMesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace wm {

/// What a ground surface says about the vertical prism over a disk (x, z, radius) of its space.
struct GroundAnswer {
    enum class Kind : std::uint8_t {
        /// The disk lies whole on one plane of the mesh, away from every edge and hole: `point`
        /// and `normal` (unit, pointing up) give that plane, and nothing else of the mesh is
        /// inside the prism.
        Plane,
        /// No triangle of the mesh is inside the prism (off the edges, or inside a hole).
        Clear,
        /// Anything else: an edge or a hole's rim crosses the disk, the triangles there are not
        /// one plane, or the mesh stands upright there. Ask the collision world.
        Unknown,
    };
    Kind kind = Kind::Unknown;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 1, 0};
};

/// An index of a mesh's triangles and open edges over a grid of cells on the x–z plane. Edges
/// that only one triangle uses are the rims (the outline, the borders of holes); edges used by
/// more than two are treated as rims too. The mesh is kept alive by the index.
class GroundSurface {
public:
    explicit GroundSurface(std::shared_ptr<const TriangleMesh> mesh);

    const TriangleMesh* mesh() const { return mesh_.get(); }

    /// The answer for the disk of `radius` around (at.x, at.z); `at.y` is not looked at.
    GroundAnswer under(const Vec3& at, float radius) const;

    /// The height and normal of the surface straight under (x, z) when that point lies on
    /// exactly one plane of the mesh (see under() with a zero radius).
    bool heightAt(float x, float z, float& height, Vec3& normal) const;

private:
    struct Triangle {
        Vec3 a, b, c;
        Vec3 normal;
        float minX, minZ, maxX, maxZ;
    };
    struct Edge {
        Vec2 a, b;
    };

    void build();
    /// The cells over the box [minX, maxX] × [minZ, maxZ], clamped to the grid.
    bool cellRange(float minX, float minZ, float maxX, float maxZ, int& x0, int& z0, int& x1, int& z1) const;

    std::shared_ptr<const TriangleMesh> mesh_;
    std::vector<Triangle> triangles_;
    std::vector<Edge> rims_;
    /// Grid: cell (i, j) is i + j * columns_; items of cell k are start[k] … start[k + 1].
    float originX_ = 0, originZ_ = 0, cell_ = 1;
    int columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> triangleStart_, triangleItems_;
    std::vector<std::uint32_t> rimStart_, rimItems_;
};

} // namespace wm
