#pragma once
/// RocketCtrl: the rocket body. When the runner touches it, it explodes: three power levels
/// off (refused below 0, so a weak runner keeps its level), the blast plays, the flame stops
/// and the body disappears.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wm {
class Collider;
class ParticleSystem;
} // namespace wm

namespace wendmoor {

class RocketCtrl : public wm::Component {
public:
    wm::Ref<wm::ParticleSystem> flameParticle;
    wm::Ref<wm::ParticleSystem> explodionParticle;

    void onTriggerEnter(wm::Collider& other) override;
    void Explosion();
};

} // namespace wendmoor
