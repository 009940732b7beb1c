#include "track/IncorrectElementSlotCtrl.h"

#include "data/BuildSetting.h"
#include "platform/scene/Engine.h"

namespace wendmoor {

void IncorrectElementSlotCtrl::awake() {
    // The debug marker of the slots shows only in builds made for checking the picks.
    Sphere = engine().findObject("Sphere");
    if (wm::SceneObject* sphere = Sphere.get()) sphere->setActive(BuildSetting::Instance().ISPick);
}

} // namespace wendmoor
