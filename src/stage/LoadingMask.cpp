/*
 * Covers level changes by scaling one mask object, and calls the stage controller back when the
 * view is closed. Opening grows the mask from 1 and then offers the home advert. Closing shrinks
 * it to 1 and then runs GameRestart or NextLv. Both still do their follow-up work when the mask
 * object is missing.
 */
#include "stage/LoadingMask.h"

#include "host/AdManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/TweenService.h"
#include "stage/GameMgr.h"

#include <functional>

namespace wendmoor {

namespace {
constexpr float kOpenScale = 25;
constexpr float kClosingStartScale = 100;
} // namespace

void LoadingMask::LoadSceneSuccess() {
    wm::SceneObject* mask = loadingMaskGO.get();
    if (!mask) {
        // Without a mask there is nothing to open: the home advert is still offered.
        wm::log::warning("LoadingMask: no mask object; the view is open already");
        AdManager::Instance().ShowAD(ADSpot::GameHomePanel);
        return;
    }
    // Scale and visibility are set first, so the opening starts from a closed view whatever state
    // the mask was left in.
    mask->transform().setLocalScale({1, 1, 1});
    mask->setActive(true);
    wm::Ref<wm::SceneObject> maskRef = mask;
    // The mask is held by Ref and tested again, as it may be gone when the tween ends 2 s later.
    engine().tweens().scaleTo(mask->transform(), kOpenScale, 0.8f).setDelay(1.2f).onComplete([maskRef] {
        if (wm::SceneObject* m = maskRef.get()) m->setActive(false);
        AdManager::Instance().ShowAD(ADSpot::GameHomePanel);
    });
}

void LoadingMask::closeThen(void (GameMgr::*next)()) {
    // The controller is looked up when the mask has closed; with none left, nothing runs.
    auto proceed = [next] {
        if (GameMgr* mgr = GameMgr::Instance) std::invoke(next, *mgr);
    };
    wm::SceneObject* mask = loadingMaskGO.get();
    if (!mask) {
        wm::log::warning("LoadingMask: no mask object; the level changes without a transition");
        // The same 1 s as the tween, so the level changes at the same moment without a mask.
        invoke("MaskClosed", 1.0f, proceed);
        return;
    }
    mask->transform().setLocalScale({kClosingStartScale, kClosingStartScale, kClosingStartScale});
    mask->setActive(true);
    engine().tweens().scaleTo(mask->transform(), 1.0f, 1.0f).onComplete(proceed);
}

void LoadingMask::BeginRestartLv() {
    closeThen(&GameMgr::GameRestart);
}

void LoadingMask::BeginNextLv() {
    closeThen(&GameMgr::NextLv);
}

} // namespace wendmoor
