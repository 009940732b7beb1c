#include "platform/render/VirtualCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace wm {
namespace {
std::uint64_t nextEnableOrder = 0;
}

void VirtualCamera::onEnable() {
    enableOrder_ = ++nextEnableOrder;
}

Camera* VirtualCamera::drivenCamera() const {
    if (Camera* c = camera.get()) return c;
    return engine().findFirst<Camera>();
}

bool VirtualCamera::isLive() const {
    if (!isActiveAndEnabled()) return false;
    Camera* mine = drivenCamera();
    if (!mine) return false;
    bool live = true;
    // Reused between frames so that choosing the live rig allocates nothing.
    rigs_.clear();
    engine().findAll(rigs_);
    for (const VirtualCamera* other : rigs_) {
        if (other == this || other->drivenCamera() != mine) continue;
        if (other->priority > priority ||
            (other->priority == priority && other->enableOrder_ > enableOrder_)) {
            live = false;
            break;
        }
    }
    return live;
}

CameraPose VirtualCamera::solve(const CameraPose& current, const Transform* followTarget,
                                const Transform* lookAtTarget, const Vec3& followOffset,
                                const Vec3& aimOffset, FollowSpace space) {
    CameraPose pose = current;
    if (followTarget) {
        const Vec3 offset =
            space == FollowSpace::Target ? followTarget->rotation() * followOffset : followOffset;
        pose.position = followTarget->position() + offset;
    }
    if (lookAtTarget) {
        const Vec3 aim = lookAtTarget->position() + lookAtTarget->rotation() * aimOffset;
        const Vec3 toAim = aim - pose.position;
        if (glm::length(toAim) > kEpsilon) pose.rotation = lookRotation(toAim, kUp);
    } else if (followTarget) {
        pose.rotation = followTarget->rotation();
    }
    return pose;
}

CameraPose VirtualCamera::solve(const CameraPose& current) const {
    const SceneObject* f = follow.get();
    const SceneObject* l = lookAt.get();
    return solve(current, f ? &f->transform() : nullptr, l ? &l->transform() : nullptr, followOffset,
                 aimOffset, followSpace);
}

void VirtualCamera::lateUpdate() {
    if (!isLive()) return;
    Camera* cam = drivenCamera();
    Transform& t = cam->transform();
    pose_ = solve({t.position(), t.rotation()});
    t.setPosition(pose_.position);
    t.setRotation(pose_.rotation);
    cam->fieldOfView = fieldOfView;
}

} // namespace wm
