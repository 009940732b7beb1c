/*
 * Moves a capsule by a requested motion: pushes it out of overlaps, sweeps it forward, stops it
 * short of each hit and slides the leftover along the surface. move() is the way in and
 * sweepAndSlide() runs the other steps in order. Static meshes that groundUnder() can answer for
 * are handled here, as planes or by leaving them out, and Bullet's queries take the rest. The
 * grounds, capsule sizes and visited region are members rebuilt for the move in hand, so moves
 * must not overlap. A move that went nowhere is remembered on the entry and repeated from there
 * while its surroundings stay the same.
 */
#include "platform/physics/CharacterMotor.h"

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GroundQueries.h"

#include <algorithm>
#include <cmath>

namespace wm::physics {
namespace {

constexpr int kMaxSlides = 5;
constexpr int kMaxDepenetration = 4;
constexpr float kMinMotion = 1e-6f;
// Overlaps shallower than this are left alone: resting contact is not a penetration.
constexpr float kPenetrationTolerance = 1e-4f;
// A contact normal pointing this far down means the top of the capsule touched.
constexpr float kCeilingY = -0.01f;

/// The colliders a move answers itself and leaves out of the collision queries.
struct Skipped {
    const ColliderEntry* const* entries = nullptr;
    int count = 0;
    bool has(const ColliderEntry* e) const {
        for (int i = 0; i < count; ++i)
            if (entries[i] == e) return true;
        return false;
    }
};

/// Closest blocking hit that the capsule moves into (touching faces it moves away from do not
/// stop it, so it never sticks to the surface it rests on).
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    // The end points must differ, because a zero vector cannot be normalized; the slide loop
    // ensures this by stopping below kMinMotion.
    SweepCallback(const ColliderEntry& self, const btVector3& from, const btVector3& to, Skipped skipped)
        : ClosestConvexResultCallback(from, to), self_(&self), direction_((to - from).normalized()),
          skipped_(skipped) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderEntry* other = entryOf(proxy);
        return blocksCharacter(*self_, other) && !skipped_.has(other);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                               : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                     result.m_hitNormalLocal;
        // Returning the fraction unchanged leaves the search as it was, so a farther hit that does
        // oppose the motion can still be found.
        if (n.dot(direction_) >= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const ColliderEntry* self_;
    btVector3 direction_;
    Skipped skipped_;
};

/// The deepest penetration of the capsule into anything that blocks it.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const ColliderEntry& self, Skipped skipped) : self_(&self), skipped_(skipped) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderEntry* other = entryOf(proxy);
        return blocksCharacter(*self_, other) && !skipped_.has(other);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const btScalar depth = point.getDistance();
        // Distances are negative inside an overlap, so the smallest is the deepest. With the
        // starting value of -0.0001, a distance of -0.00005 is passed over and -0.03 is taken.
        if (depth >= deepest_) return 0;
        deepest_ = depth;
        // The normal points from body 1 to body 0; push the capsule away from the other body.
        const btScalar sign = entryOf(wrap0->getCollisionObject()) == self_ ? 1 : -1;
        push_ = point.m_normalWorldOnB * (sign * -depth);
        return 0;
    }

    const ColliderEntry* self_;
    Skipped skipped_;
    btScalar deepest_ = -kPenetrationTolerance;
    btVector3 push_{0, 0, 0};
};

void place(btCollisionObject& object, const Vec3& center) {
    btTransform t = btTransform::getIdentity();
    t.setOrigin(toBt(center));
    object.setWorldTransform(t);
}

/// Collects the blocking colliders a region holds.
struct NeighbourCollector : btBroadphaseAabbCallback {
    NeighbourCollector(const ColliderEntry& self, std::vector<Neighbour>& out) : self_(&self), out_(&out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const ColliderEntry* other = entryOf(proxy);
        if (!blocksCharacter(*self_, other)) return true;
        // A dynamic body nearby makes lookAround() return false, so a resting move is neither
        // remembered nor reused beside one.
        if (other->motion == Motion::Dynamic) moving_ = true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        out_->push_back({other->serial, other->shapeBuilds, object->getWorldTransform()});
        return true;
    }

    const ColliderEntry* self_;
    std::vector<Neighbour>* out_;
    bool moving_ = false;
};

// Room around the looked-at volumes, for rounding in the broadphase's own bounds.
constexpr btScalar kRegionMargin = 0.01f;

