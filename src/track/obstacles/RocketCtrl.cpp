/*
 * Turns the runner's first contact into an explosion that changes the power level, effects and
 * sound, then reports the hit.
 */
#include "track/obstacles/RocketCtrl.h"

#include "audio/AudioMgr.h"
#include "core/GameDataMgr.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "track/PickupRules.h"
#include "track/obstacles/ObstacleHit.h"

namespace wendmoor {

void RocketCtrl::onTriggerEnter(wm::Collider& other) {
    if (!other.object().compareTag("Player")) return;
    // Two of the runner's colliders may enter in one step: the body explodes once.
    if (!isActiveAndEnabled()) return;
    Explosion();
}

// Does not check for a repeat itself: switching the object off here is what makes onTriggerEnter()
// turn away a second contact.
void RocketCtrl::Explosion() {
    GameDataMgr& data = GameDataMgr::Instance();
    data.playerLvNum(data.playerLvNum() + rocketEffect().powerDelta);
    if (wm::ParticleSystem* blast = explodionParticle.get()) blast->play();
    if (wm::ParticleSystem* flame = flameParticle.get()) flame->stop();
    AudioMgr::Instance().PlaySound(SoundName::Strike);
    object().setActive(false);
    // Raised last, so listeners find the level already changed and the body inactive.
    ObstacleHit::raise("RocketCtrl");
}

} // namespace wendmoor
