#pragma once
/// Camera: the eye a scene is drawn from. Data only; the backend renders through it.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace wm {

/// Sees from its object's world position along its forward axis, with its up. The projection
/// is a perspective of `fieldOfView` degrees measured vertically.
class Camera : public Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    /// Distances in metres of the near and far clipping planes.
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Width / height of the view; the backend sets it from the surface.
    float aspect = 9.0f / 16.0f;
    /// Among several active cameras, the highest depth draws last (on top).
    float depth = 0;

    Vec3 position() const;
    Quat rotation() const;
    /// World to view: the eye at the origin looking along +z, y up (left-handed like the world).
    Mat4 viewMatrix() const;
    /// View to clip space, depth −1…1, for the left-handed view above.
    Mat4 projectionMatrix() const;
};

} // namespace wm
