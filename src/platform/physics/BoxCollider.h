#pragma once
/// BoxCollider: an oriented box.

#include "platform/physics/Collider.h"

namespace wm {

class BoxCollider : public Collider {
public:
    /// Full edge lengths in local space, metres.
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& size);

    ColliderShape shape() const override;

private:
    Vec3 size_{1, 1, 1};
};

} // namespace wm
