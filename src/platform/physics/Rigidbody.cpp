/*
 * Gives a rigid body two homes for its velocities: while `entry_` is set they are read from and
 * written to the physics backend, otherwise the object's own members hold them. Mass and the
 * kinematic, gravity and simulated flags stay in members, and a real change reaches the backend
 * through changed. Enabling joins the scene's world; disabling, destroying or destruction leaves
 * it. Forces need an entry and are dropped without one.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/BulletEntries.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace wm {

Rigidbody::~Rigidbody() {
    leaveWorld();
}

void Rigidbody::setMass(float mass) {
    if (mass == mass_) return;
    mass_ = mass;
    changed();
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    velocity_ = Vec3(0);
    angularVelocity_ = Vec3(0);
    changed();
    // Runs after changed(), so the backend has been told of the new kind before the speeds are
    // zeroed there.
    if (entry_) {
        world_->backend().setVelocity(*entry_, Vec3(0));
        world_->backend().setAngularVelocity(*entry_, Vec3(0));
    }
}

void Rigidbody::setUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    changed();
}

void Rigidbody::setSimulated(bool simulated) {
    if (simulated == simulated_) return;
    simulated_ = simulated;
    changed();
}

Vec3 Rigidbody::velocity() const {
    return entry_ ? world_->backend().velocity(*entry_) : velocity_;
}

void Rigidbody::setVelocity(const Vec3& velocity) {
    if (entry_) {
        world_->backend().setVelocity(*entry_, velocity);
    } else if (!isKinematic_) {
        // A kinematic body outside a world drops the value and keeps its zero velocity.
        velocity_ = velocity;
    }
}

Vec3 Rigidbody::angularVelocity() const {
    return entry_ ? world_->backend().angularVelocity(*entry_) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& velocity) {
    if (entry_) {
        world_->backend().setAngularVelocity(*entry_, velocity);
    } else if (!isKinematic_) {
        angularVelocity_ = velocity;
    }
}

Vec3 Rigidbody::worldCenterOfMass() const {
    if (entry_) return world_->backend().centerOfMass(*entry_);
    const Transform& t = transform();
    const Collider* shape = object().getComponent<Collider>();
    // A center of (0, 1, 0) under scale 2 lies 2 above the object's position before rotation;
    // without a collider the position itself serves.
    const Vec3 center = shape ? shape->center() * t.lossyScale() : Vec3(0);
    return t.position() + t.rotation() * center;
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    if (entry_) world_->backend().addForce(*entry_, force, mode);
}

void Rigidbody::addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!entry_) return;
    const Vec3 com = worldCenterOfMass();
    const float distance = glm::length(com - position);
    // A radius of 0 or less means no limit: every distance gets the full force.
    if (radius > 0 && distance > radius) return;
    // With radius 10 and distance 4 the falloff is 0.6, so a force of 50 becomes 30; at the rim it
    // reaches 0.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // Lowering the blast point tilts the push upward, which throws pieces into the air.
    const Vec3 push = com - (position - Vec3(0, upwardsModifier, 0));
    const float length = glm::length(push);
    // A body centred on the lowered blast point gives no direction to normalise, so it is pushed
    // straight up.
    const Vec3 direction = length > 1e-6f ? push / length : Vec3(0, 1, 0);
    addForce(direction * (force * falloff), mode);
}

Collider* Rigidbody::shapeCollider() const {
    return entry_ && entry_->collider ? entry_->collider->collider : nullptr;
}

void Rigidbody::onEnable() {
    joinWorld();
}

void Rigidbody::onDisable() {
    leaveWorld();
}

void Rigidbody::onDestroy() {
    leaveWorld();
}

void Rigidbody::changed() {
    if (world_) world_->backend().refreshBody(*this);
}

void Rigidbody::joinWorld() {
    if (world_) return;
    Scene* scene = object().scene();
    if (!scene) return;
    PhysicsWorld::of(*scene).backend().addBody(*this);
}

void Rigidbody::leaveWorld() {
    if (world_) world_->backend().removeBody(*this);
}

} // namespace wm