/// Collects the blocking colliders near a move that may carry a ground surface (static
/// triangle meshes), and counts the others.
struct GroundCollector : btBroadphaseAabbCallback {
    explicit GroundCollector(const ColliderEntry& self) : self_(&self) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const ColliderEntry* other = entryOf(proxy);
        if (!blocksCharacter(*self_, other)) return true;
        const bool mesh =
            other->collider && other->motion == Motion::Static && other->object && other->built.meshInterface;
        // The array holds four meshes. A fifth counts among the others, which keeps alone_ false
        // so that Bullet still tests it.
        if (mesh && count_ < kMax)
            found_[count_++] = other;
        else
            ++others_;
        return true;
    }

    static constexpr int kMax = 4;
    const ColliderEntry* self_;
    const ColliderEntry* found_[kMax] = {};
    int count_ = 0;
    int others_ = 0;
};

// How far the depenetration may carry a capsule across before the ground found for the move is
// no longer the ground under it.
constexpr float kGroundSlack = 0.1f;

} // namespace

CollisionFlags CharacterMotor::move(ColliderEntry& self, Vec3& center, const Vec3& motion,
                                    const MoveSettings& settings) {
    RestingMove& rest = self.rest;
    // The remembered answer holds only for the same position, motion and settings. The broadphase
    // lookup comes last so that the cheap comparisons can rule it out first.
    if (rest.valid && rest.center == center && rest.motion == motion &&
        rest.walkableCos == settings.walkableCos && rest.skin == settings.skin &&
        lookAround(self, rest.regionMin, rest.regionMax, scratch_) && scratch_ == rest.neighbours) {
        // The shortcut must leave the Bullet object at the centre, just as a full move does at its
        // end.
        place(*self.bullet(), center);
        return rest.flags;
    }
    const Vec3 start = center;
    // An inside-out box: the first widenRegion() call replaces both corners with real bounds.
    regionMin_ = btVector3(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    regionMax_ = -regionMin_;
    const CollisionFlags flags = sweepAndSlide(self, center, motion, settings);
    rest.valid = false;
    // Only a move that ended exactly where it began is remembered; after any other, the next call
    // starts from a new centre and the record would not apply.
    if (center == start) {
        rest.center = center;
        rest.motion = motion;
        rest.walkableCos = settings.walkableCos;
        rest.skin = settings.skin;
        rest.flags = flags;
        rest.regionMin = regionMin_ - btVector3(kRegionMargin, kRegionMargin, kRegionMargin);
        rest.regionMax = regionMax_ + btVector3(kRegionMargin, kRegionMargin, kRegionMargin);
        // The neighbours are recorded over every place the capsule was tested, so a collider
        // entering that region later makes the lists differ.
        rest.valid = lookAround(self, rest.regionMin, rest.regionMax, rest.neighbours);
    }
    return flags;
}

bool CharacterMotor::lookAround(const ColliderEntry& self, const btVector3& min, const btVector3& max,
                                std::vector<Neighbour>& out) {
    out.clear();
    NeighbourCollector collector(self, out);
    world_->getBroadphase()->aabbTest(min, max, collector);
    // Sorting by serial makes two lookups comparable, whatever order the broadphase tree reports
    // its entries in.
    std::sort(out.begin(), out.end(),
              [](const Neighbour& a, const Neighbour& b) { return a.serial < b.serial; });
    return !collector.moving_;
}

void CharacterMotor::widenRegion(const btCollisionShape& shape, const btTransform& at) {
    btVector3 min;
    btVector3 max;
    shape.getAabb(at, min, max);
    regionMin_.setMin(min);
    regionMax_.setMax(max);
}

// Fills grounds_ and skipped_ in step, one entry per mesh whose answer is used here. Meshes with
// an unknown answer, or a plane the capsule's lower sphere centre is not above, stay with Bullet's
// queries.
void CharacterMotor::findGrounds(const ColliderEntry& self, const Vec3& center, float reach) {
    groundCount_ = 0;
    const btVector3 c = toBt(center);
    const btVector3 extent(reach, halfSegment_ + radius_ + reach, reach);
    GroundCollector collector(self);
    world_->getBroadphase()->aabbTest(c - extent, c + extent, collector);
    for (int i = 0; i < collector.count_; ++i) {
        const ColliderEntry& e = *collector.found_[i];
        const GroundAnswer answer = groundUnder(e, center, reach);
        if (answer.kind == GroundAnswer::Kind::Unknown) continue;
        Ground ground;
        ground.entry = &e;
        ground.plane = answer.kind == GroundAnswer::Kind::Plane;
        if (ground.plane) {
            ground.point = answer.point;
            ground.normal = answer.normal;
            // Below its plane the capsule is in or under the ground: the collision world decides.
            if (glm::dot(center - Vec3(0, halfSegment_, 0) - ground.point, ground.normal) <= 0) continue;
        }
        // A ground that is not a plane is stored too: it lands in skipped_, and the plane checks
        // pass over it, so it does not block this move.
        grounds_[groundCount_] = ground;
        skipped_[groundCount_] = &e;
        ++groundCount_;
    }
    // True only when every blocker nearby was answered here; depenetrate() and sweep() then leave
    // out their Bullet queries altogether.
    alone_ = collector.others_ == 0 && groundCount_ == collector.count_;
}

// Gap between the plane and the capsule's lower sphere, negative when they overlap. With centre
// height 1.5, half segment 0.5, radius 0.5 and level ground at 0, it is 1.5 - 0.5 - 0.5 = 0.5.
float CharacterMotor::clearance(const Vec3& center, const Ground& ground) const {
    return glm::dot(center - Vec3(0, halfSegment_, 0) - ground.point, ground.normal) - radius_;
}

CollisionFlags CharacterMotor::sweepAndSlide(const ColliderEntry& self, Vec3& center, const Vec3& motion,
                                             const MoveSettings& settings) {
    groundCount_ = 0;
    alone_ = false;
    const auto* shape = self.bullet()->getCollisionShape();
    // The plane arithmetic assumes a capsule standing along y. Any other shape keeps groundCount_
    // at 0 and alone_ false, and so relies on Bullet alone.
    if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
        static_cast<const btCapsuleShape*>(shape)->getUpAxis() == 1) {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        radius_ = capsule->getRadius();
        halfSegment_ = capsule->getHalfHeight();
        // The reach covers the whole motion plus the skin and the drift that depenetration is
        // allowed before the answers are given up.
        findGrounds(self, center, radius_ + glm::length(motion) + settings.skin + kGroundSlack);
    }
    const Vec3 before = center;
    depenetrate(self, center);
    // Pushed farther than the slack, the capsule may be near colliders the lookup did not see. Too
    // far across also drops the grounds, which returns their meshes to Bullet; alone_ is then
    // already false, since the total shift is at least the horizontal one.
    if (glm::length(center - before) > kGroundSlack) alone_ = false;
    if (groundCount_ > 0 && glm::length(Vec2(center.x - before.x, center.z - before.z)) > kGroundSlack)
        groundCount_ = 0;
    CollisionFlags flags = CollisionFlags::None;
    Vec3 remaining = motion;
    // Each round spends the motion up to one hit; whatever is left after the fifth is dropped.
    for (int i = 0; i < kMaxSlides; ++i) {
        const float length = glm::length(remaining);
        if (length < kMinMotion) break;
        Hit hit;
        if (!sweep(self, center, center + remaining, hit)) {
            center += remaining;
            break;
        }
        const Vec3 direction = remaining / length;
        // The skin is taken off along the path: length 0.5, fraction 0.4 and skin 0.02 give 0.2 -
        // 0.02 = 0.18, leaving 0.32 to slide. A hit closer than the skin gives 0, never a step
        // back.
        const float travel = std::max(0.0f, hit.fraction * length - settings.skin);
        center += direction * travel;
        const CollisionFlags touched = classify(hit.normal, settings.walkableCos);
        flags |= touched;
        remaining = slide(direction * (length - travel), hit.normal, touched);
    }
    place(*self.bullet(), center);
    return flags;
}

