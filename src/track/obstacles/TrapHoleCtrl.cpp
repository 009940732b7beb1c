/*
 * awake() settles which box is used, one set beforehand taking precedence, and update() does
 * nothing while there is none.
 */
#include "track/obstacles/TrapHoleCtrl.h"

#include "platform/physics/BoxCollider.h"
#include "platform/scene/SceneObject.h"
#include "track/obstacles/ObstacleProbes.h"

namespace wendmoor {

void TrapHoleCtrl::awake() {
    if (!_collider) _collider = object().getComponent<wm::BoxCollider>();
}

void TrapHoleCtrl::update() {
    if (wm::BoxCollider* box = _collider.get()) box->setIsTrigger(!runnerFlies());
}

} // namespace wendmoor
