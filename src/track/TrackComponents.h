#pragma once
/// Registration of the track's scene components for prefabs: level builder, slot markers,
/// pickups, element gates, start platform and finish line.

namespace wm {
class ComponentRegistry;
}

namespace wendmoor {

/// Adds every track component under its class name, with its public fields by name.
void registerTrackComponents(wm::ComponentRegistry& registry);

} // namespace wendmoor
