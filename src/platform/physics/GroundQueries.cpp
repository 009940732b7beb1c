#include "platform/physics/GroundQueries.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

namespace wm::physics {
namespace {

// A ground's up must be the world's up this closely for its view from above to hold.
constexpr float kUprightGround = 1e-6f;
// Room beyond the collision world's contact threshold, for its rounding.
constexpr float kBandSlack = 1e-3f;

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

bool sphereOnGround(const ColliderEntry& e, const Vec3& center, float radius, float queryThreshold,
                    bool& touches) {
    if (!e.built.shape) return false;
    // The collision world's contact test also reports near contacts, up to a threshold beyond
    // the radius, and whether it finds one in that band depends on how it culls triangles: the
    // band is left to it, so the answers given here are the ones it gives.
    const float threshold = std::max(
        gContactBreakingThreshold,
        std::min(queryThreshold, e.built.shape->getContactBreakingThreshold(gContactBreakingThreshold)));
    const float band = threshold + kBandSlack;
    const GroundAnswer answer = groundUnder(e, center, radius + band);
    if (answer.kind == GroundAnswer::Kind::Unknown) return false;
    if (answer.kind == GroundAnswer::Kind::Clear) {
        touches = false;
        return true;
    }
    // Both faces of the mesh collide: the sphere touches the patch under it from either side.
    const float distance = std::abs(glm::dot(center - answer.point, answer.normal));
    if (distance > radius && distance < radius + band) return false;
    touches = distance <= radius;
    return true;
}

} // namespace wm::physics
