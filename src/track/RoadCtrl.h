#pragma once
/// RoadCtrl: chooses the level template for the current level, loads it under itself and
/// exposes the road spline, the start point and the finish line.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

namespace wm {
class SplineComputer;
}

namespace wendmoor {

class FinishLineCtrl;
class LevelElementMgr;

class RoadCtrl : public wm::Component {
public:
    static RoadCtrl* Instance;

    void awake() override;
    void onDestroy() override;

    /// Once per scene load, before the player, the enemy and the camera.
    void Init();
    void CreatElement();

    wm::Ref<wm::SplineComputer> levelMainSC;
    wm::Ref<wm::SceneObject> gameLevelGO;
    wm::Ref<wm::SceneObject> StartPointTF;
    wm::Ref<FinishLineCtrl> finishLineCtrl;
    wm::Ref<LevelElementMgr> levelElementMgr;

    /// When set, every level loads this template in place of its own (the simulator's and the
    /// content tools' way to play one template).
    static inline std::string templateOverride;

private:
    void CreateGameLevel();
    void RoadCreateFinish();
};

} // namespace wendmoor
