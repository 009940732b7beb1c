/*
 * Carries pickup results from the pure rules into the live scene and the shared GameDataMgr. A
 * trigger handler such as PillItemCtrl's calls isHero first and leaves on false, then plays the
 * burst, hides the icon and passes its effect to applyToRunState. Nothing is remembered here
 * between calls.
 */
#include "track/PickupActions.h"

#include "core/GameDataMgr.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerMovementCtrl.h"
#include "track/PickupRules.h"

namespace wendmoor {

bool isHero(const wm::Collider& other) {
    return other.object().compareTag("Player");
}

void playBurst(const wm::Ref<wm::ParticleSystem>& ps) {
    if (wm::ParticleSystem* p = ps.get()) {
        p->object().setActive(true);
        p->play();
    }
}

void hideIcon(const wm::Ref<wm::SceneObject>& icon) {
    if (wm::SceneObject* o = icon.get()) o->setActive(false);
}

void applyToRunState(const PickupEffect& effect) {
    GameDataMgr& run = GameDataMgr::Instance();
    const PickupTally before{run.playerLvNum(), run.curLvJewelCount, run.Element1, run.Element2};
    const PickupOutcome out = applyPickup(before, effect);
    // A refused level skips the setter: a pill at level 0 proposes -1, so no set happens, yet the
    // jewels and tallies below are still written.
    if (out.levelChanged) run.playerLvNum(out.tally.playerLvNum);
    run.curLvJewelCount = out.tally.curLvJewelCount;
    run.Element1 = out.tally.element1;
    run.Element2 = out.tally.element2;
    if (!out.speedDownOnce) return;
    if (PlayerMovementCtrl* movement = PlayerMovementCtrl::Instance)
        movement->SpeedDownOnce();
    else
        wm::log::error("element gate: no PlayerMovementCtrl to slow down");
}

} // namespace wendmoor
