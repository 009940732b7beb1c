/*
 * Converts between Euler angles, quaternions and look directions, and interpolates between angles
 * or vectors. eulerToQuat() and quatToEuler() rely on the same order of turns, so a change to one
 * must be matched in the other. Inputs with no unique answer, such as parallel axes or a pitch
 * straight up or down, take branches of their own.
 */
#include "platform/math/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace wm {

Quat eulerToQuat(const Vec3& degrees) {
    const Quat yaw = glm::angleAxis(degrees.y * kDeg2Rad, kUp);
    const Quat pitch = glm::angleAxis(degrees.x * kDeg2Rad, kRight);
    const Quat roll = glm::angleAxis(degrees.z * kDeg2Rad, kForward);
    return yaw * pitch * roll;
}

static float wrap360(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0) d += 360.0f;
    // Rounding just below a full turn becomes 0: -0.00001 wraps to about 359.99999 and then snaps.
    if (d >= 360.0f - 1e-4f) d = 0;
    return d;
}

Vec3 quatToEuler(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    // Rotation matrix of yaw·pitch·roll; its elements give the angles back.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; the forward axis is column 2, the up axis column 1.
    const float sinPitch = -m[2][1];
    float pitch, yaw, roll;
    // Here yaw and roll turn about the same axis and cannot be told apart, so yaw takes both:
    // pitch 90, yaw 50, roll 20 comes back as 90, 30, 0, the same rotation.
    if (std::fabs(sinPitch) > 0.99999f) {
        pitch = sinPitch > 0 ? kPi / 2 : -kPi / 2;
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0;
    } else {
        pitch = std::asin(std::clamp(sinPitch, -1.0f, 1.0f));
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    }
    return {wrap360(pitch * kRad2Deg), wrap360(yaw * kRad2Deg), wrap360(roll * kRad2Deg)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::length(forward) < kEpsilon) return identityQuat();
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < kEpsilon) r = glm::cross(std::fabs(f.y) < 0.9f ? kUp : kRight, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float deltaAngle(float a, float b) {
    // From 350 to 10 the remainder is -340, and adding 360 gives 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

Vec3 slerp(const Vec3& a, const Vec3& b, float t) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < kEpsilon || lb < kEpsilon) return lerp(a, b, t);
    const Vec3 na = a / la, nb = b / lb;
    const float dot = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    // The part of nb at right angles to na; together they span the arc's plane.
    Vec3 rel = nb - na * dot;
    const float relLen = glm::length(rel);
    Vec3 dir;
    if (relLen < kEpsilon) {
        dir = dot > 0 ? na : glm::normalize(lerp(na, nb, t) + Vec3(kEpsilon));
    } else {
        rel /= relLen;
        dir = na * std::cos(theta) + rel * std::sin(theta);
    }
    return dir * lerp(la, lb, t);
}

} // namespace wm
