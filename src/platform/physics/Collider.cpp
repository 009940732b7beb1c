/*
 * Carries a collider's enabled state and property changes to the physics backend of its scene.
 * Enabling joins the world, while disabling, destruction and the destructor all leave it. Setters
 * store the new value before asking for a refresh, and outside a world they only store it. Nothing
 * here writes world_ or entry_, which are left to the backend as a friend class.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/BulletEntries.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace wm {

Collider::~Collider() {
    leaveWorld();
}

void Collider::setIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(const Vec3& center) {
    if (center == center_) return;
    center_ = center;
    shapeChanged();
}

// An unchanged hub and radius return early, so repeating the promise costs no refresh.
void Collider::setTravelRound(SceneObject& hub, float radius) {
    if (travelHub_.get() == &hub && travelRadius_ == radius) return;
    travelHub_ = &hub;
    travelRadius_ = radius;
    if (world_) world_->backend().refreshTravel(*this);
}

SceneObject* Collider::travelHub() const {
    return travelHub_.get();
}

void Collider::clearTravelRound() {
    if (!travelHub_) return;
    travelHub_ = nullptr;
    travelRadius_ = 0;
    if (world_) world_->backend().refreshTravel(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return entry_ && entry_->body ? entry_->body->rigidbody : nullptr;
}

void Collider::onEnable() {
    joinWorld();
}

void Collider::onDisable() {
    leaveWorld();
}

void Collider::onDestroy() {
    leaveWorld();
}

void Collider::onTriggerListenerAdded() {
    if (world_) world_->backend().findPairsAgain(*this);
}

void Collider::shapeChanged() {
    if (world_) world_->backend().refreshCollider(*this);
}

void Collider::joinWorld() {
    if (world_) return;
    Scene* scene = object().scene();
    // Without a scene the collider stays outside; only another onEnable tries again.
    if (!scene) return;
    PhysicsWorld::of(*scene).backend().addCollider(*this);
}

void Collider::leaveWorld() {
    if (world_) world_->backend().removeCollider(*this);
}

} // namespace wm
