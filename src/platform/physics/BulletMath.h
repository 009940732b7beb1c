/*
 * Converts vectors, rotations and poses between the toolkit and Bullet, component by component.
 * Nothing is checked on the way, so doubtful values need isFinite first.
 */
#pragma once
/// Conversions between our math types and Bullet's. Internal to the physics module.

#include "platform/math/Math.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>
#include <cmath>

namespace wm::physics {

static_assert(sizeof(Vec3) == 3 * sizeof(btScalar), "mesh vertices are handed to Bullet as packed floats");

inline bool isFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool isFinite(const Quat& q) {
    return isFinite(Vec3(q.x, q.y, q.z)) && std::isfinite(q.w);
}

inline btVector3 toBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion toBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Vec3 toVec3(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}
// Our constructor takes w first, Bullet's takes it last.
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
// A Bullet transform made here has no scale; callers must bring that in elsewhere.
inline btTransform toBt(const Vec3& position, const Quat& rotation) {
    return btTransform(toBt(rotation), toBt(position));
}

} // namespace wm::physics
