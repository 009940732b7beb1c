#pragma once
/// Building Bullet shapes from collider descriptions. Internal to the physics module.

#include "platform/physics/BulletEntries.h"
#include "platform/physics/ColliderShape.h"

#include <string>

namespace wm::physics {

/// Builds `desc` scaled by the object's world scale. False when the description cannot collide
/// (`out` is then empty): with `error` for a malformed mesh, without for a mesh not given yet.
bool buildShape(const ColliderShape& desc, const Vec3& scale, BuiltShape& out, std::string& error);

/// Half the smallest extent of a shape around its centre (for continuous collision settings).
float smallestHalfExtent(const btCollisionShape& shape);

} // namespace wm::physics
