#pragma once
/// A crystal on the road: +1 power level, +3 jewels when the hero runs into it.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wm {
class ParticleSystem;
}

namespace wendmoor {

class CrystalItemCtrl : public wm::Component {
public:
    void onTriggerEnter(wm::Collider& other) override;
    static void ItemGet();

    wm::Ref<wm::ParticleSystem> getPS;
    wm::Ref<wm::SceneObject> iconGO;
};

} // namespace wendmoor
