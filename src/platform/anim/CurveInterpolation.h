#pragma once
/// CurveInterpolation: how an animation curve moves between two keys.

#include <optional>
#include <string_view>

namespace wm {

enum class CurveInterpolation {
    /// Straight from key to key at constant rate (a quaternion curve slerps).
    Linear,
    /// A cubic through the keys: each inner key's slope points from its left to its right
    /// neighbour, the first and last keys are flat. Quaternion curves ease in and out of each key.
    Smooth,
};

/// The name content files use ("linear", "smooth").
constexpr std::string_view curveInterpolationName(CurveInterpolation i) {
    return i == CurveInterpolation::Smooth ? "smooth" : "linear";
}

/// The interpolation a content name stands for, or nothing for an unknown name.
constexpr std::optional<CurveInterpolation> parseCurveInterpolation(std::string_view name) {
    if (name == "linear") return CurveInterpolation::Linear;
    if (name == "smooth") return CurveInterpolation::Smooth;
    return std::nullopt;
}

} // namespace wm
