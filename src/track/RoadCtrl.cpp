#include "track/RoadCtrl.h"
namespace wendmoor {
RoadCtrl* RoadCtrl::Instance = nullptr;
void RoadCtrl::awake() {}
void RoadCtrl::onDestroy() {}
void RoadCtrl::Init() {}
void RoadCtrl::CreatElement() {}
void RoadCtrl::CreateGameLevel() {}
void RoadCtrl::RoadCreateFinish() {}

} // namespace wendmoor
