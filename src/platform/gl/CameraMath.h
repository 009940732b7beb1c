#pragma once
/// Camera matrices for the left-handed world: view space looks along +z with x right, y up.

#include "platform/gl/DrawList.h"

namespace wm::gl {

/// World → view: the inverse of the camera's pose.
Mat4 viewMatrix(const CameraView& camera);
/// View → clip (depth −1…1). `targetAspect` is used when the camera's aspect is 0.
Mat4 projectionMatrix(const CameraView& camera, float targetAspect);

} // namespace wm::gl
