/*
 * Loads the current level's template under this object and keeps references to the parts found
 * inside it. Init comes first: CreateGameLevel loads the template, then the lookups search it.
 * CreatElement depends on the LevelElementMgr found there. A timer started at load later releases
 * the hero through PlayerMovementCtrl. A missing template ends Init early, while a missing part is
 * logged and the remaining lookups go on.
 */
#include "track/RoadCtrl.h"

#include "core/GameDataMgr.h"
#include "data/PlayerData.h"
#include "data/ResourcesMgr.h"
#include "platform/log/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/spline/SplineComputer.h"
#include "player/PlayerMovementCtrl.h"
#include "track/FinishLineCtrl.h"
#include "track/LevelElementMgr.h"
#include "track/TrackRules.h"

namespace wendmoor {

RoadCtrl* RoadCtrl::Instance = nullptr;

namespace {
/// Seconds between loading the template and letting the hero move.
constexpr float kRoadCreateFinishDelay = 1.0f;
} // namespace

void RoadCtrl::awake() {
    Instance = this;
}

void RoadCtrl::onDestroy() {
    // The check keeps a newer RoadCtrl registered if it woke before this one was destroyed.
    if (Instance == this) Instance = nullptr;
}

void RoadCtrl::Init() {
    CreateGameLevel();
    wm::SceneObject* level = gameLevelGO.get();
    if (!level) {
        wm::log::error("RoadCtrl: no level template was loaded, the level stays unbuilt");
        return;
    }
    wm::Transform* startPoint = level->transform().find("StartPoint");
    StartPointTF = startPoint ? &startPoint->object() : nullptr;
    if (!startPoint) wm::log::error("RoadCtrl: level template {} has no child StartPoint", level->name());

    levelElementMgr = level->getComponentInChildren<LevelElementMgr>();
    if (LevelElementMgr* mgr = levelElementMgr.get())
        mgr->Init();
    else
        wm::log::error("RoadCtrl: level template {} has no LevelElementMgr", level->name());

    finishLineCtrl = level->getComponentInChildren<FinishLineCtrl>();
    if (!finishLineCtrl) wm::log::error("RoadCtrl: level template {} has no FinishLineCtrl", level->name());
}

// Before Init has found the manager this only logs an error and places nothing.
void RoadCtrl::CreatElement() {
    if (LevelElementMgr* mgr = levelElementMgr.get())
        mgr->SelectElements();
    else
        wm::log::error("RoadCtrl: no LevelElementMgr to place the element modifiers");
}

void RoadCtrl::CreateGameLevel() {
    PlayerData& data = PlayerData::Instance();
    const int lv = data.curGameLv();
    wm::Random rng = wm::random::fresh();
    // The regular key is worked out even when templateOverride is set; the override then replaces
    // only the name, so the jewel base below still follows the real level number.
    std::string name = levelTemplateKey(lv, data.NewLevel(), rng);
    if (!templateOverride.empty()) name = templateOverride;

    // The asset service logs a template that cannot be loaded.
    wm::SceneObject* level = ResourcesMgr::Instance().LoadGameLevel(name);
    // Returning here leaves gameLevelGO unassigned, which Init tests, and starts no release timer,
    // so the hero is not let go onto a road that was never loaded.
    if (!level) return;
    level->transform().setParent(&transform(), false);
    level->transform().setLocalPosition({0, 0, 0});
    level->transform().setLocalRotation(wm::Quat{1, 0, 0, 0});
    gameLevelGO = level;
    // The runner's road is flat ground its character may ask directly, away from edges and holes.
    for (wm::MeshCollider* road : level->getComponentsInChildren<wm::MeshCollider>(true))
        if (road->object().compareTag("Road")) road->setGroundSurface(true);

    levelMainSC = level->getComponentInChildren<wm::SplineComputer>();
    if (!levelMainSC) wm::log::error("RoadCtrl: level template {} has no road spline", name);

    // Jewels restart from the level's base at each load, so pickups add to that base and not to
    // the previous level's count.
    GameDataMgr::Instance().curLvJewelCount = levelJewelBase(lv);
    invoke("RoadCreateFinish", kRoadCreateFinishDelay, [this] { RoadCreateFinish(); });
}

// Runs from the timer, so PlayerMovementCtrl is looked up at that moment and need not exist yet
// when the template loads.
void RoadCtrl::RoadCreateFinish() {
    if (PlayerMovementCtrl* movement = PlayerMovementCtrl::Instance)
        movement->isRoadCreateFinish = true;
    else
        wm::log::error("RoadCtrl: the scene has no PlayerMovementCtrl to release");
}

} // namespace wendmoor
