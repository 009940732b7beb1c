#pragma once
/// A barrel that explodes when the hero touches it: −3 power level.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wm {
class ParticleSystem;
}

namespace wendmoor {

class BarrelItemCtrl : public wm::Component {
public:
    void onTriggerEnter(wm::Collider& other) override;
    void Explosin();

    wm::Ref<wm::ParticleSystem> getPS;
};

} // namespace wendmoor
