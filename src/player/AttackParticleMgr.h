#pragma once
/// AttackParticleMgr: replays the hit particles of a model.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wendmoor {

class AttackParticleMgr : public wm::Component {
public:
    /// Deactivates and reactivates the particle object, restarting its particles.
    void AttackParticleShow();

    wm::Ref<wm::SceneObject> attackParticleGO;
};

} // namespace wendmoor
