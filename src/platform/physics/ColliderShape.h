#pragma once
/// ColliderShape: the plain description of a collider's geometry that the physics world builds.

#include "platform/math/Math.h"
#include "platform/physics/TriangleMesh.h"

#include <memory>

namespace wm {

/// Sizes are in the collider's local space, before the object's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::Box;
    /// Box: full edge lengths.
    Vec3 size{1, 1, 1};
    /// Sphere and capsule radius.
    float radius = 0.5f;
    /// Capsule: length from end to end, caps included.
    float height = 2.0f;
    /// Capsule axis: 0 x, 1 y, 2 z.
    int axis = 1;
    /// Mesh triangles (Kind::Mesh only).
    std::shared_ptr<const TriangleMesh> mesh;
};

} // namespace wm
