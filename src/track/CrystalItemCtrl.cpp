/*
 * On the hero's touch, plays the burst and hides the icon, then ItemGet, which needs no crystal
 * instance, applies the reward and sound.
 */
#include "track/CrystalItemCtrl.h"

#include "audio/AudioMgr.h"
#include "track/PickupActions.h"
#include "track/PickupRules.h"

namespace wendmoor {

void CrystalItemCtrl::onTriggerEnter(wm::Collider& other) {
    if (!isHero(other)) return;
    playBurst(getPS);
    hideIcon(iconGO);
    ItemGet();
}

void CrystalItemCtrl::ItemGet() {
    applyToRunState(crystalEffect());
    AudioMgr::Instance().PlaySound(SoundName::Collect);
}

} // namespace wendmoor
