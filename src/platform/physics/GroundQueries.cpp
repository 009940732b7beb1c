#include "platform/physics/GroundQueries.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace wm::physics {
namespace {

// A ground's up must be the world's up this closely for its view from above to hold.
constexpr float kUprightGround = 1e-6f;

} // namespace

GroundAnswer groundUnder(const ColliderEntry& e, const Vec3& center, float radius) {
    GroundAnswer unknown;
    if (!e.collider || !e.object || !e.built.meshInterface) return unknown;
    const GroundSurface* surface = e.collider->groundSurface();
    if (!surface || surface->mesh() != e.built.mesh.get()) return unknown;
    const btTransform& pose = e.object->getWorldTransform();
    const btVector3 up = pose.getBasis().getColumn(1);
    if (std::abs(up.x()) > kUprightGround || std::abs(up.z()) > kUprightGround || up.y() <= 0) return unknown;
    const btVector3 scale = e.built.meshInterface->getScaling();
    const float across = std::min(std::abs(scale.x()), std::abs(scale.z()));
    if (!(across > kEpsilon) || !(std::abs(scale.y()) > kEpsilon)) return unknown;
    const Vec3 local = toVec3(pose.invXform(toBt(center))) / toVec3(scale);
    GroundAnswer answer = surface->under(local, radius / across);
    if (answer.kind == GroundAnswer::Kind::Plane) {
        answer.point = toVec3(pose(toBt(answer.point) * scale));
        answer.normal = glm::normalize(toVec3(pose.getBasis() * (toBt(answer.normal) / scale)));
    }
    return answer;
}

bool sphereOnGround(const ColliderEntry& e, const Vec3& center, float radius, bool& touches) {
    const GroundAnswer answer = groundUnder(e, center, radius);
    if (answer.kind == GroundAnswer::Kind::Unknown) return false;
    // Both faces of the mesh collide: the sphere touches the patch under it from either side.
    touches = answer.kind == GroundAnswer::Kind::Plane &&
              std::abs(glm::dot(center - answer.point, answer.normal)) <= radius;
    return true;
}

} // namespace wm::physics
