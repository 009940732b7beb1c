#pragma once
/// Building Bullet shapes from collider descriptions. Internal to the physics module.

#include "platform/physics/BulletEntries.h"
#include "platform/physics/ColliderShape.h"

#include <string>

namespace wm::physics {

/// Builds `desc` scaled by the object's world scale. False with `error` when the description
/// cannot collide (an empty or malformed mesh); `out` is then empty.
bool buildShape(const ColliderShape& desc, const Vec3& scale, BuiltShape& out, std::string& error);

/// Half the smallest extent of a shape around its centre (for continuous collision settings).
float smallestHalfExtent(const btCollisionShape& shape);

} // namespace wm::physics
