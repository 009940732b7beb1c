/*
 * Describes a sphere by the magnitude of its radius, so -2 reads as 2, and announces only real
 * radius changes.
 */
#include "platform/physics/SphereCollider.h"

#include <cmath>

namespace wm {

void SphereCollider::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = std::fabs(radius_);
    return s;
}

} // namespace wm
