#pragma once
/// FinishLineCtrl: the end of the run; crossing it starts the duel. Carries the two stands.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wendmoor {

class FinishLineCtrl : public wm::Component {
public:
    void onTriggerEnter(wm::Collider& other) override;
    void CrossFinishLine();

    wm::Ref<wm::SceneObject> playerPositionTF;
    wm::Ref<wm::SceneObject> enemyPositionTF;
};

} // namespace wendmoor
