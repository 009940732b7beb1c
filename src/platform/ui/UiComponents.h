#pragma once
/// Registration of the touch-driven interface components for the prefab format.

namespace wm {

class ComponentRegistry;

/// Registers "Joystick" with the fields area, radius, deadZone, visible and activated.
void registerUiComponents(ComponentRegistry& registry);

} // namespace wm
