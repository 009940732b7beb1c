/*
 * Copies the followed object's world position and rotation onto its own transform; scale stays
 * untouched.
 */
#include "platform/anim/PoseFollower.h"

#include "platform/scene/SceneObject.h"

namespace wm {

void PoseFollower::lateUpdate() {
    const SceneObject* followed = target.get();
    if (!followed) return;
    const Transform& from = followed->transform();
    transform().setPosition(from.position());
    transform().setRotation(from.rotation());
}

} // namespace wm
