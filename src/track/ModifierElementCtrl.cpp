#include "track/ModifierElementCtrl.h"

#include "audio/AudioMgr.h"
#include "data/ElementData.h"
#include "data/PlayerData.h"
#include "track/PickupActions.h"
#include "track/PickupRules.h"

#include <array>
#include <span>

namespace wendmoor {

void ModifierElementCtrl::onTriggerEnter(wm::Collider& other) {
    if (!isHero(other)) return;
    playBurst(getPS);
    hideIcon(iconGO);
    ItemGet();
}

void ModifierElementCtrl::ItemGet() {
    // Elements are compared by type: two ids of one type count as the same element.
    // Only the first two picks take part (a level has two element slots); kept here, not in a
    // list on the heap.
    const ElementData& elements = ElementData::Instance();
    std::array<std::string, 2> pickTypes;
    std::size_t picks = 0;
    for (const std::string& id : PlayerData::Instance().Elementstr()) {
        if (picks == pickTypes.size()) break;
        pickTypes[picks++] = elements.GetElementType(id);
    }
    const PickupEffect effect = modifierEffect(elements.GetElementType(elementId),
                                               std::span<const std::string>(pickTypes.data(), picks));
    applyToRunState(effect);
    gatePassed.raise(!effect.speedDownOnce);
    AudioMgr::Instance().PlaySound(SoundName::Collect);
}

} // namespace wendmoor
