#include "player/AttackParticleMgr.h"
namespace wendmoor {
void AttackParticleMgr::AttackParticleShow() {}

} // namespace wendmoor
