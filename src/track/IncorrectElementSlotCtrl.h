#pragma once
/// IncorrectElementSlotCtrl: marks a slot that receives the level's incorrect element.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wendmoor {

class IncorrectElementSlotCtrl : public wm::Component {
public:
    void awake() override;

private:
    wm::Ref<wm::SceneObject> Sphere;
};

} // namespace wendmoor
