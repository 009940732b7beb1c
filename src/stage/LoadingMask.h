#pragma once
/// LoadingMask: the transition mask that closes before a level reload and opens when the
/// level is ready. At scale 1 the mask closes the view; at 25 and above the view is open.

#include "core/MonoSingletonBase.h"
#include "platform/scene/Ref.h"

namespace wendmoor {

class GameMgr;

class LoadingMask : public MonoSingletonBase<LoadingMask> {
public:
    void Init() override {}
    /// 1 s after the main scene initialised: the mask opens, then the home advert is offered.
    void LoadSceneSuccess();
    /// The mask closes in 1 s, then the level restarts.
    void BeginRestartLv();
    /// The mask closes in 1 s, then the next level loads.
    void BeginNextLv();

    wm::Ref<wm::SceneObject> loadingMaskGO;

private:
    /// Closes the mask over 1 s, then runs `next` on the current stage controller.
    void closeThen(void (GameMgr::*next)());
};

} // namespace wendmoor
