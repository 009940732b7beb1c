#pragma once
/// CapsuleCollider: a cylinder with round caps along one local axis (ragdoll limbs).

#include "platform/physics/Collider.h"

namespace wm {

class CapsuleCollider : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float radius);
    /// Length from end to end, caps included; never less than two radii.
    float height() const { return height_; }
    void setHeight(float height);
    /// The local axis the capsule lies along: 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    void setDirection(int axis);

    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace wm
