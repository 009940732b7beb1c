/*
 * Answers ray casts and sphere overlaps from Bullet's collision world. Each query first syncs
 * moved transforms, then lets a callback filter candidates by layer, trigger and simulation state
 * before Bullet tests their shapes. Colliders placed on demand are moved to their current pose
 * inside that filter, just before the test. Overlaps share the world's query sphere, query object
 * and hit list, so one must finish before another begins.
 */
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GroundQueries.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace wm::physics {
namespace {

// Rays longer than this (an "infinite" ray) are cut here; Bullet loses precision beyond.
constexpr float kMaxRayLength = 1e5f;
// A radius of 0 is a valid question; it is asked with this tiny sphere instead.
constexpr float kMinQueryRadius = 1e-4f;

bool accepts(const ColliderEntry* e, LayerMask mask, bool hitTriggers) {
    // The null test comes first because bodies without a collider have no entry.
    return e && !e->unsimulated && (hitTriggers || !e->trigger) &&
           LayerTable::contains(mask, e->sceneObject().layer());
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(BulletWorld& world, const btVector3& from, const btVector3& to, LayerMask mask,
                bool hitTriggers)
        : ClosestRayResultCallback(from, to), world_(&world), mask_(mask), hitTriggers_(hitTriggers) {}

    // Replaces Bullet's own group and mask test, so `accepts` alone decides. Placing comes after
    // it, so rejected colliders cost no placement.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        ColliderEntry* e = entryOf(proxy);
        if (!accepts(e, mask_, hitTriggers_)) return false;
        // The ray meets it where it is now.
        if (e->placedOnDemand) world_->placeOnDemand(*e);
        return true;
    }

    BulletWorld* world_;
    LayerMask mask_;
    bool hitTriggers_;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(BulletWorld& world, const btCollisionObject& query, LayerMask mask, bool hitTriggers,
                    std::vector<ColliderEntry*>& hits, bool anyWillDo)
        : world_(&world), query_(&query), mask_(mask), hitTriggers_(hitTriggers), anyWillDo_(anyWillDo),
          hits_(&hits) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Asked only whether anything is there: once one is, the others need no contact test.
        if (anyWillDo_ && !hits_->empty()) return false;
        ColliderEntry* e = entryOf(proxy);
        if (!accepts(e, mask_, hitTriggers_)) return false;
        // Ground that can say from above whether the sphere touches it needs no contact test.
        bool touches = false;
        if (!sphereOnGround(*e, center_, radius_, threshold_, touches)) {
            // The contact test meets it where it is now.
            if (e->placedOnDemand) world_->placeOnDemand(*e);
            return true;
        }
        if (touches) hits_->push_back(e);
        return false;
    }

    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // The query may come as either of the pair, so the other one is picked by comparison.
        const btCollisionObject* other =
            a->getCollisionObject() == query_ ? b->getCollisionObject() : a->getCollisionObject();
        if (ColliderEntry* e = entryOf(other)) hits_->push_back(e);
        return 0;
    }

    BulletWorld* world_;
    const btCollisionObject* query_;
    LayerMask mask_;
    bool hitTriggers_;
    bool anyWillDo_;
    // Held by pointer, so the const needsCollision can add hits too.
    std::vector<ColliderEntry*>* hits_;
    Vec3 center_{0, 0, 0};
    float radius_ = 0;
    float threshold_ = 0;
};

} // namespace

std::optional<RaycastHit> BulletWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                               LayerMask mask, bool hitTriggers) {
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    // An infinite maxDistance passes and is cut below.
    if (!(length > 0) || !(maxDistance > 0) || !std::isfinite(length)) return std::nullopt;
    // Without this the ray would meet colliders where they were before their transforms last
    // moved.
    syncToTransforms();
    const float reach = std::min(maxDistance, kMaxRayLength);
    const Vec3 unit = direction / length;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + unit * reach);
    RayCallback callback(*this, from, to, mask, hitTriggers);
    world_.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    RaycastHit hit;
    hit.point = toVec3(callback.m_hitPointWorld);
    const Vec3 n = toVec3(callback.m_hitNormalWorld);
    const float nl = glm::length(n);
    // A hit without a usable normal is given one facing back along the ray.
    hit.normal = nl > 0 ? n / nl : -unit;
    // The fraction is of the ray as cut, not of maxDistance: 0.25 of a reach of 20 is 5.
    hit.distance = callback.m_closestHitFraction * reach;
    // The entry cannot be null here, since needsCollision turned away objects without one.
    hit.collider = entryOf(callback.m_collisionObject)->collider;
    return hit;
}

bool BulletWorld::overlapSphere(const Vec3& center, float radius, LayerMask mask, bool hitTriggers,
                                std::vector<Collider*>* out) {
    if (!(radius >= 0) || !std::isfinite(radius)) return false;
    syncToTransforms();
    querySphere_.setUnscaledRadius(std::max(radius, kMinQueryRadius));
    btTransform t = btTransform::getIdentity();
    t.setOrigin(toBt(center));
    queryObject_.setWorldTransform(t);
    // The list is a member, so hits of the previous query have to go first.
    queryHits_.clear();
    // With no `out` the caller wants only yes or no, and the callback stops testing after the
    // first hit.
    OverlapCallback callback(*this, queryObject_, mask, hitTriggers, queryHits_, out == nullptr);
    // needsCollision reads these three during contactTest, so they are set before it, with the
    // same raised radius as the query sphere.
    callback.center_ = center;
    callback.radius_ = std::max(radius, kMinQueryRadius);
    callback.threshold_ = querySphere_.getContactBreakingThreshold(gContactBreakingThreshold);
    world_.contactTest(&queryObject_, callback);
    // A shape touching in several places reports several points; each collider counts once.
    std::sort(queryHits_.begin(), queryHits_.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->serial < b->serial; });
    // Duplicates are neighbours after the sort, because serials are never reused. Sorting by join
    // order also makes the result independent of the order in which Bullet reports contacts.
    queryHits_.erase(std::unique(queryHits_.begin(), queryHits_.end()), queryHits_.end());
    // Hits are appended; what `out` already holds stays.
    if (out) {
        for (ColliderEntry* e : queryHits_)
            out->push_back(e->collider);
    }
    return !queryHits_.empty();
}

} // namespace wm::physics
