#pragma once
/// The camera director's component, registered so that scenes can author it.

namespace wm {
class ComponentRegistry;
}

namespace wendmoor {

/// Registers "CameraMgr" with its authored fields: cameraTF (object path), virtualCamera
/// (path of an object with a VirtualCamera) and rotateRange.
void registerCameraComponents(wm::ComponentRegistry& registry);

} // namespace wendmoor
