#pragma once
/// Registration of the render components for prefabs.

namespace wm {

class ComponentRegistry;

/// Registers MeshRenderer, SkinnedMeshRenderer, ParticleSystem, Camera and VirtualCamera with
/// their fields by name. Meshes and materials are named by asset key:
///     {"type": "MeshRenderer", "mesh": "Box", "materials": ["Road_Material"], "castShadows": false}
void registerRenderComponents(ComponentRegistry& registry);

} // namespace wm
