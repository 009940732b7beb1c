#pragma once
/// Integer arithmetic that stops at the ends of int instead of overflowing, for numbers that come
/// from saved or authored data (health, damage, rewards, play time).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace wm {

/// a + b, held within the range of int.
constexpr int saturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// a − b, held within the range of int.
constexpr int saturatingSub(int a, int b) {
    const std::int64_t difference = static_cast<std::int64_t>(a) - b;
    return static_cast<int>(std::clamp<std::int64_t>(difference, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

/// a × b, held within the range of int.
constexpr int saturatingMul(int a, int b) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    return static_cast<int>(
        std::clamp<std::int64_t>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// A float cut to an int (toward zero, as a cast), held within the range of int; NaN gives 0.
inline int saturatingToInt(float value) {
    if (std::isnan(value)) return 0;
    constexpr float kMax = 2147483520.0f; // the largest float below 2^31
    return static_cast<int>(std::clamp(value, -kMax, kMax));
}

} // namespace wm
