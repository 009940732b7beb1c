#pragma once
/// PairFilter: which pairs of colliders the broadphase keeps. Internal to the physics module.

#include "platform/physics/BulletEntries.h"

#include <btBulletCollisionCommon.h>

namespace wm::physics {

/// Keeps a pair only when it can matter: never two colliders of one object, never two shapes
/// that both stand still, never two parts of one character (capsule, ragdoll bones, foot
/// trigger); trigger pairs (for enter events; with a static shape only when one of the two
/// objects listens to them) and pairs with a dynamic body (for contacts) otherwise.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    static bool wantsPair(const ColliderEntry* a, const ColliderEntry* b);
    /// Whether a component on the collider's object hears trigger enters.
    static bool listens(const ColliderEntry& entry);
    /// Whether an enter of this kept pair would reach no one now: a trigger whose enters are
    /// only logged while no debug line is heard, and an object on the other side that hears
    /// nothing. Its contact test can be skipped.
    static bool unheard(const ColliderEntry& a, const ColliderEntry& b);
};

} // namespace wm::physics
