#pragma once
/// An element gate: raises the power level for a picked element, lowers it and slows the run
/// for any other.

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Ref.h"

#include <string>

namespace wm {
class ParticleSystem;
}

namespace wendmoor {

class ModifierElementCtrl : public wm::Component {
public:
    void onTriggerEnter(wm::Collider& other) override;
    void ItemGet();

    wm::Ref<wm::ParticleSystem> getPS;
    wm::Ref<wm::SceneObject> iconGO;
    std::string elementId;

    /// Every gate the hero runs through: true for a picked element, false for a wrong one
    /// (the simulator and the run statistics count them).
    static inline wm::Event<bool> gatePassed;
};

} // namespace wendmoor
