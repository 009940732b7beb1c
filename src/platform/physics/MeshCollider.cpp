/*
 * Keeps the collision mesh as a shared, read-only object: an edit of vertices or indices builds a
 * whole new mesh and passes it through setMesh, which swaps it in and reports the shape change.
 */
#include "platform/physics/MeshCollider.h"

namespace wm {

void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> mesh) {
    mesh_ = std::move(mesh);
    shapeChanged();
}

void MeshCollider::replace(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = std::move(vertices);
    mesh->triangles = std::move(indices);
    setMesh(std::move(mesh));
}

void MeshCollider::setTriangles(const std::vector<Vec3>& vertices,
                                const std::vector<std::uint32_t>& indices) {
    replace(vertices, indices);
}

void MeshCollider::setVertices(std::vector<Vec3> vertices) {
    // Copies the half that stays. Without a mesh yet that half is empty, so a first call leaves
    // vertices with no triangles until setIndices follows.
    replace(std::move(vertices), mesh_ ? mesh_->triangles : std::vector<std::uint32_t>{});
}

void MeshCollider::setIndices(std::vector<std::uint32_t> indices) {
    replace(mesh_ ? mesh_->vertices : std::vector<Vec3>{}, std::move(indices));
}

void MeshCollider::setGroundSurface(bool on) {
    groundSurfaceWanted_ = on;
    if (!on) surface_.reset();
}

const GroundSurface* MeshCollider::groundSurface() const {
    if (!groundSurfaceWanted_ || !mesh_) return nullptr;
    // Rebuilds the index once the mesh is a different object; comparing addresses is enough
    // because the edits here replace the mesh instead of changing it.
    if (!surface_ || surface_->mesh() != mesh_.get()) surface_ = std::make_unique<GroundSurface>(mesh_);
    return surface_.get();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = mesh_;
    return s;
}

} // namespace wm
