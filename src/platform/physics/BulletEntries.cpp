#include "platform/physics/BulletEntries.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace wm::physics {

SceneObject& ColliderEntry::sceneObject() const {
    return collider->object();
}

btCollisionObject* ColliderEntry::bullet() const {
    if (!built.shape) return nullptr;
    return body ? body->body.get() : object.get();
}

SceneObject& BodyEntry::sceneObject() const {
    return rigidbody->object();
}

bool inHierarchyOf(const ColliderEntry& self, const ColliderEntry& other) {
    const Transform& root = self.sceneObject().transform();
    const Transform& t = other.sceneObject().transform();
    return &t == &root || t.isChildOf(root);
}

bool blocksCharacter(const ColliderEntry& self, const ColliderEntry* other) {
    return other && other != &self && !other->trigger && !inHierarchyOf(self, *other);
}

} // namespace wm::physics
