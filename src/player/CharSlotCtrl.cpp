#include "player/CharSlotCtrl.h"
namespace wendmoor {
void CharSlotCtrl::onDestroy() {}
void CharSlotCtrl::Init(const std::string&) {}
void CharSlotCtrl::InitSlotVFX(const std::string&) {}
void CharSlotCtrl::PlayerLvChange(int) {}

} // namespace wendmoor
