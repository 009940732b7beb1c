/*
 * Drives a camera from a rig: each late update a rig first checks that it is the live one for its
 * camera, then moves that camera's transform toward a goal pose. The static position and aim steps
 * depend on their arguments alone. The solve overloads chain them into the undamped pose, while
 * lateUpdate blends between them. Position comes first in both paths, because the aim is taken
 * from the new position. Rigs share one enable counter, which settles ties in priority.
 */
#include "platform/render/VirtualCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

#include <cmath>

namespace wm {
namespace {
// Incremented before use, so the first rig enabled gets 1 and 0 means never enabled.
std::uint64_t nextEnableOrder = 0;

/// Share of the remaining gap closed in `dt` seconds with time constant `damping`; a negative
/// dt (the first live frame) or no damping closes it all.
float dampingFactor(float damping, float dt) {
    if (dt < 0 || damping <= 0) return 1;
    // With damping 0.5 and dt 0.5 this gives 1 - e^-1, about 0.63. Two steps of 0.25 leave the
    // same e^-1 of the gap, so for a resting goal the result does not depend on the frame rate.
    return 1 - std::exp(-dt / damping);
}
} // namespace

// Enabling again takes a new, higher number, so the rig wins ties against rigs enabled earlier.
// Clearing wasLive_ here makes it snap on its next live frame, since lateUpdate does not run while
// it is disabled.
void VirtualCamera::onEnable() {
    enableOrder_ = ++nextEnableOrder;
    wasLive_ = false;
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
        // Compares resolved cameras, so a rig with an empty `camera` competes with one that names
        // the same camera outright.
        if (other == this || other->drivenCamera() != mine) continue;
        if (other->priority > priority ||
            (other->priority == priority && other->enableOrder_ > enableOrder_)) {
            live = false;
            break;
        }
    }
    return live;
}

Vec3 VirtualCamera::followPosition(const Vec3& current, const Transform* followTarget,
                                   const Vec3& followOffset, FollowSpace space) {
    if (!followTarget) return current;
    // For a target turned 180 degrees about the up axis, offset (0, 0, -10) becomes (0, 0, 10) in
    // Target space and stays (0, 0, -10) in World space.
    const Vec3 offset = space == FollowSpace::Target ? followTarget->rotation() * followOffset : followOffset;
    return followTarget->position() + offset;
}

Quat VirtualCamera::aimRotation(const Vec3& from, const Quat& current, const Transform* followTarget,
                                const Transform* lookAtTarget, const Vec3& aimOffset) {
    if (lookAtTarget) {
        const Vec3 aim = lookAtTarget->position() + lookAtTarget->rotation() * aimOffset;
        const Vec3 toAim = aim - from;
        // A camera standing on the aim point has no direction to look in, so it keeps its
        // rotation.
        return glm::length(toAim) > kEpsilon ? lookRotation(toAim, kUp) : current;
    }
    return followTarget ? followTarget->rotation() : current;
}

CameraPose VirtualCamera::solve(const CameraPose& current, const Transform* followTarget,
                                const Transform* lookAtTarget, const Vec3& followOffset,
                                const Vec3& aimOffset, FollowSpace space) {
    CameraPose pose;
    pose.position = followPosition(current.position, followTarget, followOffset, space);
    pose.rotation = aimRotation(pose.position, current.rotation, followTarget, lookAtTarget, aimOffset);
    return pose;
}

CameraPose VirtualCamera::solve(const CameraPose& current) const {
    const SceneObject* f = follow.get();
    const SceneObject* l = lookAt.get();
    return solve(current, f ? &f->transform() : nullptr, l ? &l->transform() : nullptr, followOffset,
                 aimOffset, followSpace);
}

void VirtualCamera::lateUpdate() {
    if (!isLive()) {
        wasLive_ = false;
        return;
    }
    // Not checked for null: isLive returns true only after finding a driven camera.
    Camera* cam = drivenCamera();
    Transform& t = cam->transform();
    const SceneObject* f = follow.get();
    const SceneObject* l = lookAt.get();
    const Transform* ft = f ? &f->transform() : nullptr;
    const Transform* lt = l ? &l->transform() : nullptr;
    // -1 marks the first live frame and makes dampingFactor return 1 for both blends.
    const float dt = wasLive_ ? engine().clock().deltaTime : -1;
    const Vec3 current = t.position();
    pose_.position = glm::mix(current, followPosition(current, ft, followOffset, followSpace),
                              dampingFactor(followDamping, dt));
    // Aimed from where the camera really stands this frame, damped or not.
    const Quat goal = aimRotation(pose_.position, t.rotation(), ft, lt, aimOffset);
    const float turn = dampingFactor(aimDamping, dt);
    // A full turn takes the goal directly instead of through slerp. Both blends start from the
    // camera's transform as it was before the writes below.
    pose_.rotation = turn >= 1 ? goal : glm::slerp(t.rotation(), goal, turn);
    t.setPosition(pose_.position);
    t.setRotation(pose_.rotation);
    cam->fieldOfView = fieldOfView;
    wasLive_ = true;
}

} // namespace wm
