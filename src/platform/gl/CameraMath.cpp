/*
 * Builds the view and projection matrices, forcing unusable camera values into range.
 */
#include "platform/gl/CameraMath.h"

#include <glm/gtc/matrix_transform.hpp>

namespace wm::gl {

Mat4 viewMatrix(const CameraView& camera) {
    // The rotation is normalised because a quaternion of another length would not give a pure
    // rotation.
    const Mat4 pose =
        glm::translate(Mat4(1.0f), camera.position) * glm::mat4_cast(glm::normalize(camera.rotation));
    return glm::inverse(pose);
}

Mat4 projectionMatrix(const CameraView& camera, float targetAspect) {
    const float aspect = camera.aspect > 0 ? camera.aspect : (targetAspect > 0 ? targetAspect : 1.0f);
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f) * kDeg2Rad;
    const float nearPlane = std::max(camera.nearPlane, 1e-4f);
    // Keeps far beyond near, whose difference the projection divides by.
    const float farPlane = std::max(camera.farPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(fov, aspect, nearPlane, farPlane);
}

} // namespace wm::gl
