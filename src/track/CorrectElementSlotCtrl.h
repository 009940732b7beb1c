#pragma once
/// CorrectElementSlotCtrl: marks a slot that receives a picked element's modifier.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wendmoor {

class CorrectElementSlotCtrl : public wm::Component {
public:
    void awake() override;

    /// On a two-pick level: the first pick's element when set, the second's when clear.
    bool IsFrist = false;

private:
    wm::Ref<wm::SceneObject> Cube;
};

} // namespace wendmoor
