#include "track/StartPlatform.h"
namespace wendmoor {
void StartPlatform::start() {}
void StartPlatform::ClaseDoor() {}
void StartPlatform::OpenDoor() {}
void StartPlatform::ShowLaser() {}
void StartPlatform::HideLaser() {}
void StartPlatform::PlayerLaserPart() {}
void StartPlatform::StopLaserPart() {}
void StartPlatform::PlayUpHeadlthPart() {}
void StartPlatform::PlayUpDamagePart() {}

} // namespace wendmoor
