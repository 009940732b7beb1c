/*
 * Registers the joint with its scene's physics world on enable and withdraws it on disable,
 * destroy or destruction, a non-null `world_` marking that it is in.
 */
#include "platform/physics/Joint.h"

#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

namespace wm {

Joint::~Joint() {
    leaveWorld();
}

bool Joint::holds() const {
    // An entry can exist before its constraint does, so both are checked.
    return entry_ && entry_->constraint != nullptr;
}

void Joint::onEnable() {
    joinWorld();
}

void Joint::onDisable() {
    leaveWorld();
}

void Joint::onDestroy() {
    leaveWorld();
}

void Joint::joinWorld() {
    if (world_) return;
    Scene* scene = object().scene();
    if (!scene) return;
    PhysicsWorld::of(*scene).backend().addJoint(*this);
}

void Joint::leaveWorld() {
    if (world_) world_->backend().removeJoint(*this);
}

} // namespace wm
