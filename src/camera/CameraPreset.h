#pragma once
/// CameraPreset: one framing of the hero by the camera rig, and the framings the game uses.

#include "core/GameStage.h"
#include "platform/math/Math.h"

#include <optional>

namespace wendmoor {

/// Offsets in the rig's offset space (metres); the field of view in degrees, absent when the
/// framing leaves it as it is.
struct CameraPreset {
    wm::Vec3 follow;
    wm::Vec3 aim;
    std::optional<float> fieldOfView;
};

namespace camera_presets {
/// The home screen.
inline const CameraPreset kShow{{0, 1, -2}, {0, 0.4f, 0}, 70.0f};
/// The home screen after a finished level (the upgrade screen).
inline const CameraPreset kUpgrade{{-1.9f, 1.35f, -0.15f}, {0.25f, 0.85f, 0}, 62.0f};
/// Behind the running hero.
inline const CameraPreset kRun{{0, 2.6f, -0.5f}, {0, 1.5f, 0}, 90.0f};
/// Beside the duel; keeps the field of view of the run.
inline const CameraPreset kFight{{5.0f, 2.3f, 1.3f}, {0, 1.9f, 1.3f}, std::nullopt};
/// The first two levels start here instead of the home-screen framing.
inline const CameraPreset kEarlyLevel{{0, 2.6f, -1.5f}, {0, 1.68f, 0}, 90.0f};
/// The run transition passes through this follow offset on its way from show to run.
inline const wm::Vec3 kRunWaypoint{0, 2, -3};
} // namespace camera_presets

/// The framing a freshly created hero starts in.
enum class StartPreset { EarlyLevel, Upgrade, Show };

/// Levels 1 and 2 start close behind the hero; from level 4 on, a level reached by finishing
/// the previous one starts on the upgrade screen; everything else (level 3, and any level at
/// app start while the stage is still Loading) starts on the home screen.
StartPreset chooseStartPreset(int level, GameStage stage);

const CameraPreset& startPresetValues(StartPreset preset);

} // namespace wendmoor
