#pragma once
/// GroundQueries: a collider's ground surface asked in world space. Internal to the physics module.

#include "platform/math/Math.h"
#include "platform/physics/BulletEntries.h"
#include "platform/physics/GroundSurface.h"

namespace wm::physics {

/// What the ground surface of `e` says about the vertical prism over the disk of `radius`
/// around `center` (world space), with the plane in world space. Unknown when `e` carries no
/// ground surface, when its shape is not the surface's mesh, or when its pose tilts it (the
/// view from above holds only while the mesh's up is the world's up).
GroundAnswer groundUnder(const ColliderEntry& e, const Vec3& center, float radius);

/// Whether a sphere touches the ground of `e`, answered without a collision query as the
/// contact test would answer it: true when answered, with `touches` set. `queryThreshold` is
/// the contact breaking threshold of the query's own shape.
bool sphereOnGround(const ColliderEntry& e, const Vec3& center, float radius, float queryThreshold,
                    bool& touches);

} // namespace wm::physics
