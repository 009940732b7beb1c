#pragma once
/// CharacterMotor: sweep-and-slide moves of a character's capsule. Internal to the physics module.

#include "platform/math/Math.h"
#include "platform/physics/BulletEntries.h"
#include "platform/physics/CollisionFlags.h"

#include <btBulletCollisionCommon.h>

namespace wm::physics {

/// How one move is made.
struct MoveSettings {
    /// Cosine of the steepest walkable slope.
    float walkableCos = 0.7071f;
    /// Gap kept to surfaces, metres.
    float skin = 0.02f;
};

/// Moves a capsule through a collision world: first pushes it out of anything it overlaps,
/// then sweeps it along the motion, stopping a skin short of the first blocking surface and
/// sliding the rest along it (along the ground, along walls without climbing them, under
/// ceilings), a few times at most.
class CharacterMotor {
public:
    explicit CharacterMotor(btCollisionWorld& world) : world_(&world) {}

    /// `center` is the capsule's world centre, updated in place. `self` must be in the world.
    CollisionFlags move(const ColliderEntry& self, Vec3& center, const Vec3& motion,
                        const MoveSettings& settings);

private:
    void depenetrate(const ColliderEntry& self, Vec3& center);
    struct Hit {
        float fraction = 1;
        Vec3 normal{0, 1, 0};
    };
    bool sweep(const ColliderEntry& self, const Vec3& from, const Vec3& to, Hit& hit);
    static Vec3 slide(const Vec3& leftover, const Vec3& normal, CollisionFlags touched);
    static CollisionFlags classify(const Vec3& normal, float walkableCos);

    btCollisionWorld* world_;
};

} // namespace wm::physics
