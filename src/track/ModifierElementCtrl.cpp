#include "track/ModifierElementCtrl.h"

#include "audio/AudioMgr.h"
#include "data/ElementData.h"
#include "data/PlayerData.h"
#include "track/PickupActions.h"
#include "track/PickupRules.h"

#include <vector>

namespace wendmoor {

void ModifierElementCtrl::onTriggerEnter(wm::Collider& other) {
    if (!isHero(other)) return;
    playBurst(getPS);
    hideIcon(iconGO);
    ItemGet();
}

void ModifierElementCtrl::ItemGet() {
    // Elements are compared by type: two ids of one type count as the same element.
    const ElementData& elements = ElementData::Instance();
    std::vector<std::string> pickTypes;
    for (const std::string& id : PlayerData::Instance().Elementstr())
        pickTypes.push_back(elements.GetElementType(id));
    const PickupEffect effect = modifierEffect(elements.GetElementType(elementId), pickTypes);
    applyToRunState(effect);
    gatePassed.raise(!effect.speedDownOnce);
    AudioMgr::Instance().PlaySound(SoundName::Collect);
}

} // namespace wendmoor
