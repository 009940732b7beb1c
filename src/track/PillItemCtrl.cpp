/*
 * Answers the hero's touch with a burst, a hidden icon, the pill's power loss and the collect
 * sound; other colliders are ignored.
 */
#include "track/PillItemCtrl.h"

#include "audio/AudioMgr.h"
#include "track/PickupActions.h"
#include "track/PickupRules.h"

namespace wendmoor {

void PillItemCtrl::onTriggerEnter(wm::Collider& other) {
    if (!isHero(other)) return;
    playBurst(getPS);
    hideIcon(iconGO);
    ItemGet();
}

void PillItemCtrl::ItemGet() {
    applyToRunState(pillEffect());
    AudioMgr::Instance().PlaySound(SoundName::Collect);
}

} // namespace wendmoor
