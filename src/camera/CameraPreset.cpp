/*
 * Picks a new hero's framing from level and stage, then maps that choice to a shared constant
 * returned by reference.
 */
#include "camera/CameraPreset.h"

namespace wendmoor {

StartPreset chooseStartPreset(int level, GameStage stage) {
    if (level == 1 || level == 2) return StartPreset::EarlyLevel;
    if (stage == GameStage::Finish && level >= 4) return StartPreset::Upgrade;
    return StartPreset::Show;
}

const CameraPreset& startPresetValues(StartPreset preset) {
    switch (preset) {
    case StartPreset::EarlyLevel:
        return camera_presets::kEarlyLevel;
    case StartPreset::Upgrade:
        return camera_presets::kUpgrade;
    case StartPreset::Show:
        // Show shares the final return with values outside the enum.
        break;
    }
    return camera_presets::kShow;
}

} // namespace wendmoor
