/*
 * Prepares an engine to run the game and asks for the first scene. Component types go into a
 * registry, the catalog's scenes are made known to the engine, and a finished scene load is passed
 * on to the stage controller.
 */
#include "stage/GameBoot.h"

#include "data/ResourcesMgr.h"
#include "platform/assets/AssetLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"
#include "stage/ContentChecks.h"
#include "stage/GameMgr.h"
#include "stage/LoadingMask.h"
#include "stage/StartSenceMgr.h"

namespace wendmoor {

void registerFlowComponents(wm::ComponentRegistry& registry) {
    registry.add<GameMgr>("GameMgr");
    registry.add<LoadingMask>("LoadingMask").field("loadingMaskGO", &LoadingMask::loadingMaskGO);
    registry.add<StartSenceMgr>("StartSenceMgr")
        .field("copyrightTextOG", &StartSenceMgr::copyrightTextOG)
        .field("companyInfoText", &StartSenceMgr::companyInfoText)
        .field("logoImgGO", &StartSenceMgr::logoImgGO);
}

bool bootGame(wm::Engine& engine, const std::string& firstScene) {
    registerContentComponents();
    engine.makeCurrent();
    wm::AssetLoader::instance().registerScenes(engine);
    // The controller is looked up when a load finishes, not captured here, so the call reaches
    // whichever GameMgr is current then and does nothing in a scene without one.
    ResourcesMgr::sceneLoadSuccessCallBack = [] {
        if (GameMgr* mgr = GameMgr::Instance) mgr->LoadSceneSuccessCallBack();
    };
    // This test must follow registerScenes, which makes the catalog's scenes known to the engine.
    if (!engine.hasScene(firstScene)) {
        wm::log::error("{}: the content has no such scene", firstScene);
        return false;
    }
    engine.loadScene(firstScene);
    return true;
}

} // namespace wendmoor
