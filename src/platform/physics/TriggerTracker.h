#pragma once
/// TriggerTracker: which trigger overlaps exist and which began in the last step. Internal to
/// the physics module.

#include "platform/physics/BulletEntries.h"
#include "platform/scene/Ref.h"

#include <btBulletCollisionCommon.h>
#include <cstdint>
#include <vector>

namespace wm::physics {

/// After each step, reads the contact manifolds of pairs with a trigger: a pair starts to be
/// inside when a contact point penetrates, and stays inside while its manifold keeps any point
/// (the contact breaking distance gives hysteresis, so a grazing contact does not flicker).
/// Each pair that began is buffered as one enter and delivered later to every enabled
/// component of both objects, the trigger's object first, in a fixed order.
class TriggerTracker {
public:
    /// Pairs the lists hold before they grow: more than a level's triggers touch at once.
    static constexpr std::size_t kReservedPairs = 64;

    TriggerTracker() {
        inside_.reserve(kReservedPairs);
        next_.reserve(kReservedPairs);
        pending_.reserve(kReservedPairs);
        delivering_.reserve(kReservedPairs);
    }
    void collect(btDispatcher& dispatcher);
    void deliver();

private:
    struct Key {
        std::uint64_t low, high;
        friend bool operator==(const Key&, const Key&) = default;
        friend auto operator<=>(const Key&, const Key&) = default;
    };
    struct Enter {
        Key key;
        Ref<Collider> trigger;
        Ref<Collider> other;
    };
    static void notify(Collider& self, Collider& other);
    bool wasInside(const Key& key) const;

    std::vector<Key> inside_;
    std::vector<Key> next_;
    std::vector<Enter> pending_;
    std::vector<Enter> delivering_;
};

} // namespace wm::physics
