#include "player/PlayerMovementCtrl.h"
namespace wendmoor {
PlayerMovementCtrl* PlayerMovementCtrl::Instance = nullptr;
void PlayerMovementCtrl::awake() {}
void PlayerMovementCtrl::onDestroy() {}
void PlayerMovementCtrl::update() {}
void PlayerMovementCtrl::Init() {}
void PlayerMovementCtrl::Move(wm::Vec2, float) {}
void PlayerMovementCtrl::SpeedDownOnce() {}
void PlayerMovementCtrl::Run() {}
void PlayerMovementCtrl::HardRun() {}
void PlayerMovementCtrl::Fly() {}
void PlayerMovementCtrl::Attack() {}
void PlayerMovementCtrl::Victory() {}
void PlayerMovementCtrl::EnableRagdoll() {}
void PlayerMovementCtrl::DisableRagdoll() {}
void PlayerMovementCtrl::InitRagdoll() {}

} // namespace wendmoor