// Each round undoes only the deepest overlap and then tests again, since one push can lead into
// another collider. After four rounds the capsule stays where the last push put it.
void CharacterMotor::depenetrate(const ColliderEntry& self, Vec3& center) {
    btCollisionObject& object = *self.bullet();
    for (int i = 0; i < kMaxDepenetration; ++i) {
        // contactTest() reads the object's own transform, so the object has to follow the centre
        // before each test.
        place(object, center);
        widenRegion(*object.getCollisionShape(), object.getWorldTransform());
        PenetrationCallback callback(self, {skipped_, groundCount_});
        if (!alone_) world_->contactTest(&object, callback);
        // Planes compete with Bullet's deepest contact on the same scale, so the single worst
        // overlap decides the push.
        for (int g = 0; g < groundCount_; ++g) {
            if (!grounds_[g].plane) continue;
            const float depth = clearance(center, grounds_[g]);
            if (depth >= callback.deepest_) continue;
            callback.deepest_ = depth;
            callback.push_ = toBt(grounds_[g].normal * -depth);
        }
        if (callback.deepest_ >= -kPenetrationTolerance) return;
        center += toVec3(callback.push_);
    }
}

bool CharacterMotor::sweep(const ColliderEntry& self, const Vec3& from, const Vec3& to, Hit& hit) {
    const auto* capsule = static_cast<const btConvexShape*>(self.bullet()->getCollisionShape());
    btTransform a = btTransform::getIdentity();
    btTransform b = btTransform::getIdentity();
    a.setOrigin(toBt(from));
    b.setOrigin(toBt(to));
    // The capsule does not turn, so the box around both ends also holds everything swept between
    // them.
    widenRegion(*capsule, a);
    widenRegion(*capsule, b);
    SweepCallback callback(self, a.getOrigin(), b.getOrigin(), {skipped_, groundCount_});
    if (!alone_) world_->convexSweepTest(capsule, a, b, callback, 0);
    bool found = callback.hasHit();
    if (found) {
        hit.fraction = callback.m_closestHitFraction;
        const Vec3 n = toVec3(callback.m_hitNormalWorld);
        const float len = glm::length(n);
        // A hit without a usable normal counts as level floor.
        hit.normal = len > 0 ? n / len : Vec3(0, 1, 0);
    }
    // A ground plane stops the capsule where its lower sphere first touches it.
    const Vec3 motion = to - from;
    for (int g = 0; g < groundCount_; ++g) {
        if (!grounds_[g].plane) continue;
        // How far the motion goes towards the plane. With a clearance of 0.1 and an approach of
        // 0.4 the capsule touches at fraction 0.25; moving level or away never touches.
        const float approach = -glm::dot(motion, grounds_[g].normal);
        if (approach <= 0) continue;
        const float fraction = std::max(clearance(from, grounds_[g]), 0.0f) / approach;
        // A plane wins only if it is reached within this motion and before the closest hit so far.
        if (fraction >= 1 || (found && fraction >= hit.fraction)) continue;
        found = true;
        hit.fraction = fraction;
        hit.normal = grounds_[g].normal;
    }
    return found;
}

