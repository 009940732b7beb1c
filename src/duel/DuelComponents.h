#pragma once
/// Registration of the duel's scene components for prefabs.

namespace wm {
class ComponentRegistry;
}

namespace wendmoor {

/// Adds "EnemyCtrl" with its public fields by name (the read-only gravity is not a field) and
/// "AnimatorEventMgr", which turns the clips' events into sounds and duel damage.
void registerDuelComponents(wm::ComponentRegistry& registry);

} // namespace wendmoor
