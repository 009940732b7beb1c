#include "duel/EnemyCtrl.h"
namespace wendmoor {
EnemyCtrl* EnemyCtrl::Instance = nullptr;
void EnemyCtrl::awake() {}
void EnemyCtrl::onDestroy() {}
void EnemyCtrl::Init() {}
void EnemyCtrl::CreateEnemy() {}
void EnemyCtrl::InitEnemy() {}
void EnemyCtrl::BeginFight() {}
void EnemyCtrl::EnemyBeHit() {}
void EnemyCtrl::CurPlayerAttackNumChange(int) {}
void EnemyCtrl::PlayerDead() {}
void EnemyCtrl::PlayerReborn() {}
void EnemyCtrl::EnemyDead() {}
void EnemyCtrl::GamePause() {}
void EnemyCtrl::GameResume() {}
void EnemyCtrl::UpdateFrame(float) {}
void EnemyCtrl::EnemyAttack() {}
void EnemyCtrl::InitRagdoll() {}
wm::Routine EnemyCtrl::AttackRhythm() {
    co_return;
}

} // namespace wendmoor
