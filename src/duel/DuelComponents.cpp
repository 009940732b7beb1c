/*
 * Binds the duel's component types and their members to name strings, so that prefab data can
 * address them through the registry.
 */
#include "duel/DuelComponents.h"

#include "duel/AnimatorEventMgr.h"
#include "duel/EnemyCtrl.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "player/AttackParticleMgr.h"
#include "player/CharSlotCtrl.h"

namespace wendmoor {

void registerDuelComponents(wm::ComponentRegistry& registry) {
    // The quoted names are the lookup keys, separate from the C++ identifiers: a string changed
    // here no longer matches prefabs that use the old one. References into the enemy model hold a
    // prefab's value only until CreateEnemy, which clears and refills them.
    registry.add<EnemyCtrl>("EnemyCtrl")
        .field("enemyGO", &EnemyCtrl::enemyGO)
        .field("characterCtrl", &EnemyCtrl::characterCtrl)
        .field("groundCheckTF", &EnemyCtrl::groundCheckTF)
        .field("groundCheckRadius", &EnemyCtrl::groundCheckRadius)
        .field("layerMask", &EnemyCtrl::layerMask)
        .field("velocity", &EnemyCtrl::velocity)
        .field("isGround", &EnemyCtrl::isGround)
        .field("attackInterval", &EnemyCtrl::attackInterval)
        .field("curElementSkinSMR", &EnemyCtrl::curElementSkinSMR)
        .field("charSlotCtrlList", &EnemyCtrl::charSlotCtrlList)
        .field("isAttackFinish", &EnemyCtrl::isAttackFinish)
        .field("ragdollRigidbodies", &EnemyCtrl::ragdollRigidbodies)
        .field("ragdollColliders", &EnemyCtrl::ragdollColliders);
    // AnimatorEventMgr::start assigns this reference again, so a prefab's value does not last
    // beyond it.
    registry.add<AnimatorEventMgr>("AnimatorEventMgr")
        .field("attackParticleMgr", &AnimatorEventMgr::attackParticleMgr);
}

} // namespace wendmoor
