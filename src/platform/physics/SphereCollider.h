#pragma once
/// SphereCollider: a sphere around the collider's center.

#include "platform/physics/Collider.h"

namespace wm {

class SphereCollider : public Collider {
public:
    /// Metres in local space; the largest axis of the object's scale applies.
    float radius() const { return radius_; }
    void setRadius(float radius);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
};

} // namespace wm
