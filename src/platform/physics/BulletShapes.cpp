#include "platform/physics/BulletShapes.h"

#include "platform/physics/BulletMath.h"

#include <algorithm>
#include <cmath>

namespace wm::physics {
namespace {

// Bullet keeps convex shapes a margin apart; a box thinner than twice the margin would turn
// inside out, so thin boxes get a thinner margin.
constexpr float kBoxMargin = 0.04f;
constexpr float kMinExtent = 1e-4f;

std::unique_ptr<btCollisionShape> makeBox(const Vec3& size, const Vec3& scale) {
    const Vec3 half = glm::max(size * glm::abs(scale) * 0.5f, Vec3(kMinExtent));
    auto box = std::make_unique<btBoxShape>(toBt(half));
    box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

std::unique_ptr<btCollisionShape> makeSphere(float radius, const Vec3& scale) {
    const Vec3 s = glm::abs(scale);
    return std::make_unique<btSphereShape>(std::max(radius * std::max({s.x, s.y, s.z}), kMinExtent));
}

std::unique_ptr<btCollisionShape> makeCapsule(float radius, float height, int axis, const Vec3& scale) {
    const Vec3 s = glm::abs(scale);
    const float radial = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const float r = std::max(radius * radial, kMinExtent);
    const float cylinder = std::max(height * s[axis] - 2 * r, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

bool makeMesh(const ColliderShape& desc, const Vec3& scale, BuiltShape& out, std::string& error) {
    // No mesh yet is normal: the road builder adds the collider first and fills it after, and
    // a prefab sets the vertices and the indices one after the other.
    if (!desc.mesh || desc.mesh->vertices.empty() || desc.mesh->triangles.empty()) return false;
    const TriangleMesh& mesh = *desc.mesh;
    if (!mesh.valid(error)) return false;
    // Bullet reads the arrays in place; the shared mesh keeps them alive as long as the shape.
    // It reads 32-bit indices as unsigned, whatever the pointer type says.
    out.mesh = desc.mesh;
    out.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        mesh.triangleCount(), reinterpret_cast<int*>(const_cast<std::uint32_t*>(mesh.triangles.data())),
        static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(mesh.vertices.size()),
        const_cast<btScalar*>(&mesh.vertices[0].x), static_cast<int>(sizeof(Vec3)));
    out.meshInterface->setScaling(toBt(scale));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshInterface.get(), true, true);
    return true;
}

} // namespace

bool buildShape(const ColliderShape& desc, const Vec3& scale, BuiltShape& out, std::string& error) {
    out.clear();
    switch (desc.kind) {
    case ColliderShape::Kind::Box:
        out.shape = makeBox(desc.size, scale);
        return true;
    case ColliderShape::Kind::Sphere:
        out.shape = makeSphere(desc.radius, scale);
        return true;
    case ColliderShape::Kind::Capsule:
        out.shape = makeCapsule(desc.radius, desc.height, std::clamp(desc.axis, 0, 2), scale);
        return true;
    case ColliderShape::Kind::Mesh:
        if (makeMesh(desc, scale, out, error)) return true;
        out.clear();
        return false;
    }
    return false;
}

float smallestHalfExtent(const btCollisionShape& shape) {
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 e = (hi - lo) * 0.5f;
    return std::max(std::min({e.x(), e.y(), e.z()}), kMinExtent);
}

} // namespace wm::physics
