#pragma once
/// CameraTransition: the stepped moves between framings. A transition is a fixed number of
/// steps a fixed time apart; each step writes the offsets it names (spherical blends of the
/// offset vectors) and, where it names one, the field of view (a linear blend).

#include "platform/math/Math.h"

#include <optional>

namespace wendmoor {

enum class CameraTransitionKind {
    /// Home screen to run, through a waypoint behind and above the hero (70 steps, about 2 s).
    Run,
    /// Run to duel (40 steps, about 1 s).
    Fight,
    /// Upgrade screen back to the home screen (40 steps, about 1 s).
    UpgradeToShow,
};

/// What one step writes; an absent value is left as it is.
struct CameraStep {
    wm::Vec3 follow;
    std::optional<wm::Vec3> aim;
    std::optional<float> fieldOfView;
};

/// How many steps the transition has.
int transitionStepCount(CameraTransitionKind kind);
/// Seconds of engine time between two steps.
double transitionStepSeconds(CameraTransitionKind kind);
/// Step `i` (1 … transitionStepCount) of the transition. The run transition always starts
/// from the home-screen framing, whatever was set before.
CameraStep transitionStep(CameraTransitionKind kind, int i);

} // namespace wendmoor
