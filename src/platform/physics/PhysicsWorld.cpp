/*
 * Attaches a physics world to a scene and forwards its steps and queries to the Bullet backend it
 * owns. The world is made by `of` when missing, while `find` only looks. Within a fixed step,
 * fixedStep has to come before afterFixedStep, which hands out the trigger enters the step
 * gathered.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/BulletWorld.h"

namespace wm {

// `scene_` is declared before `backend_` and so is set first; the backend receives a world whose
// scene() already works.
PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(&scene), backend_(std::make_unique<physics::BulletWorld>(*this)) {}

// Defined here, where BulletWorld is a complete type, as unique_ptr needs that to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(Scene& scene) {
    if (PhysicsWorld* world = scene.extension<PhysicsWorld>()) return *world;
    return scene.addExtension(std::make_unique<PhysicsWorld>(scene));
}

PhysicsWorld* PhysicsWorld::find(const Scene& scene) {
    return scene.extension<PhysicsWorld>();
}

Vec3 PhysicsWorld::gravity() const {
    return backend_->gravity();
}

void PhysicsWorld::setGravity(const Vec3& gravity) {
    backend_->setGravity(gravity);
}

void PhysicsWorld::fixedStep(float dt) {
    backend_->step(dt);
}

void PhysicsWorld::afterFixedStep() {
    backend_->deliverTriggerEnters();
}

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask mask, bool hitTriggers) {
    return backend_->raycast(origin, direction, maxDistance, mask, hitTriggers);
}

void PhysicsWorld::overlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                                 LayerMask mask, bool hitTriggers) {
    backend_->overlapSphere(center, radius, mask, hitTriggers, &out);
}

bool PhysicsWorld::checkSphere(const Vec3& center, float radius, LayerMask mask, bool hitTriggers) {
    // Same backend query as overlapSphere; the null list asks for just the yes or no.
    return backend_->overlapSphere(center, radius, mask, hitTriggers, nullptr);
}

std::size_t PhysicsWorld::colliderCount() const {
    return backend_->colliderCount();
}

std::size_t PhysicsWorld::bodyCount() const {
    return backend_->bodyCount();
}

} // namespace wm
