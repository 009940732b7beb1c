/*
 * Computes the camera values of three timed moves purely from the step number, without keeping
 * state. The caller takes the step count and delay, then asks for steps from 1 upward; at the last
 * step the blend factor is 1 and the target framing is reached.
 */
#include "camera/CameraTransition.h"

#include "camera/CameraPreset.h"

namespace wendmoor {
namespace {

constexpr int kRunSteps = 70;
constexpr int kRunHalf = kRunSteps / 2;
constexpr int kShortSteps = 40;

float lerpFov(float from, float to, float t) {
    return from + (to - from) * t;
}

CameraStep runStep(int i) {
    using namespace camera_presets;
    if (i <= kRunHalf) {
        // The cast prevents integer division, which would give 0 until step 35. Step 7 gives t =
        // 0.2 and a field of view of 70 + 20 * 0.2 = 74.
        const float t = static_cast<float>(i) / kRunHalf;
        return {wm::slerp(kShow.follow, kRunWaypoint, t), wm::slerp(kShow.aim, kRun.aim, t),
                lerpFov(*kShow.fieldOfView, *kRun.fieldOfView, t)};
    }
    // The aim and the field of view arrived at step 35 and are left alone from here on.
    const float t = static_cast<float>(i - kRunHalf) / kRunHalf;
    return {wm::slerp(kRunWaypoint, kRun.follow, t), std::nullopt, std::nullopt};
}

CameraStep fightStep(int i) {
    using namespace camera_presets;
    const float t = static_cast<float>(i) / kShortSteps;
    return {wm::slerp(kRun.follow, kFight.follow, t), wm::slerp(kRun.aim, kFight.aim, t), std::nullopt};
}

CameraStep upgradeToShowStep(int i) {
    using namespace camera_presets;
    const float t = static_cast<float>(i) / kShortSteps;
    // Step 10 gives t = 0.25, hence a field of view of 62 + 8 * 0.25 = 64.
    return {wm::slerp(kUpgrade.follow, kShow.follow, t), wm::slerp(kUpgrade.aim, kShow.aim, t),
            lerpFov(*kUpgrade.fieldOfView, *kShow.fieldOfView, t)};
}

} // namespace

int transitionStepCount(CameraTransitionKind kind) {
    return kind == CameraTransitionKind::Run ? kRunSteps : kShortSteps;
}

double transitionStepSeconds(CameraTransitionKind kind) {
    // The floating-point literals matter: 2 / 70 in integers would be 0.
    return kind == CameraTransitionKind::Run ? 2.0 / kRunSteps : 1.0 / kShortSteps;
}

CameraStep transitionStep(CameraTransitionKind kind, int i) {
    switch (kind) {
    case CameraTransitionKind::Run:
        return runStep(i);
    case CameraTransitionKind::Fight:
        return fightStep(i);
    case CameraTransitionKind::UpgradeToShow:
        break;
    }
    return upgradeToShowStep(i);
}

} // namespace wendmoor
