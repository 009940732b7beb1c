#pragma once
/// StartSenceMgr: runs the boot scene. On its first frame it initialises the asset service, the
/// advert scheduler and the host settings bridge, and half a second later loads the main scene.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace wendmoor {

class StartSenceMgr : public wm::Component {
public:
    void start() override;

    /// The copyright text object (shown exactly when the build setting asks for it).
    wm::Ref<wm::SceneObject> copyrightTextOG;

private:
    wm::Routine LoadMainScene();
};

} // namespace wendmoor
