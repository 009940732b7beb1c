#include "platform/log/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace wm::physics {
namespace {

// How much wider than itself the region a moving static shape keeps to may be, metres, for it
// to be given bounds over all of it.
constexpr btScalar kMaxRegion = 8.0f;
// Room in the bounds of a shape placed on demand, metres, for rounding in its poses.
constexpr float kTravelSlack = 0.01f;

int depthOf(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.parent(); t; t = t->parent())
        ++depth;
    return depth;
}

template <class Entry> void sortBySerial(std::vector<Entry*>& list) {
    std::sort(list.begin(), list.end(), [](const Entry* a, const Entry* b) { return a->serial < b->serial; });
}

} // namespace

void DynamicsWorld::saveKinematicState(btScalar step) {
    // A body's kind is set before it joins the world, so every kinematic body is among these.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (body.getActivationState() == ISLAND_SLEEPING || !body.isKinematicObject()) continue;
        ColliderEntry* e = entryOf(&body);
        const btTransform& now = body.getWorldTransform();
        const bool still = body.getInterpolationWorldTransform() == now && !body.getMotionState();
        if (e && still) {
            // The same pose twice and the velocities it gave: saving them again changes nothing.
            const StillVelocities& s = e->still;
            if (s.valid && s.step == step && s.at == now && body.getLinearVelocity() == s.linear &&
                body.getAngularVelocity() == s.angular && body.getInterpolationLinearVelocity() == s.linear &&
                body.getInterpolationAngularVelocity() == s.angular)
                continue;
        }
        body.saveKinematicState(step);
        if (!e) continue;
        StillVelocities& s = e->still;
        s.valid = still && step != 0;
        s.at = now;
        s.step = step;
        s.linear = body.getLinearVelocity();
        s.angular = body.getAngularVelocity();
    }
}

void BulletWorld::step(float dt) {
    migrateStrays();
    syncToTransforms();
    syncJoints();
    applyForces();
    keepMovedStaticsMoving();
    // No sub-steps: the engine already calls us once per fixed step of exactly dt.
    world_.stepSimulation(dt, 0, dt);
    triggers_.collect(dispatcher_);
    writeBackBodies();
}