// With a 45 degree limit, a normal with y 0.8 is Below, 0.5 is Sides and -0.5 is Above.
CollisionFlags CharacterMotor::classify(const Vec3& normal, float walkableCos) {
    if (normal.y >= walkableCos) return CollisionFlags::Below;
    if (normal.y <= kCeilingY) return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

Vec3 CharacterMotor::slide(const Vec3& leftover, const Vec3& normal, CollisionFlags touched) {
    if (touched == CollisionFlags::Below) {
        // Standing on ground: the downward part is spent, the rest follows the surface.
        const Vec3 along(leftover.x, 0, leftover.z);
        // Pure downward motion leaves nothing, so a standing capsule does not creep downhill.
        // Moving 0.3 along x against the normal (-0.6, 0.8, 0) gives (0.192, 0.144, 0), a climb up
        // the slope.
        return along - normal * glm::dot(along, normal);
    }
    const Vec3 onPlane = leftover - normal * glm::dot(leftover, normal);
    // Ceilings, and slides that do not rise, may follow the surface as it is; only a rise along a
    // non-walkable face needs the treatment below.
    if (touched == CollisionFlags::Above || onPlane.y <= 0) return onPlane;
    // A wall or too steep a slope is not climbed: slide along it as if it were vertical.
    const Vec3 flat(normal.x, 0, normal.z);
    const float len = glm::length(flat);
    // Without a horizontal part there is no wall direction to divide out, so only downward motion
    // is kept.
    if (len < kMinMotion) return Vec3(0, std::min(leftover.y, 0.0f), 0);
    const Vec3 wall = flat / len;
    // For the normal (-0.8, 0.6, 0) the wall is (-1, 0, 0): a leftover of 0.1 along x becomes zero
    // instead of climbing. The leftover's own vertical part is kept.
    return leftover - wall * glm::dot(leftover, wall);
}

} // namespace wm::physics
