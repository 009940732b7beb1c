#include "platform/render/Camera.h"

#include "platform/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace wm {

Vec3 Camera::position() const {
    return transform().position();
}

Quat Camera::rotation() const {
    return transform().rotation();
}

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    return glm::lookAtLH(t.position(), t.position() + t.forward(), t.up());
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspect, nearClipPlane, farClipPlane);
}

} // namespace wm
