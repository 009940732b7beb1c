#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animator.h"
#include "platform/scene/ComponentRegistry.h"

namespace wm {

void registerAnimComponents(ComponentRegistry& registry) {
    registry.add<Animator>("Animator")
        .property<AssetKey>("controller", [](Animator& a, AssetKey key) { a.setControllerKey(key.key); })
        .field("speed", &Animator::speed)
        .field("unscaledTime", &Animator::unscaledTime);
}

} // namespace wm
