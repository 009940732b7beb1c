#include "player/PlayerCtrl.h"
namespace wendmoor {
PlayerCtrl* PlayerCtrl::Instance = nullptr;
void PlayerCtrl::awake() {}
void PlayerCtrl::onDestroy() {}
void PlayerCtrl::lateUpdate() {}
void PlayerCtrl::Init() {}
void PlayerCtrl::SetPlayerSF() {}
void PlayerCtrl::SelectPlayerIdChange(const std::string&) {}
void PlayerCtrl::SetElementSkin(const std::vector<std::string>&) {}
void PlayerCtrl::PlayerSpeedChange(float) {}
void PlayerCtrl::PlayerLvChange(int) {}
void PlayerCtrl::GameStart() {}
void PlayerCtrl::GamePause() {}
void PlayerCtrl::GameResume() {}
void PlayerCtrl::RotatePlayer(wm::Vec3) {}
void PlayerCtrl::BeginFight() {}
void PlayerCtrl::StopRunningAnim() {}
void PlayerCtrl::PlayerBeHit() {}
void PlayerCtrl::PlayerDead() {}
void PlayerCtrl::PlayerJump(float) {}
void PlayerCtrl::PlayerReborn() {}
void PlayerCtrl::PlayerVictory() {}
void PlayerCtrl::CreateHero() {}
void PlayerCtrl::InitHero(const std::string&) {}
void PlayerCtrl::InitFightData() {}
void PlayerCtrl::InitPlayerAttackNum() {}

} // namespace wendmoor
