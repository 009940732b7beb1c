/*
 * Keeps the dimensions of a capsule, reports a change through shapeChanged() only when a value
 * differs from the stored one, and turns them into a shape description on request.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace wm {

void CapsuleCollider::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    if (height == height_) return;
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    if (axis < 0 || axis > 2) {
        log::error("{}: capsule direction {} is not an axis (0 x, 1 y, 2 z)", object().name(), axis);
        return;
    }
    if (axis == direction_) return;
    direction_ = axis;
    shapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = std::fabs(radius_);
    // Signs are dropped and the height is raised to two radii if shorter: radius 0.5 with height
    // 0.6 gives 1.0.
    s.height = std::max(std::fabs(height_), 2 * s.radius);
    s.axis = direction_;
    return s;
}

} // namespace wm
