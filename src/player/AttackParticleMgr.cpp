/*
 * Replays a hit effect by toggling its object, and does nothing when none is assigned.
 */
#include "player/AttackParticleMgr.h"

#include "platform/scene/SceneObject.h"

namespace wendmoor {

void AttackParticleMgr::AttackParticleShow() {
    wm::SceneObject* particles = attackParticleGO.get();
    if (!particles) return;
    particles->setActive(false);
    particles->setActive(true);
}

} // namespace wendmoor
