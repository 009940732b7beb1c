#include "track/LevelElementMgr.h"
namespace wendmoor {
void LevelElementMgr::Init() {}
void LevelElementMgr::SelectElements() {}
void LevelElementMgr::CreateElements(bool) {}

} // namespace wendmoor
