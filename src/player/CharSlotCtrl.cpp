/*
 * Scales a slot's decoration with the run's power level and, on the back slot, shows or hides an
 * element effect. Init() subscribes to the level event, and each change goes through slotGrowth(),
 * whose result sets both the scale and the effect's visibility.
 */
#include "player/CharSlotCtrl.h"

#include "core/GameDataMgr.h"
#include "data/ElementData.h"
#include "data/ResourcesMgr.h"
#include "platform/scene/Engine.h"
#include "player/PlayerRules.h"

namespace wendmoor {

void CharSlotCtrl::onDestroy() {
    // The handlers capture this component, so every token collected by Init() must go, or a later
    // level change would call into a destroyed object.
    for (wm::EventToken token : _lvTokens)
        GameDataMgr::Instance().playerLvChangeHandler.remove(token);
    _lvTokens.clear();
}

void CharSlotCtrl::Init(const std::string& curElementID) {
    GameDataMgr& run = GameDataMgr::Instance();
    _playerLvMaxNum = static_cast<float>(run.playerLvMaxNum);
    _lvTokens.push_back(run.playerLvChangeHandler.add([this](int n) { PlayerLvChange(n); }));
    if (charSlotType == CharSlotType::Slot_Spine2_Back_01) InitSlotVFX(curElementID);
}

void CharSlotCtrl::InitSlotVFX(const std::string& curElementID) {
    // A skin applied again replaces the effect; the previous one would stay behind, hidden.
    if (wm::SceneObject* previous = _slotVfxGO.get()) engine().destroy(*previous);
    // Cleared before the early returns, so an element without an effect leaves no stale reference.
    _slotVfxGO.reset();
    const std::string name = ElementData::Instance().GetSlotVFXName(curElementID);
    if (name.empty()) return;
    wm::SceneObject* vfx = ResourcesMgr::Instance().LoadSlot(name);
    if (!vfx) return;
    wm::Transform& t = vfx->transform();
    // Read before reparenting and written back after, so the effect keeps its own local pose
    // relative to the slot.
    const wm::Vec3 position = t.localPosition();
    const wm::Quat rotation = t.localRotation();
    const wm::Vec3 scale = t.localScale();
    t.setParent(&transform());
    t.setLocalPosition(position);
    t.setLocalRotation(rotation);
    t.setLocalScale(scale);
    // Stays hidden until a level change asks for it.
    vfx->setActive(false);
    _slotVfxGO = vfx;
}

void CharSlotCtrl::PlayerLvChange(int playLvNum) {
    const SlotGrowth growth = slotGrowth(playLvNum, _playerLvMaxNum);
    if (wm::SceneObject* slot = slotGO.get())
        engine().tweens().scaleTo(slot->transform(), growth.scale, 0.1f);
    if (wm::SceneObject* vfx = _slotVfxGO.get()) {
        if (vfx->activeSelf() != growth.showVfx) vfx->setActive(growth.showVfx);
    }
}

} // namespace wendmoor
