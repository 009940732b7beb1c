#pragma once
/// CharacterMotor: sweep-and-slide moves of a character's capsule. Internal to the physics module.

#include "platform/math/Math.h"
#include "platform/physics/BulletEntries.h"
#include "platform/physics/CollisionFlags.h"

#include <btBulletCollisionCommon.h>
#include <vector>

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
    /// A move that left the capsule where it began is remembered with what it could have
    /// touched; while the same move comes from the same place and nothing near it changed,
    /// the remembered answer is given without a sweep (a character standing still does no
    /// collision work).
    /// Ground colliders that carry a ground surface are asked directly while the capsule's
    /// whole move stays over one plane of them, away from their edges and holes; anywhere
    /// else they are swept like any collider.
    CollisionFlags move(ColliderEntry& self, Vec3& center, const Vec3& motion, const MoveSettings& settings);

private:
    /// Ground that this move asks directly: a collider carrying a ground surface, left out of
    /// the collision queries because the whole move happens over one plane of it (`plane`) or
    /// away from it altogether.
    struct Ground {
        const ColliderEntry* entry = nullptr;
        bool plane = false;
        Vec3 point{0, 0, 0};
        Vec3 normal{0, 1, 0};
    };
    static constexpr int kMaxGrounds = 4;

    /// Finds the ground surfaces the capsule at `center` can reach within `reach` metres across
    /// and answers them directly where they allow it; notes whether anything else is in reach.
    void findGrounds(const ColliderEntry& self, const Vec3& center, float reach);
    /// Signed distance from the capsule's lower sphere to a ground plane, minus the radius.
    float clearance(const Vec3& center, const Ground& ground) const;

    CollisionFlags sweepAndSlide(const ColliderEntry& self, Vec3& center, const Vec3& motion,
                                 const MoveSettings& settings);
    /// The blocking colliders whose bounds reach into the region, sorted by serial; false when
    /// one of them is a dynamic body (it moves inside the step, unseen here).
    bool lookAround(const ColliderEntry& self, const btVector3& min, const btVector3& max,
                    std::vector<Neighbour>& out);
    void widenRegion(const btCollisionShape& shape, const btTransform& at);
    void depenetrate(const ColliderEntry& self, Vec3& center);
    struct Hit {
        float fraction = 1;
        Vec3 normal{0, 1, 0};
    };
    bool sweep(const ColliderEntry& self, const Vec3& from, const Vec3& to, Hit& hit);
    static Vec3 slide(const Vec3& leftover, const Vec3& normal, CollisionFlags touched);
    static CollisionFlags classify(const Vec3& normal, float walkableCos);

    btCollisionWorld* world_;
    Ground grounds_[kMaxGrounds];
    const ColliderEntry* skipped_[kMaxGrounds] = {};
    int groundCount_ = 0;
    /// Nothing but grounds answered directly is within reach of the whole move: the collision
    /// world is not asked at all.
    bool alone_ = false;
    /// The capsule of the current move: radius and centre-to-sphere offset.
    float radius_ = 0;
    float halfSegment_ = 0;
    btVector3 regionMin_{0, 0, 0};
    btVector3 regionMax_{0, 0, 0};
    std::vector<Neighbour> scratch_;
};

} // namespace wm::physics
