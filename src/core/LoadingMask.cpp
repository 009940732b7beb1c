/*
 * Gives the scene and level hooks bodies that do nothing.
 */
#include "core/LoadingMask.h"
namespace wendmoor {
void LoadingMask::LoadSceneSuccess() {}
void LoadingMask::BeginRestartLv() {}
void LoadingMask::BeginNextLv() {}

} // namespace wendmoor
