/*
 * Computes shake and punch offsets from rest. A shake draws its random waypoints once into a path,
 * which is then sampled by progress; a punch is a pure formula with no stored state. Both give
 * zero at progress 0 and 1.
 */
#include "platform/tween/ShakeMotion.h"

#include <algorithm>
#include <cmath>

namespace wm::shake {
namespace {

// A uniform height plus a uniform angle spreads directions evenly over the sphere.
Vec3 randomDirection(Random& random) {
    const float z = random.range(-1.0f, 1.0f);
    const float angle = random.range(0.0f, 2 * kPi);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

/// `direction` turned by `degrees` about a random axis at right angles to it.
Vec3 turnedAside(const Vec3& direction, float degrees, Random& random) {
    Vec3 axis = glm::cross(direction, randomDirection(random));
    // Nearly parallel vectors give a cross product too short to normalize, so a fixed axis that is
    // not close to `direction` steps in.
    if (glm::length(axis) < 1e-4f) axis = glm::cross(direction, std::fabs(direction.y) < 0.9f ? kUp : kRight);
    return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis)) * direction;
}

} // namespace

void buildPath(std::vector<Vec3>& path, float seconds, const Vec3& strength, int vibrato, float randomness,
               bool fadeOut, Random& random) {
    // Ten jolts per second over 0.5 s give 5 waypoints. The minimum of 2 also keeps the fade's
    // divisor above zero.
    const int count = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * seconds)));
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    path.resize(static_cast<std::size_t>(count));
    Vec3 direction = randomDirection(random);
    for (int i = 0; i + 1 < count; ++i) {
        // With 5 waypoints the sizes are 1, 0.75, 0.5 and 0.25, then the zero set after the loop.
        const float size = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count - 1) : 1;
        path[static_cast<std::size_t>(i)] = direction * strength * size;
        // Jolts alternate roughly back and forth; randomness spreads them around.
        direction = turnedAside(-direction, random.range(-spread, spread), random);
    }
    path.back() = Vec3(0);
}

Vec3 pathOffset(const std::vector<Vec3>& path, float progress) {
    if (path.empty() || !(progress > 0)) return Vec3(0);
    if (progress >= 1) return path.back();
    const float slices = static_cast<float>(path.size());
    // With 4 waypoints, progress 0.6 gives 2.4: slice 2, 0.4 of the way from path[1] to path[2].
    // The cap guards against rounding up to the size.
    const auto slice = std::min(path.size() - 1, static_cast<std::size_t>(progress * slices));
    const float within = progress * slices - static_cast<float>(slice);
    const Vec3 from = slice == 0 ? Vec3(0) : path[slice - 1];
    return lerp(from, path[slice], within);
}

Vec3 punchOffset(const Vec3& punch, int vibrato, float elasticity, float progress) {
    if (!(progress > 0) || progress >= 1) return Vec3(0);
    const int halves = std::max(0, vibrato) + 1;
    const float x = progress * static_cast<float>(halves);
    const int half = std::min(halves - 1, static_cast<int>(x));
    const float size = 1 - static_cast<float>(half) / static_cast<float>(halves);
    const float side = half % 2 == 0 ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
    // The sine is zero at each swing's ends, so size and side change without a jump. With vibrato
    // 3 and progress 0.625, x is 2.5: the third swing peaks at half of `punch`.
    return punch * (size * side * std::sin(kPi * (x - static_cast<float>(half))));
}

} // namespace wm::shake
