#include "player/AnimatorMgr.h"
namespace wendmoor {
void AnimatorMgr::Init() {}
void AnimatorMgr::StartRunning() {}
void AnimatorMgr::StopRunning() {}
void AnimatorMgr::Run() {}
void AnimatorMgr::HardRun() {}
void AnimatorMgr::Fly() {}
void AnimatorMgr::Jump() {}
void AnimatorMgr::Fall() {}
void AnimatorMgr::SetMoveSpeed(float) {}
void AnimatorMgr::BeginCombat() {}
void AnimatorMgr::Attack1() {}
void AnimatorMgr::Attack2() {}
void AnimatorMgr::Attack3() {}
void AnimatorMgr::Attack4() {}
void AnimatorMgr::EnemyAttack1() {}
void AnimatorMgr::EnemyAttack2() {}
void AnimatorMgr::EnemyAttack3() {}
void AnimatorMgr::EnemyAttack4() {}
void AnimatorMgr::BeHit() {}
void AnimatorMgr::FinalAttack() {}
void AnimatorMgr::AttackFast() {}
void AnimatorMgr::Victory() {}
void AnimatorMgr::StopAttacking() {}
void AnimatorMgr::Dead() {}
void AnimatorMgr::Reborn() {}
void AnimatorMgr::SetSpeed(float) {}

} // namespace wendmoor
