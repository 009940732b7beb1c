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
    replace(std::move(vertices), mesh_ ? mesh_->triangles : std::vector<std::uint32_t>{});
}

void MeshCollider::setIndices(std::vector<std::uint32_t> indices) {
    replace(mesh_ ? mesh_->vertices : std::vector<Vec3>{}, std::move(indices));
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = mesh_;
    return s;
}

} // namespace wm
