#include "player/GroundCheck.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace wendmoor {

void GroundCheck::onTriggerEnter(wm::Collider& other) {
    const std::string& tag = other.object().tag();
    wm::log::debug("otherTag: {}", tag);
    wm::log::debug("{}", tag == "Road" ? "Ground" : "No Ground");
}

} // namespace wendmoor