void BulletWorld::testPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info) {
    ColliderEntry* a = entryOf(pair.m_pProxy0);
    ColliderEntry* b = entryOf(pair.m_pProxy1);
    if (!a || !b) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (PairFilter::unheard(*a, *b)) {
        // What it touched while heard is forgotten with its contact points.
        if (pair.m_algorithm) {
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    if (a->placedOnDemand) a->collider->world_->backend().placeOnDemand(*a);
    if (b->placedOnDemand) b->collider->world_->backend().placeOnDemand(*b);
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

void BulletWorld::syncToTransforms() {
    syncColliders();
    syncBodies();
}

void BulletWorld::migrateStrays() {
    Scene* home = &owner_->scene();
    strayColliders_.clear();
    strayBodies_.clear();
    for (const auto& e : colliders_) {
        if (e->sceneObject().scene() != home) strayColliders_.push_back(e->collider);
    }
    for (const auto& b : bodies_) {
        if (b->sceneObject().scene() != home) strayBodies_.push_back(b->rigidbody);
    }
    // Bodies first, so each collider finds its body already waiting in the new world.
    for (Rigidbody* r : strayBodies_) {
        r->leaveWorld();
        r->joinWorld();
    }
    for (Collider* c : strayColliders_) {
        c->leaveWorld();
        c->joinWorld();
    }
    strayJoints_.clear();
    for (const auto& j : joints_) {
        if (j->joint->object().scene() != home) strayJoints_.push_back(j->joint);
    }
    for (Joint* j : strayJoints_) {
        j->leaveWorld();
        j->joinWorld();
    }
}

void BulletWorld::syncColliders() {
    // Only entries whose transforms changed since the last sync, in the order they joined.
    if (moved_.colliders.empty()) return;
    movedColliders_.swap(moved_.colliders);
    sortBySerial(movedColliders_);
    for (ColliderEntry* moved : movedColliders_) {
        ColliderEntry& e = *moved;
        e.queued = false;
        if (e.body) continue;
        if (e.placedOnDemand && followHub(e)) continue;
        // Nothing above or at the transform changed since the last look: the pose is the same.
        const Transform& transform = e.sceneObject().transform();
        if (transform.poseVersion() == e.seenVersion) continue;
        const Pose pose = checkedPose(e.sceneObject(), e.seen, e.badPoseReported);
        e.seenVersion = transform.poseVersion();
        if (pose == e.seen) continue;
        if (pose.scale != e.seen.scale || !e.object) {
            rebuildCollider(e);
            continue;
        }
        e.seen = pose;
        const btTransform t = colliderTransform(e, pose);
        e.object->setWorldTransform(t);
        // A character carried by its parent keeps the old pose as the start of the motion, so
        // the solver sees its speed and pushes bodies; anything else jumps.
        if (!e.character) e.object->setInterpolationWorldTransform(t);
        // A static shape that moves is kept among the broadphase's moving entries from now on.
        if (e.motion == Motion::Static && !e.keptMoving) {
            e.keptMoving = true;
            movingStatics_.push_back(&e);
        }
        if (e.motion == Motion::Static) {
            boundMovedStatic(e);
        } else {
            world_.updateSingleAabb(e.object.get());
        }
        e.boundsSetAt = broadphase_.m_pid;
    }
    movedColliders_.clear();
}

void BulletWorld::boundMovedStatic(ColliderEntry& e) {
    btCollisionObject& object = *e.object;
    // The bounds the world gives a shape: its own, widened by the contact threshold.
    btVector3 lo, hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                              gContactBreakingThreshold);
    lo -= threshold;
    hi += threshold;
    auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
    const btDbvtVolume& leaf = proxy->leaf->volume;
    if (!leaf.Contain(btDbvtVolume::FromMM(lo, hi))) {
        // Out of its bounds: they grow to take it in, by its own size ahead on the sides it
        // left by, unless that makes them wider than a small region (it travels, or jumped).
        const btVector3 size = hi - lo;
        btVector3 grownLo = lo, grownHi = hi;
        for (int axis = 0; axis < 3; ++axis) {
            if (lo[axis] < leaf.Mins()[axis]) grownLo[axis] -= size[axis];
            if (hi[axis] > leaf.Maxs()[axis]) grownHi[axis] += size[axis];
        }
        grownLo.setMin(leaf.Mins());
        grownHi.setMax(leaf.Maxs());
        const btVector3 grown = grownHi - grownLo;
        if (grown.x() <= size.x() + kMaxRegion && grown.y() <= size.y() + kMaxRegion &&
            grown.z() <= size.z() + kMaxRegion) {
            lo = grownLo;
            hi = grownHi;
        }
    }
    broadphase_.setAabb(proxy, lo, hi, &dispatcher_);
}

void BulletWorld::refreshTravel(Collider& collider) {
    ColliderEntry* e = collider.entry_;
    if (!e || e->body) return;
    if (e->placedOnDemand) placeAsItMoves(*e);
    // The round must hold where it is now.
    syncColliders();
    applyTravel(*e);
}

void BulletWorld::applyTravel(ColliderEntry& e) {
    const Collider& c = *e.collider;
    SceneObject* hub = c.travelHub();
    if (!hub || !e.trigger || e.motion != Motion::Static || !e.object || !e.built.shape) {
        if (e.placedOnDemand) placeAsItMoves(e);
        return;
    }
    Transform& hubTransform = hub->transform();
    const Transform& own = e.sceneObject().transform();
    if (&hubTransform != &own && !own.isChildOf(hubTransform)) {
        log::error("{}: its travel hub {} is neither it nor above it; it is placed as it moves",
                   e.sceneObject().name(), hub->name());
        return;
    }
    // It was just placed where it is (built, or synced); from now on only a test places it.
    const Vec3 hubAt = hubTransform.position();
    if (!(glm::distance(e.seen.position, hubAt) <= c.travelRadius())) {
        log::error("{}: it is off its travel round; it is placed as it moves", e.sceneObject().name());
        return;
    }
    // Its shape reaches this far from its origin whichever way it turns.
    btVector3 lo, hi;
    e.built.shape->getAabb(btTransform::getIdentity(), lo, hi);
    e.travelReach = c.travelRadius() + 0.5f * (hi - lo).length() + glm::length(c.center() * e.seen.scale) +
                    gContactBreakingThreshold + kTravelSlack;
    e.hubAt = hubAt;
    e.hubScale = hubTransform.lossyScale();
    stopKeepingMoving(e);
    boundRound(e);
    e.hub.entry = &e;
    hubTransform.watch(e.hub);
    e.placedOnDemand = true;
}

void BulletWorld::boundRound(ColliderEntry& e) {
    const btVector3 reach(e.travelReach, e.travelReach, e.travelReach);
    broadphase_.setAabb(e.object->getBroadphaseHandle(), toBt(e.hubAt) - reach, toBt(e.hubAt) + reach,
                        &dispatcher_);
    e.boundsSetAt = broadphase_.m_pid;
}

bool BulletWorld::followHub(ColliderEntry& e) {
    const Transform* hub = e.hub.watched();
    if (hub && hub->lossyScale() == e.hubScale) {
        const Vec3 at = hub->position();
        if (at != e.hubAt) {
            e.hubAt = at;
            boundRound(e);
        }
        return true;
    }
    // A hub of another size makes another round.
    e.placedOnDemand = false;
    e.seenVersion = 0;
    if (Transform* t = e.hub.watched()) t->unwatch(e.hub);
    return false;
}

void BulletWorld::placeAsItMoves(ColliderEntry& e) {
    e.placedOnDemand = false;
    if (Transform* t = e.hub.watched()) t->unwatch(e.hub);
    // Looked at anew by the next sync, whatever was seen on demand.
    e.seenVersion = 0;
    e.queue();
}

void BulletWorld::placeOnDemand(ColliderEntry& e) {
    const Transform& transform = e.sceneObject().transform();
    if (transform.poseVersion() == e.seenVersion) return;
    const Pose pose = checkedPose(e.sceneObject(), e.seen, e.badPoseReported);
    e.seenVersion = transform.poseVersion();
    if (pose == e.seen) return;
    if (pose.scale != e.seen.scale) {
        // Its shape is built anew by the next sync; until then it is tested as it was.
        log::error("{}: its scale changed on its travel round; it is placed as it moves",
                   e.sceneObject().name());
        placeAsItMoves(e);
        return;
    }
    const btTransform t = colliderTransform(e, pose);
    e.object->setWorldTransform(t);
    e.object->setInterpolationWorldTransform(t);
    if (!(glm::distance(pose.position, e.hubAt) <= e.collider->travelRadius())) {
        // Placed for this test; the next sync gives it the bounds of where it is.
        log::error("{}: it left its travel round; it is placed as it moves", e.sceneObject().name());
        placeAsItMoves(e);
        return;
    }
    e.seen = pose;
}

void BulletWorld::keepMovedStaticsMoving() {
    // Bullet's broadphase moves an entry whose bounds were not set between two of its passes to
    // its tree of resting entries. The world sets the bounds of every awake object each step, so
    // an awake static shape stays; these stay asleep (the world skips them and nothing else
    // changes for a static shape: it pairs by the filter alone) and are set here, to the bounds
    // they already have, when the sync did not set them since the broadphase's last pass.
    // Setting the bounds a shape already has only moves it to the list of the current pass;
    // that is done here directly, without the broadphase's look at whether its tree changes.
    const int current = broadphase_.m_stageCurrent;
    btDbvtProxy*& currentList = broadphase_.m_stageRoots[current];
    for (ColliderEntry* e : movingStatics_) {
        if (e->boundsSetAt == broadphase_.m_pid) continue;
        auto* proxy = static_cast<btDbvtProxy*>(e->object->getBroadphaseHandle());
        e->boundsSetAt = broadphase_.m_pid;
        if (proxy->stage < 0 || proxy->stage >= btDbvtBroadphase::STAGECOUNT) {
            // In the resting tree after all: the broadphase moves it back itself.
            broadphase_.setAabb(proxy, proxy->m_aabbMin, proxy->m_aabbMax, &dispatcher_);
            continue;
        }
        btDbvtProxy*& list = broadphase_.m_stageRoots[proxy->stage];
        if (proxy->links[0]) {
            proxy->links[0]->links[1] = proxy->links[1];
        } else {
            list = proxy->links[1];
        }
        if (proxy->links[1]) proxy->links[1]->links[0] = proxy->links[0];
        proxy->stage = current;
        proxy->links[0] = nullptr;
        proxy->links[1] = currentList;
        if (currentList) currentList->links[0] = proxy;
        currentList = proxy;
    }
}

void BulletWorld::stopKeepingMoving(ColliderEntry& e) {
    if (!e.keptMoving) return;
    e.keptMoving = false;
    std::erase(movingStatics_, &e);
}

void BulletWorld::syncBodies() {
    if (moved_.bodies.empty()) return;
    movedBodies_.swap(moved_.bodies);
    sortBySerial(movedBodies_);
    for (BodyEntry* moved : movedBodies_) {
        BodyEntry& b = *moved;
        b.queued = false;
        // Nothing pairs with a body out of the simulation: its bounds need not follow it.
        if (!b.simulated) continue;
        const Transform& transform = b.sceneObject().transform();
        if (transform.poseVersion() == b.seenVersion) continue;
        const Pose pose = checkedPose(b.sceneObject(), b.seen, b.badPoseReported);
        b.seenVersion = transform.poseVersion();
        if (pose == b.seen) continue;
        if (pose.scale != b.seen.scale) {
            rebuildBody(b);
            continue;
        }
        b.seen = pose;
        if (b.collider) b.collider->seen = pose;
        const btTransform t = bodyTransform(b, pose);
        b.body->setWorldTransform(t);
        // Kinematic bodies derive their velocity from the last pose; dynamic ones are teleported.
        if (!b.kinematic) b.body->setInterpolationWorldTransform(t);
        world_.updateSingleAabb(b.body.get());
    }
    movedBodies_.clear();
}

void BulletWorld::applyForces() {
    for (const auto& b : bodies_) {
        if (b->pendingForce == Vec3(0)) continue;
        if (!b->kinematic) b->body->applyCentralForce(toBt(b->pendingForce));
        b->pendingForce = Vec3(0);
    }
}

void BulletWorld::writeBackBodies() {
    writeBack_.clear();
    for (const auto& b : bodies_) {
        if (b->kinematic) continue;
        const btTransform& t = b->body->getWorldTransform();
        const Quat rotation = glm::normalize(toQuat(t.getRotation()));
        const Vec3 center = b->collider ? b->collider->collider->center() * b->seen.scale : Vec3(0);
        const Vec3 position = toVec3(t.getOrigin()) - rotation * center;
        writeBack_.push_back({depthOf(b->sceneObject().transform()), b->serial, b.get(), position, rotation});
    }
    // Parents first: a ragdoll bone's world pose is only right once the bone above it moved.
    std::sort(writeBack_.begin(), writeBack_.end(), [](const WriteBack& x, const WriteBack& y) {
        return x.depth != y.depth ? x.depth < y.depth : x.serial < y.serial;
    });
    for (const WriteBack& w : writeBack_) {
        Transform& transform = w.body->sceneObject().transform();
        transform.setPosition(w.position);
        transform.setRotation(w.rotation);
        // Read back what the transform holds, so rounding in it does not look like a teleport.
        w.body->seen = readPose(transform);
        if (w.body->collider) w.body->collider->seen = w.body->seen;
    }
}

CollisionFlags BulletWorld::moveCharacter(ColliderEntry& e, const Vec3& motion,
                                          const MoveSettings& settings) {
    Transform& transform = e.sceneObject().transform();
    if (!isFinite(motion)) return CollisionFlags::None;
    const Pose pose = checkedPose(e.sceneObject(), e.seen, e.badPoseReported);
    if (pose.scale != e.seen.scale || !e.object) rebuildCollider(e);
    if (!e.object) return CollisionFlags::None;
    const Vec3 offset = colliderOffset(&e, pose);
    Vec3 center = pose.position + offset;
    const CollisionFlags flags = motor_.move(e, center, motion, settings);
    transform.setPosition(center - offset);
    e.seen = readPose(transform);
    world_.updateSingleAabb(e.object.get());
    return flags;
}

} // namespace wm::physics
