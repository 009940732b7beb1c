#pragma once
/// Ease: the easing curves of tweens (the standard Penner set).

#include <optional>
#include <string_view>

namespace wm {

/// An easing curve: maps the linear progress of a loop (0…1) to the progress of its value.
/// Back and Elastic curves leave 0…1 on the way (overshoot); every curve starts at exactly 0
/// and ends at exactly 1. Content stores these as integers: append new curves, never reorder.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The curve every new tween gets unless it sets another ("the default ease").
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for linear progress `t` (clamped to 0…1).
float evaluateEase(Ease ease, float t);
/// The curve's name as content writes it ("OutBack").
std::string_view easeName(Ease ease);
/// The curve with that name (case-sensitive), or none.
std::optional<Ease> easeFromName(std::string_view name);

} // namespace wm
