/*
 * Ties the type and field names used in level templates to component classes and their members.
 * Each add() names a class, and the field() calls chained to it name the members a template may
 * fill. The complete class definitions are needed for the member pointers, hence the include of
 * every obstacle header.
 */
#include "track/obstacles/ObstacleComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "track/BgCtrl.h"
#include "track/obstacles/Barrel.h"
#include "track/obstacles/BreathEffectCtrl.h"
#include "track/obstacles/ChunkCtrl.h"
#include "track/obstacles/CreatBuilding.h"
#include "track/obstacles/JumpTrigger.h"
#include "track/obstacles/Rocket.h"
#include "track/obstacles/RocketCtrl.h"
#include "track/obstacles/RotateEffectCtrl.h"
#include "track/obstacles/Roulette.h"
#include "track/obstacles/Trampoline.h"
#include "track/obstacles/TrapHoleCtrl.h"

namespace wendmoor {

// The strings are the names templates refer to, so a C++ member can be renamed freely as long as
// its string stays the same.
void registerObstacleComponents(wm::ComponentRegistry& registry) {
    registry.add<Barrel>("Barrel").field("place", &Barrel::place).field("dis", &Barrel::dis);
    registry.add<Rocket>("Rocket").field("place", &Rocket::place).field("dis", &Rocket::dis);
    registry.add<RocketCtrl>("RocketCtrl")
        .field("flameParticle", &RocketCtrl::flameParticle)
        .field("explodionParticle", &RocketCtrl::explodionParticle);
    registry.add<Roulette>("Roulette").field("speed", &Roulette::speed);
    registry.add<Trampoline>("Trampoline").field("power", &Trampoline::power);
    // May be left unset in a template: awake() then takes the box collider on the same object.
    registry.add<TrapHoleCtrl>("TrapHoleCtrl").field("_collider", &TrapHoleCtrl::_collider);
    registry.add<ChunkCtrl>("ChunkCtrl")
        .field("radius", &ChunkCtrl::radius)
        .field("power", &ChunkCtrl::power)
        .field("originObject", &ChunkCtrl::originObject)
        .field("chunkRoot", &ChunkCtrl::chunkRoot)
        .field("colliderList", &ChunkCtrl::colliderList);
    registry.add<JumpTrigger>("JumpTrigger");
    // Only the inputs are registered; the interval time, the parent and the pools are worked out
    // from them at start.
    registry.add<CreatBuilding>("CreatBuilding")
        .field("buildings", &CreatBuilding::buildings)
        .field("intervalDis", &CreatBuilding::intervalDis)
        .field("speed", &CreatBuilding::speed);
    registry.add<BgCtrl>("BgCtrl");
    registry.add<BreathEffectCtrl>("BreathEffectCtrl");
    registry.add<RotateEffectCtrl>("RotateEffectCtrl");
}

} // namespace wendmoor
