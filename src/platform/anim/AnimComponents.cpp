/*
 * Ties prefab field names to members of Animator and PoseFollower; "controller" goes through a
 * setter because its key must also load and start the controller, which a plain member write would
 * not do.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/anim/PoseFollower.h"
#include "platform/scene/ComponentRegistry.h"

namespace wm {

void registerAnimComponents(ComponentRegistry& registry) {
    registry.add<Animator>("Animator")
        .property<AssetKey>("controller", [](Animator& a, AssetKey key) { a.setControllerKey(key.key); })
        .field("speed", &Animator::speed)
        .field("unscaledTime", &Animator::unscaledTime);
    registry.add<PoseFollower>("PoseFollower").field("target", &PoseFollower::target);
}

} // namespace wm
