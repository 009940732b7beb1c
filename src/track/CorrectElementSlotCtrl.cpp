#include "track/CorrectElementSlotCtrl.h"

#include "data/BuildSetting.h"
#include "platform/scene/Engine.h"

namespace wendmoor {

void CorrectElementSlotCtrl::awake() {
    // The debug marker of the slots shows only in builds made for checking the picks.
    Cube = engine().findObject("Cube");
    if (wm::SceneObject* cube = Cube.get()) cube->setActive(BuildSetting::Instance().ISPick);
}

} // namespace wendmoor
