#pragma once
/// Registers the animation components for the prefab format.

namespace wm {

class ComponentRegistry;

/// Adds "Animator" with the fields "controller" (asset key of a controller), "speed" (playback
/// rate, 1 normal) and "unscaledTime" (step with real time).
void registerAnimComponents(ComponentRegistry& registry);

} // namespace wm
