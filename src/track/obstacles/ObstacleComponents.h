#pragma once
/// Registration of the obstacle, mover and scenery components for level templates.

namespace wm {
class ComponentRegistry;
}

namespace wendmoor {

/// Registers "Barrel", "Rocket", "RocketCtrl", "Roulette", "Trampoline", "TrapHoleCtrl",
/// "ChunkCtrl", "JumpTrigger", "CreatBuilding", "BgCtrl", "BreathEffectCtrl" and
/// "RotateEffectCtrl", each with its public fields under their own names.
void registerObstacleComponents(wm::ComponentRegistry& registry);

} // namespace wendmoor
