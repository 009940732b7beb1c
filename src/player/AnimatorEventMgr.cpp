/*
 * Defines the lifecycle hooks and animation event handlers with empty bodies, so calling one of
 * them here changes nothing.
 */
#include "player/AnimatorEventMgr.h"
namespace wendmoor {
void AnimatorEventMgr::awake() {}
void AnimatorEventMgr::start() {}
void AnimatorEventMgr::RunningAnimEvent() {}
void AnimatorEventMgr::SwimmingAnimEvent() {}
void AnimatorEventMgr::AttackAnimEvent() {}
void AnimatorEventMgr::EnemyAttackAnimEvent() {}
void AnimatorEventMgr::OnAttackEnded() {}
void AnimatorEventMgr::OnEnemyAttackEnded() {}

} // namespace wendmoor
