/*
 * Plays the fall on the player's current animator when an object tagged "Player" enters and the
 * runner is not flying; without a player or an animator nothing happens.
 */
#include "track/obstacles/JumpTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "player/AnimatorMgr.h"
#include "player/PlayerCtrl.h"
#include "track/obstacles/ObstacleProbes.h"

namespace wendmoor {

void JumpTrigger::onTriggerEnter(wm::Collider& other) {
    if (!other.object().compareTag("Player") || runnerFlies()) return;
    PlayerCtrl* player = PlayerCtrl::Instance;
    if (!player) return;
    if (AnimatorMgr* animator = player->curAnimatorMgr.get()) animator->Fall();
}

} // namespace wendmoor
