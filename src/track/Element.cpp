/*
 * Casts a ray straight down from the item and moves it to the height groundSnap works out from the
 * hit, or switches it off.
 */
#include "track/Element.h"

#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerTable.h"
#include "track/TrackRules.h"

namespace wendmoor {

void Element::start() {
    const int ground = wm::LayerTable::global().nameToLayer("Ground");
    if (ground < 0) wm::log::error("Element {}: there is no layer named Ground", object().name());
    const wm::LayerMask mask = wm::LayerTable::bit(ground);

    std::optional<wm::Vec3> hitPoint;
    // The mask limits the ray to the Ground layer, so other items' colliders cannot stop it;
    // without a hit, hitPoint stays empty.
    if (const auto hit =
            wm::Physics::raycast(engine(), transform().position(), {0, -1, 0}, kGroundProbeDistance, mask))
        hitPoint = hit->point;

    if (const std::optional<wm::Vec3> snapped = groundSnap(hitPoint, height))
        transform().setPosition(*snapped);
    else
        object().setActive(false); // no ground below: switched off instead of floating
}

} // namespace wendmoor
