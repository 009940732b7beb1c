/*
 * Answers a walking runner's contact with the jump animation, the launch and then the hit event.
 */
#include "track/obstacles/Trampoline.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "player/AnimatorMgr.h"
#include "player/PlayerCtrl.h"
#include "track/obstacles/ObstacleHit.h"
#include "track/obstacles/ObstacleProbes.h"

namespace wendmoor {

void Trampoline::onTriggerEnter(wm::Collider& other) {
    if (!other.object().compareTag("Player") || runnerFlies()) return;
    PlayerCtrl* player = PlayerCtrl::Instance;
    if (!player) return;
    // The animator is optional: without one the launch and the hit still happen, whereas without a
    // player neither does.
    if (AnimatorMgr* animator = player->curAnimatorMgr.get()) animator->Jump();
    player->PlayerJump(power);
    ObstacleHit::raise("Trampoline");
}

} // namespace wendmoor
