/*
 * Logs the tag of whatever enters the trigger, and marks the object's colliders as log-only when
 * no other component listens.
 */
#include "player/GroundCheck.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

#include <vector>

namespace wendmoor {

void GroundCheck::awake() {
    for (const auto& c : object().components()) {
        // One other listener is enough to leave all colliders unmarked, because the mark sits on
        // the collider and would affect that listener too.
        if (c.get() != this && c->listensToTriggers()) return;
    }
    std::vector<wm::Collider*> colliders;
    object().getComponents(colliders);
    for (wm::Collider* collider : colliders)
        collider->setEntersOnlyLogged(true);
}

void GroundCheck::onTriggerEnter(wm::Collider& other) {
    const std::string& tag = other.object().tag();
    wm::log::debug("otherTag: {}", tag);
    wm::log::debug("{}", tag == "Road" ? "Ground" : "No Ground");
}

} // namespace wendmoor
