#pragma once
/// Camera: the eye a scene is drawn from. Data only; the backend renders through it.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/LayerTable.h"

#include <memory>

namespace wm {

struct Texture;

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
    /// The layers whose renderers this camera draws.
    LayerMask cullingMask = kAllLayers;
    /// With both above 0 the camera draws into a picture of this many pixels instead of the
    /// screen (targetTexture, shown by a CameraImage), over a transparent background; the layers
    /// it sees are then left out of the screen's camera.
    int targetWidth = 0;
    int targetHeight = 0;

    bool rendersToTexture() const { return targetWidth > 0 && targetHeight > 0; }
    /// The picture it draws into (made on first use, resized with the target size); null for a
    /// camera that draws to the screen.
    const Texture* targetTexture() const;

    Vec3 position() const;
    Quat rotation() const;
    /// World to view: the eye at the origin looking along +z, y up (left-handed like the world).
    Mat4 viewMatrix() const;
    /// View to clip space, depth −1…1, for the left-handed view above.
    Mat4 projectionMatrix() const;

private:
    mutable std::shared_ptr<Texture> target_;
};

} // namespace wm
