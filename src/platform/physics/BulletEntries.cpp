/*
 * Ties collider and body entries to their transforms and to the world's lists of moved entries.
 * Construction starts the watch; a pose change, or a direct call to queue, puts the entry in its
 * list, and destruction undoes both. The last functions decide which Bullet object stands for a
 * collider and what stops a character.
 */
#include "platform/physics/BulletEntries.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace wm::physics {
namespace {

// The flag keeps an entry from being listed twice without searching the list.
template <class Entry> void putIn(std::vector<Entry*>& list, Entry& entry) {
    if (entry.queued) return;
    entry.queued = true;
    list.push_back(&entry);
}

template <class Entry> void leave(std::vector<Entry*>& list, Entry& entry) {
    // The flag must mean exactly "in this list", since erasing an entry that is not found is
    // undefined.
    if (entry.queued) list.erase(std::find(list.begin(), list.end(), &entry));
    if (Transform* t = entry.watched()) t->unwatch(entry);
}

} // namespace

ColliderEntry::ColliderEntry(Collider& c, std::uint64_t s, MovedEntries& m)
    : moved(&m), collider(&c), serial(s) {
    collider->object().transform().watch(*this);
}

ColliderEntry::~ColliderEntry() {
    leave(moved->colliders, *this);
}

void ColliderEntry::queue() {
    putIn(moved->colliders, *this);
}

BodyEntry::BodyEntry(Rigidbody& r, std::uint64_t s, MovedEntries& m) : moved(&m), rigidbody(&r), serial(s) {
    rigidbody->object().transform().watch(*this);
}

BodyEntry::~BodyEntry() {
    leave(moved->bodies, *this);
}

void BodyEntry::queue() {
    putIn(moved->bodies, *this);
}

SceneObject& ColliderEntry::sceneObject() const {
    return collider->object();
}

btCollisionObject* ColliderEntry::bullet() const {
    if (!built.shape) return nullptr;
    // While it shapes a body, that body's object stands for it.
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
