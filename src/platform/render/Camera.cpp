/*
 * Computes the view and projection from the current transform and fields on each call, with
 * nothing cached. Only the texture of an off-screen camera is kept, created on first request.
 */
#include "platform/render/Camera.h"

#include "platform/assets/Texture.h"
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

const Texture* Camera::targetTexture() const {
    if (!rendersToTexture()) return nullptr;
    if (!target_) {
        target_ = std::make_shared<Texture>();
        target_->name = object().name() + " (camera picture)";
        target_->renderTarget = true;
    }
    // The size is rewritten on each call, so the same texture object follows later changes of the
    // target size.
    target_->width = targetWidth;
    target_->height = targetHeight;
    return target_.get();
}

} // namespace wm
