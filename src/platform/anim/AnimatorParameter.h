#pragma once
/// AnimatorParameter: a named value of a controller that game code sets and transitions test.

#include <string>
#include <string_view>

namespace wm {

/// The kinds of parameter. A trigger is a bool that a transition consumes when it fires.
enum class AnimatorParameterType { Int, Float, Bool, Trigger };

/// The name content files use for a kind ("int", "float", "bool", "trigger").
constexpr std::string_view parameterTypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "";
}

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    /// Starting values, by kind (a trigger always starts unset).
    int defaultInt = 0;
    float defaultFloat = 0;
    bool defaultBool = false;
};

} // namespace wm
