#pragma once
/// AnimatorCondition: one test of a parameter; a transition fires when all of its tests hold.

#include <string>
#include <string_view>

namespace wm {

/// How a condition tests its parameter. Int and float parameters take Greater, Less, Equals and
/// NotEqual against the threshold; bools take IsTrue and IsFalse; triggers take IsTrue (set).
enum class ConditionMode { IsTrue, IsFalse, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::IsTrue;
    float threshold = 0;
    /// Index of the parameter in its controller, set by AnimatorController::resolve.
    int parameterIndex = -1;
};

/// Whether a numeric value passes a comparison (IsTrue/IsFalse read it as a bool).
constexpr bool conditionHolds(ConditionMode mode, float value, float threshold) {
    switch (mode) {
    case ConditionMode::IsTrue:
        return value != 0;
    case ConditionMode::IsFalse:
        return value == 0;
    case ConditionMode::Greater:
        return value > threshold;
    case ConditionMode::Less:
        return value < threshold;
    case ConditionMode::Equals:
        return value == threshold;
    case ConditionMode::NotEqual:
        return value != threshold;
    }
    return false;
}

} // namespace wm
