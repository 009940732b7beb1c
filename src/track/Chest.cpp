/*
 * Asks for the chest dialog through PanelCalls when the hero touches it; the chest disappears even
 * if no panel service exists.
 */
#include "track/Chest.h"

#include "core/PanelCalls.h"
#include "platform/scene/SceneObject.h"
#include "track/PickupActions.h"

namespace wendmoor {

void Chest::onTriggerEnter(wm::Collider& other) {
    if (!isHero(other)) return;
    if (PanelCalls* panels = PanelCalls::Instance) panels->ShowPanel(PanelType::ChestUIPanel);
    object().setActive(false);
}

} // namespace wendmoor
