#include "track/Pickups.h"

#include "audio/AudioMgr.h"
#include "core/GameDataMgr.h"
#include "data/ElementData.h"
#include "data/PlayerData.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerMovementCtrl.h"
#include "track/PickupRules.h"
#include "core/PanelCalls.h"

#include <vector>

namespace wendmoor {

namespace {

bool isHero(const wm::Collider& other) {
    return other.object().compareTag("Player");
}

/// The pick-up burst: its object switched on and played.
void playBurst(const wm::Ref<wm::ParticleSystem>& ps) {
    if (wm::ParticleSystem* p = ps.get()) {
        p->object().setActive(true);
        p->play();
    }
}

/// A collected pickup keeps its object and collider: only the visible part goes.
void hideIcon(const wm::Ref<wm::SceneObject>& icon) {
    if (wm::SceneObject* o = icon.get()) o->setActive(false);
}

/// Writes a pickup's effect into the run state: the power level first (its setter refuses a
/// value below 0 and raises the change event), then the jewels and the element tallies.
void applyToRunState(const PickupEffect& effect) {
    GameDataMgr& run = GameDataMgr::Instance();
    const PickupTally before{run.playerLvNum(), run.curLvJewelCount, run.Element1, run.Element2};
    const PickupOutcome out = applyPickup(before, effect);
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

} // namespace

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

void BarrelItemCtrl::onTriggerEnter(wm::Collider& other) {
    if (isHero(other)) Explosin();
}

void BarrelItemCtrl::Explosin() {
    applyToRunState(barrelEffect());
    playBurst(getPS);
    AudioMgr::Instance().PlaySound(SoundName::Strike);
    object().setActive(false);
}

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

void Chest::onTriggerEnter(wm::Collider& other) {
    if (!isHero(other)) return;
    if (PanelCalls* panels = PanelCalls::Instance) panels->ShowPanel(PanelType::ChestUIPanel);
    object().setActive(false);
}

} // namespace wendmoor
