#pragma once
/// Registration of the player's components for the prefab format.

namespace wm {
class ComponentRegistry;
}

namespace wendmoor {

/// Registers PlayerCtrl, PlayerMovementCtrl, PlayerInput, JoyMove, GroundCheck, AnimatorMgr,
/// AttackParticleMgr and CharSlotCtrl under their class names, with their public fields by name.
void registerPlayerComponents(wm::ComponentRegistry& registry);

} // namespace wendmoor
