#pragma once
/// AnimatorState: a named node of a controller that plays one clip at a speed.

#include "platform/anim/AnimationClip.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wm {

struct AnimatorState {
    /// Time a state without a clip takes, in seconds (its exit times are measured against it).
    static constexpr float kEmptyLength = 1.0f;

    std::string name;
    /// Asset key of the clip; AnimatorController::resolve loads it when `clip` is not set.
    std::string clipKey;
    /// The clip played; none for an empty state (no pose, no events).
    std::shared_ptr<const AnimationClip> clip;
    /// Playback rate, 1 = the clip's own pace; 0 or more.
    float speed = 1;
    /// Whether the state repeats its clip; unset follows the clip's own loop flag.
    std::optional<bool> loopOverride;
    /// Optional float parameter that multiplies `speed` ("" for none).
    std::string speedParameter;

    // Set by AnimatorController::resolve.
    int speedParameterIndex = -1;
    /// Indices into the controller's transitions, in priority order.
    std::vector<int> transitions;

    float length() const { return clip ? clip->length() : kEmptyLength; }
    bool loop() const { return loopOverride.value_or(clip && clip->loop()); }
};

} // namespace wm
