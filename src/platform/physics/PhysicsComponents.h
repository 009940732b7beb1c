#pragma once
/// Registration of the physics components for the prefab format.

namespace wm {

class ComponentRegistry;

/// Registers BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, Rigidbody and
/// CharacterController with their fields by name.
void registerPhysicsComponents(ComponentRegistry& registry);

} // namespace wm
