/*
 * Applies the barrel's effect to the run when the hero touches it, plays the burst and the sound,
 * then switches the barrel off.
 */
#include "track/BarrelItemCtrl.h"

#include "audio/AudioMgr.h"
#include "platform/scene/SceneObject.h"
#include "track/PickupActions.h"
#include "track/PickupRules.h"

namespace wendmoor {

void BarrelItemCtrl::onTriggerEnter(wm::Collider& other) {
    if (isHero(other)) Explosin();
}

void BarrelItemCtrl::Explosin() {
    applyToRunState(barrelEffect());
    playBurst(getPS);
    AudioMgr::Instance().PlaySound(SoundName::Strike);
    object().setActive(false);
}

} // namespace wendmoor
