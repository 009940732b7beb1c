#include "track/LevelElementMgr.h"

#include "core/GameDataMgr.h"
#include "data/ElementData.h"
#include "data/PlayerData.h"
#include "data/ResourcesMgr.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "track/CorrectElementSlotCtrl.h"
#include "track/IncorrectElementSlotCtrl.h"
#include "track/TrackRules.h"

#include <algorithm>

namespace wendmoor {

namespace {

/// The sibling object whose slots count as this template's too.
constexpr const char* kLevelPropName = "LevelProp";

template <class Slot> void appendSlots(wm::SceneObject& root, std::vector<wm::Ref<wm::SceneObject>>& list) {
    for (Slot* slot : root.getComponentsInChildren<Slot>()) {
        if (!slot->isActiveAndEnabled()) continue;
        wm::Ref<wm::SceneObject> object(&slot->object());
        // A slot reached both from here and from "LevelProp" counts once.
        if (std::find(list.begin(), list.end(), object) == list.end()) list.push_back(object);
    }
}

} // namespace

void LevelElementMgr::Init() {
    correctElementSlotGOList.clear();
    incorrectElementSlotGOList.clear();
    GatherSlots(object());
    if (wm::Transform* parent = transform().parent()) {
        if (wm::Transform* levelProp = parent->find(kLevelPropName); levelProp && levelProp != &transform())
            GatherSlots(levelProp->object());
    }

    GameDataMgr::Instance().playerLvMaxNum = powerCeiling(static_cast<int>(correctElementSlotGOList.size()));

    // The levels with a fixed element place their gates while they load, before the hero who
    // stores that element exists: the gates must follow the level's element, not the picks a
    // previous level left in the record (level 2 would otherwise show level 1's gates).
    if (const std::optional<std::string> pick = fixedPickForLevel(PlayerData::Instance().curGameLv())) {
        PlayerData::Instance().Elementstr({*pick});
        SelectElements();
    }
}

void LevelElementMgr::GatherSlots(wm::SceneObject& root) {
    appendSlots<CorrectElementSlotCtrl>(root, correctElementSlotGOList);
    appendSlots<IncorrectElementSlotCtrl>(root, incorrectElementSlotGOList);
}

void LevelElementMgr::SelectElements() {
    PlayerData& data = PlayerData::Instance();
    const std::vector<std::string> picks = data.Elementstr();
    unlockElementIdList = data.GetUnlockElementIdList();
    const std::vector<std::string>& allElementIds = ElementData::Instance().GetIDList();

    // The chooser draws only among valid elements, so it never loops; with none at all the
    // incorrect slots stay empty.
    wm::Random rng = wm::random::fresh();
    const std::optional<std::string> incorrect =
        chooseIncorrectElement(unlockElementIdList, picks, allElementIds, rng);
    GameDataMgr::Instance().curLvIncorrectElementID = incorrect.value_or("");

    CreateElements(isDoubleElementPick(picks));
}

void LevelElementMgr::CreateElements(bool IsdoubleLv) {
    // A second selection in the same level (the picks made again) replaces the first one's
    // modifiers instead of stacking two gates in every slot.
    for (const wm::Ref<wm::SceneObject>& old : _placedModifiers) {
        if (wm::SceneObject* o = old.get()) {
            o->setActive(false);
            engine().destroy(*o);
        }
    }
    _placedModifiers.clear();

    const std::vector<std::string>& picks = PlayerData::Instance().Elementstr();
    for (const wm::Ref<wm::SceneObject>& slotRef : correctElementSlotGOList) {
        wm::SceneObject* slot = slotRef.get();
        if (!slot) continue;
        const CorrectElementSlotCtrl* marker = slot->getComponent<CorrectElementSlotCtrl>();
        const bool first = !IsdoubleLv || (marker && marker->IsFrist);
        const std::optional<std::string> id = correctSlotElementId(picks, first);
        if (!id) {
            wm::log::error("LevelElementMgr: no picked element for the correct slot {}", slot->name());
            continue;
        }
        PlaceModifier(*slot, *id);
    }

    const std::string& incorrectId = GameDataMgr::Instance().curLvIncorrectElementID;
    if (incorrectId.empty()) return;
    for (const wm::Ref<wm::SceneObject>& slotRef : incorrectElementSlotGOList) {
        if (wm::SceneObject* slot = slotRef.get()) PlaceModifier(*slot, incorrectId);
    }
}

bool LevelElementMgr::PlaceModifier(wm::SceneObject& slot, const std::string& elementId) {
    const std::string type = ElementData::Instance().GetElementType(elementId);
    if (type.empty()) {
        wm::log::error("LevelElementMgr: element {} has no type, slot {} stays empty", elementId,
                       slot.name());
        return false;
    }
    // The asset service logs a modifier that cannot be loaded.
    wm::SceneObject* modifier = ResourcesMgr::Instance().LoadLevelElement(type);
    if (!modifier) return false;
    modifier->transform().setParent(&slot.transform(), true);
    modifier->transform().setLocalPosition({0, 0, 0});
    modifier->transform().setLocalRotation(wm::Quat{1, 0, 0, 0});
    _placedModifiers.emplace_back(modifier);
    return true;
}

} // namespace wendmoor
