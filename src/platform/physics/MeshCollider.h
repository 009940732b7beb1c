#pragma once
/// MeshCollider: a static triangle mesh (the road). Filled in code by the road builder, or
/// from the prefab fields "vertices" and "triangles".

#include "platform/physics/Collider.h"
#include "platform/physics/GroundSurface.h"
#include "platform/physics/TriangleMesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace wm {

/// Triangle meshes only collide as static or kinematic shapes: a dynamic Rigidbody on the
/// same object is treated as kinematic. Without vertices or without indices the mesh collides
/// with nothing; a malformed one (indices not in threes or past the vertices) is also logged.
/// Both faces of a triangle collide.
class MeshCollider : public Collider {
public:
    const TriangleMesh* mesh() const { return mesh_.get(); }
    /// Shares `mesh` with the world (no copy). Rebuilds the collision shape.
    void setMesh(std::shared_ptr<const TriangleMesh> mesh);
    /// Local-space vertices and three indices into them per triangle.
    void setTriangles(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices);
    /// Prefab fields: each replaces one half of the mesh.
    void setVertices(std::vector<Vec3> vertices);
    void setIndices(std::vector<std::uint32_t> indices);

    ColliderShape shape() const override;

    /// Whether characters may ask the mesh seen from above (a height, a plane, its rims) in
    /// place of sweeping through its triangles: for ground a character walks on. Off by default.
    bool isGroundSurface() const { return groundSurfaceWanted_; }
    void setGroundSurface(bool on);
    /// The index of the current mesh while it is a ground surface (built on first use).
    const GroundSurface* groundSurface() const override;

private:
    void replace(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);

    std::shared_ptr<const TriangleMesh> mesh_;
    bool groundSurfaceWanted_ = false;
    mutable std::unique_ptr<GroundSurface> surface_;
};

} // namespace wm
