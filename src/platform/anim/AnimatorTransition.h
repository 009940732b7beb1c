#pragma once
/// AnimatorTransition: a move from one state (or from any state) to another, when its
/// conditions hold and, if it has one, once its exit time is reached.

#include "platform/anim/AnimatorCondition.h"

#include <string>
#include <vector>

namespace wm {

struct AnimatorTransition {
    /// Source state name; empty for an any-state transition.
    std::string from;
    /// Destination state name.
    std::string to;
    std::vector<AnimatorCondition> conditions;
    /// With an exit time the transition waits until the source's normalised time reaches
    /// `exitTime`; in a looping state an exit time below 1 is tested each time a loop passes it.
    bool hasExitTime = false;
    float exitTime = 1;
    /// Crossfade in seconds: the new state's pose blends in from the pose at the moment of the
    /// transition. Events of the state left never fire after the transition.
    float duration = 0;
    /// Any-state transitions only: whether it may restart the state it leads to.
    bool canTransitionToSelf = false;

    /// Destination index, set by AnimatorController::resolve.
    int toIndex = -1;

    /// Adds a condition.
    AnimatorTransition& when(std::string parameter, ConditionMode mode, float threshold = 0) {
        conditions.push_back({std::move(parameter), mode, threshold});
        return *this;
    }
    /// Adds the condition that a trigger (or bool) is set.
    AnimatorTransition& whenTrigger(std::string parameter) {
        return when(std::move(parameter), ConditionMode::IsTrue);
    }
    /// Makes the transition wait for a normalised time of the source state.
    AnimatorTransition& atExitTime(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorTransition& crossfade(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorTransition& allowToSelf(bool allow = true) {
        canTransitionToSelf = allow;
        return *this;
    }
};

} // namespace wm
