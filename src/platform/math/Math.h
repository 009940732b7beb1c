#pragma once
/// Vector math for the world's conventions: left-handed (x right, y up, z forward), metres,
/// Euler angles in degrees applied z, then x, then y (yaw · pitch · roll as quaternions).

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace wm {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// RGBA colour, each channel 0…1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-6f;

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};

inline Quat identityQuat() {
    return Quat(1, 0, 0, 0);
}

/// Rotation from Euler angles in degrees: z first, then x, then y.
Quat eulerToQuat(const Vec3& degrees);
/// Euler angles in degrees (each 0…360) that eulerToQuat turns back into q.
Vec3 quatToEuler(const Quat& q);
/// Rotation that turns forward into `forward` with `up` kept as close to up as possible.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);

inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float lerpClamped(float a, float b, float t) {
    return lerp(a, b, clamp01(t));
}
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}
inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
/// Shortest signed difference b − a between two angles in degrees, in −180…180.
float deltaAngle(float a, float b);
/// Spherical interpolation of two vectors: direction by arc, length linearly.
Vec3 slerp(const Vec3& a, const Vec3& b, float t);

} // namespace wm
