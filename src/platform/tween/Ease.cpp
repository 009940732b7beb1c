/*
 * Turns linear progress into eased progress with one small formula per curve. The public entry
 * settles both ends itself and passes only values strictly between 0 and 1 to a switch over the
 * curves, so the formulas may be inexact at the ends or undefined outside them. In-out curves are
 * two scaled halves that meet at 0.5. A name table in enum order serves the lookups in both
 * directions.
 */
#include "platform/tween/Ease.h"

#include "platform/math/Math.h"

#include <array>
#include <cmath>

namespace wm {
namespace {

// Overshoot of the Back curves (about 10 % past the target) and its in-out variant.
constexpr float kBack = 1.70158f;
// The in-out form squeezes each overshoot into half the time and half the height, so it takes a
// larger constant.
constexpr float kBackInOut = kBack * 1.525f;

float power(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}
float inPower(float t, int n) {
    return power(t, n);
}
// An out curve is the in curve turned half a circle: time and value both run backward from 1.
float outPower(float t, int n) {
    return 1 - power(1 - t, n);
}
float inOutPower(float t, int n) {
    // The factor 2^(n−1) makes the halves meet: for n = 3 at t = 0.5 the first gives 4 · 0.125 =
    // 0.5, and the second 1 − 1/2 = 0.5.
    return t < 0.5f ? power(2, n - 1) * power(t, n) : 1 - power(-2 * t + 2, n) / 2;
}

float inExpo(float t) {
    // Only approaches 0: at t = 0 this would give 2^−10, about 0.001, which is why evaluateEase
    // answers the ends itself.
    return std::exp2(10 * t - 10);
}
float outExpo(float t) {
    return 1 - std::exp2(-10 * t);
}
float inOutExpo(float t) {
    return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

float inCirc(float t) {
    // Needs t within 0…1; past 1 the root would be of a negative number and yield NaN.
    return 1 - std::sqrt(1 - t * t);
}
float outCirc(float t) {
    return std::sqrt(1 - (t - 1) * (t - 1));
}
float inOutCirc(float t) {
    return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - power(-2 * t + 2, 2)) + 1) / 2;
}

float inBack(float t) {
    return (kBack + 1) * t * t * t - kBack * t * t;
}
float outBack(float t) {
    // `u` runs from −1 to 0, so both terms vanish at the end and the curve settles on 1.
    const float u = t - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float inOutBack(float t) {
    if (t < 0.5f) return (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2;
    const float u = 2 * t - 2;
    return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
}

// Elastic curves: a sine of period 0.3 (0.45 in-out) under an exponential envelope.
float inElastic(float t) {
    // The phase 10.75 puts the sine at −1 when t = 1, so the negated product arrives at exactly
    // the target height.
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}
float outElastic(float t) {
    return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
}
float inOutElastic(float t) {
    // Both halves share this wave. At t = 0.5 it is −1 and both envelopes are 1, so each branch
    // gives 0.5 and the join has no jump.
    const float w = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
    return t < 0.5f ? -(std::exp2(20 * t - 10) * w) / 2 : std::exp2(-20 * t + 10) * w / 2 + 1;
}

// Four parabolic bounces of falling heights.
float outBounce(float t) {
    // `k` is `d` squared, so the first parabola reaches 1 at t = 1/d, about 0.364. Each later one
    // is centred between its two touches of 1 and dips to the constant added: 0.75, 0.9375, then
    // 0.984375.
    constexpr float k = 7.5625f, d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) return k * (t - 1.5f / d) * (t - 1.5f / d) + 0.75f;
    if (t < 2.5f / d) return k * (t - 2.25f / d) * (t - 2.25f / d) + 0.9375f;
    return k * (t - 2.625f / d) * (t - 2.625f / d) + 0.984375f;
}
float inBounce(float t) {
    return 1 - outBounce(1 - t);
}
float inOutBounce(float t) {
    return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
}

// There is no default case, so compilers can warn when a new curve is not handled. An integer
// outside the enum falls out of the switch and plays as Linear.
float evaluateOpen(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return (1 - std::cos(kPi * t)) / 2;
    case Ease::InQuad:
        return inPower(t, 2);
    case Ease::OutQuad:
        return outPower(t, 2);
    case Ease::InOutQuad:
        return inOutPower(t, 2);
    case Ease::InCubic:
        return inPower(t, 3);
    case Ease::OutCubic:
        return outPower(t, 3);
    case Ease::InOutCubic:
        return inOutPower(t, 3);
    case Ease::InQuart:
        return inPower(t, 4);
    case Ease::OutQuart:
        return outPower(t, 4);
    case Ease::InOutQuart:
        return inOutPower(t, 4);
    case Ease::InQuint:
        return inPower(t, 5);
    case Ease::OutQuint:
        return outPower(t, 5);
    case Ease::InOutQuint:
        return inOutPower(t, 5);
    case Ease::InExpo:
        return inExpo(t);
    case Ease::OutExpo:
        return outExpo(t);
    case Ease::InOutExpo:
        return inOutExpo(t);
    case Ease::InCirc:
        return inCirc(t);
    case Ease::OutCirc:
        return outCirc(t);
    case Ease::InOutCirc:
        return inOutCirc(t);
    case Ease::InBack:
        return inBack(t);
    case Ease::OutBack:
        return outBack(t);
    case Ease::InOutBack:
        return inOutBack(t);
    case Ease::InElastic:
        return inElastic(t);
    case Ease::OutElastic:
        return outElastic(t);
    case Ease::InOutElastic:
        return inOutElastic(t);
    case Ease::InBounce:
        return inBounce(t);
    case Ease::OutBounce:
        return outBounce(t);
    case Ease::InOutBounce:
        return inOutBounce(t);
    }
    return t;
}

// Position is the enum value, in both directions. A new curve needs its name at the same place
// here and a larger array size.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",     "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",    "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce"};

} // namespace

// The first test is written as a negation so that NaN also gives 0. Without the second, OutExpo
// would stop at about 0.999.
float evaluateEase(Ease ease, float t) {
    // The ends are exact so that a finished tween lands on its target bit for bit.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return evaluateOpen(ease, t);
}

std::string_view easeName(Ease ease) {
    // A negative value turns into a huge unsigned index, so this one bounds check covers both
    // sides.
    const auto index = static_cast<std::size_t>(ease);
    return index < kNames.size() ? kNames[index] : std::string_view("Linear");
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

} // namespace wm
