/*
 * Hands out a box's edge lengths without signs, so -2 counts as 2, and announces only real size
 * changes.
 */
#include "platform/physics/BoxCollider.h"

namespace wm {

void BoxCollider::setSize(const Vec3& size) {
    if (size == size_) return;
    size_ = size;
    shapeChanged();
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = glm::abs(size_);
    return s;
}

} // namespace wm
