/*
 * Describes an upright capsule and hands each move to the world's backend, keeping the returned
 * flags until the next move or enable. A new radius or height goes through shapeChanged(), while
 * slope limit and skin are simply read afresh at each move.
 */
#include "platform/physics/CharacterController.h"

#include "platform/log/Log.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace wm {

void CharacterController::setRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    shapeChanged();
}

void CharacterController::setHeight(float height) {
    if (height == height_) return;
    height_ = height;
    shapeChanged();
}

CollisionFlags CharacterController::move(const Vec3& motion) {
    if (!isActiveAndEnabled() || !world() || !entry()) {
        // The game keeps calling move on a controller switched off for a ragdoll: say it once.
        if (!warnedDisabled_) log::warning("{}: move on a disabled character controller", object().name());
        warnedDisabled_ = true;
        flags_ = CollisionFlags::None;
        return flags_;
    }
    physics::MoveSettings settings;
    // The cosine is the least upward part of a floor's normal: 45 degrees gives about 0.707, 0
    // degrees gives 1.
    settings.walkableCos = std::cos(glm::radians(std::clamp(slopeLimit_, 0.0f, 90.0f)));
    settings.skin = skinWidth_;
    flags_ = world()->backend().moveCharacter(*entry(), motion, settings);
    return flags_;
}

ColliderShape CharacterController::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = std::fabs(radius_);
    s.height = std::max(std::fabs(height_), 2 * s.radius);
    s.axis = 1;
    return s;
}

void CharacterController::onEnable() {
    // Cleared so that isGrounded() does not report ground touched before the component was
    // switched off.
    flags_ = CollisionFlags::None;
    warnedDisabled_ = false;
    Collider::onEnable();
}

} // namespace wm
