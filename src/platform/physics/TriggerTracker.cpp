/*
 * Turns the contact manifolds left by a physics step into one enter callback round per trigger
 * overlap that began. collect() compares the current pairs with those of its previous call and
 * buffers the new ones; deliver() runs the callbacks afterwards, apart from the manifold loop. The
 * sorted list of current pairs is the state carried from one collect() to the next.
 */
#include "platform/physics/TriggerTracker.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace wm::physics {

// Relies on inside_ being sorted, which collect() ensures before it swaps the list in.
bool TriggerTracker::wasInside(const Key& key) const {
    return std::binary_search(inside_.begin(), inside_.end(), key);
}

void TriggerTracker::collect(btDispatcher& dispatcher) {
    next_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const ColliderEntry* a = entryOf(m->getBody0());
        const ColliderEntry* b = entryOf(m->getBody1());
        if (!a || !b || !(a->trigger || b->trigger)) continue;
        // Ordering the serials gives a pair one key whichever body comes first: 7 and 3 become {3,
        // 7} either way.
        const Key key{std::min(a->serial, b->serial), std::max(a->serial, b->serial)};
        bool penetrating = false;
        for (int p = 0; p < points && !penetrating; ++p)
            penetrating = m->getContactPoint(p).getDistance() <= 0;
        if (!penetrating && !wasInside(key)) continue;
        next_.push_back(key);
        if (wasInside(key)) continue;
        // When both are triggers, the lower serial takes the trigger role, so the callback order
        // does not depend on the manifold's body order.
        const bool aFirst = a->trigger && (!b->trigger || a->serial < b->serial);
        pending_.push_back({key, aFirst ? a->collider : b->collider, aFirst ? b->collider : a->collider});
    }
    std::sort(next_.begin(), next_.end());
    // Two colliders can share several manifolds, and each would have added the same key.
    next_.erase(std::unique(next_.begin(), next_.end()), next_.end());
    inside_.swap(next_);
    // Manifold order follows pair creation; sorting by join order keeps delivery reproducible.
    std::sort(pending_.begin(), pending_.end(), [](const Enter& x, const Enter& y) { return x.key < y.key; });
    pending_.erase(std::unique(pending_.begin(), pending_.end(),
                               [](const Enter& x, const Enter& y) { return x.key == y.key; }),
                   pending_.end());
}

void TriggerTracker::deliver() {
    // Swapping first leaves pending_ empty, so an enter buffered during a callback waits for the
    // next delivery and cannot disturb this loop.
    delivering_.swap(pending_);
    for (const Enter& e : delivering_) {
        Collider* trigger = e.trigger.get();
        Collider* other = e.other.get();
        // An earlier callback may have switched one of them off: that entry no longer happened.
        if (!trigger || !other || !trigger->isActiveAndEnabled() || !other->isActiveAndEnabled()) continue;
        notify(*trigger, *other);
        notify(*other, *trigger);
    }
    delivering_.clear();
}

void TriggerTracker::notify(Collider& self, Collider& other) {
    SceneObject& object = self.object();
    const std::size_t count = object.components().size();
    // The count taken up front leaves out components appended by a callback; the second test stops
    // the loop if callbacks shrink the list.
    for (std::size_t i = 0; i < count && i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.isActiveAndEnabled() && !object.destroyQueued()) c.onTriggerEnter(other);
    }
}

} // namespace wm::physics
