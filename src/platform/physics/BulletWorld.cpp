/*
 * Keeps a Bullet object in the physics world for each collider and rigidbody that joins, and
 * rebuilds it when the component changes. A rebuild takes the object out of the world, makes the
 * shape for the current pose and scale, sets mass and flags, and adds it again; the old shape must
 * not be in the world while it is replaced. A body borrows the shape of one collider on its
 * object: that collider then has no Bullet object of its own, and the two entries point at each
 * other. The lists here own the entries; components hold plain pointers, cleared when they leave.
 */
#include "platform/physics/BulletWorld.h"

#include "platform/log/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletShapes.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace wm::physics {
namespace {

// Every object is in one group; PairFilter alone decides which pairs exist.
constexpr int kGroup = 1;
constexpr int kMask = -1;
// Floor for masses: Bullet takes a mass of zero for an immovable body, and impulses are divided by
// the mass.
constexpr float kMinMass = 1e-7f;

btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    // A level keeps a few hundred pairs at most; the pools fall back to the heap beyond this.
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

// Finds the entry by address and destroys it, so `entry` dangles afterwards. An entry that is not
// in the list changes nothing.
template <class T> void eraseEntry(std::vector<std::unique_ptr<T>>& list, const T* entry) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == entry; });
    if (it != list.end()) list.erase(it);
}

} // namespace

BulletWorld::BulletWorld(PhysicsWorld& owner)
    : owner_(&owner), config_(poolSizes()), dispatcher_(&config_),
      world_(&dispatcher_, &broadphase_, &solver_, &config_), motor_(world_) {
    world_.setGravity(btVector3(0, -9.8f, 0));
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    // Bullet now hands each overlapping pair to testPair before the shapes are tested, which is
    // where shapes placed on demand get their pose.
    dispatcher_.setNearCallback(&BulletWorld::testPair);
    // Sleeping static shapes keep their bounds; we update them when their transforms move.
    world_.setForceUpdateAllAabbs(false);
    queryObject_.setCollisionShape(&querySphere_);
}

BulletWorld::~BulletWorld() {
    // The scene's own objects are gone by now; what is left moved to another scene since the
    // last step. It must not point into this world, and it goes on in its new scene's world.
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints;
    // Joints go first, while the bodies they hold are still in the world. The components are only
    // gathered here; none joins elsewhere until all three lists are done.
    for (auto& j : joints_) {
        releaseJoint(*j);
        j->joint->world_ = nullptr;
        j->joint->entry_ = nullptr;
        joints.push_back(j->joint);
    }
    for (auto& b : bodies_) {
        detach(b->body.get());
        b->rigidbody->world_ = nullptr;
        b->rigidbody->entry_ = nullptr;
        bodies.push_back(b->rigidbody);
    }
    for (auto& e : colliders_) {
        detach(e->object.get());
        e->collider->world_ = nullptr;
        e->collider->entry_ = nullptr;
        colliders.push_back(e->collider);
    }
    Scene* home = &owner_->scene();
    // Bodies, then colliders, then joints, the order migrateStrays uses, so what joins later finds
    // what it attaches to. Components still in the home scene stay without a world.
    for (Rigidbody* r : bodies) {
        if (r->object().scene() != home) r->joinWorld();
    }
    for (Collider* c : colliders) {
        if (c->object().scene() != home) c->joinWorld();
    }
    for (Joint* j : joints) {
        if (j->object().scene() != home) j->joinWorld();
    }
}

// ---------------------------------------------------------------- membership

void BulletWorld::addCollider(Collider& collider) {
    // Serials only grow, so sorting by them gives the order of joining, which the sync relies on.
    // The entry is on the heap: its address holds while the list grows.
    auto owned = std::make_unique<ColliderEntry>(collider, nextSerial_++, moved_);
    ColliderEntry& e = *owned;
    // Null for an ordinary collider, so the pointer also serves as the flag for a character.
    e.character = dynamic_cast<CharacterController*>(&collider);
    colliders_.push_back(std::move(owned));
    collider.world_ = owner_;
    collider.entry_ = &e;
    // A character never lends its shape to a body. Any other collider goes to a body on its object
    // that still lacks one, and rebuildBody builds the shape in place of rebuildCollider.
    if (!e.character) {
        if (BodyEntry* b = bodyWithoutColliderOn(collider.object())) {
            b->collider = &e;
            e.body = b;
            rebuildBody(*b);
            return;
        }
    }
    rebuildCollider(e);
}

void BulletWorld::removeCollider(Collider& collider) {
    ColliderEntry* e = collider.entry_;
    if (!e) return;
    collider.entry_ = nullptr;
    collider.world_ = nullptr;
    stopKeepingMoving(*e);
    // The collider's shape is either on its own object or on the body's; both leave the world
    // before the entry and its shape go.
    detach(e->object.get());
    BodyEntry* body = e->body;
    if (body) detach(body->body.get());
    auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](const auto& p) { return p.get() == e; });
    std::unique_ptr<ColliderEntry> owned = std::move(*it);
    colliders_.erase(it);
    if (!body) return;
    // Another collider on the object may take the vacant place. Its own Bullet object is dropped,
    // or it would be in the world twice; with none left, the body goes on with its empty shape.
    body->collider = freeColliderOn(body->sceneObject());
    if (body->collider) {
        stopKeepingMoving(*body->collider);
        detach(body->collider->object.get());
        body->collider->object.reset();
        body->collider->body = body;
    }
    // The body no longer points at the old shape once rebuilt; the entry dies after.
    rebuildBody(*body);
}

void BulletWorld::refreshCollider(Collider& collider) {
    ColliderEntry* e = collider.entry_;
    if (!e) return;
    // A borrowed shape also decides the body's inertia, contact response and centre, so the whole
    // body is rebuilt, not the collider alone.
    if (e->body) {
        rebuildBody(*e->body);
    } else {
        rebuildCollider(*e);
    }
}

// Asks the filter anew about everything near the collider, for when its answer may have changed
// without a move. The broadphase reports the entries overlapping the stored bounds, and each is
// offered to the pair cache. This only adds pairs; it takes none away.
void BulletWorld::findPairsAgain(Collider& collider) {
    const ColliderEntry* e = collider.entry_;
    btCollisionObject* object = e ? e->bullet() : nullptr;
    btBroadphaseProxy* self = object ? object->getBroadphaseHandle() : nullptr;
    if (!self) return;
    struct Offer : btBroadphaseAabbCallback {
        btBroadphaseProxy* self;
        btOverlappingPairCache* pairs;
        bool process(const btBroadphaseProxy* other) override {
            // The cache asks the filter, and keeps a pair it has only once.
            if (other != self) pairs->addOverlappingPair(self, const_cast<btBroadphaseProxy*>(other));
            return true;
        }
    } offer;
    offer.self = self;
    offer.pairs = world_.getPairCache();
    broadphase_.aabbTest(self->m_aabbMin, self->m_aabbMax, offer);
}

void BulletWorld::addBody(Rigidbody& rigidbody) {
    auto owned = std::make_unique<BodyEntry>(rigidbody, nextSerial_++, moved_);
    BodyEntry& b = *owned;
    bodies_.push_back(std::move(owned));
    rigidbody.world_ = owner_;
    rigidbody.entry_ = &b;
    // Linked before rebuildBody, which takes shape, centre and motion from this collider. The
    // collider's own object is deleted, as the body now stands for it.
    b.collider = freeColliderOn(rigidbody.object());
    if (b.collider) {
        stopKeepingMoving(*b.collider);
        detach(b.collider->object.get());
        b.collider->object.reset();
        b.collider->body = &b;
    }
    rebuildBody(b);
}

void BulletWorld::removeBody(Rigidbody& rigidbody) {
    BodyEntry* b = rigidbody.entry_;
    if (!b) return;
    // A constraint refers to its bodies, so the joints let go before the body leaves the world.
    releaseJointsOf(*b);
    // Saved while the entry still has its body: if the component joins a world again, rebuildBody
    // starts from these values.
    rigidbody.velocity_ = velocity(*b);
    rigidbody.angularVelocity_ = angularVelocity(*b);
    rigidbody.entry_ = nullptr;
    rigidbody.world_ = nullptr;
    detach(b->body.get());
    // The collider gets an object of its own again. The body is already out of the world, so
    // replacing the shape it pointed at disturbs no step.
    if (ColliderEntry* e = b->collider) {
        e->body = nullptr;
        rebuildCollider(*e);
    }
    eraseEntry(bodies_, b);
}

void BulletWorld::refreshBody(Rigidbody& rigidbody) {
    if (BodyEntry* b = rigidbody.entry_) rebuildBody(*b);
}

// Searches in joining order, so with several colliders on one object the earliest free one goes to
// the body. The others keep their own Bullet objects.
ColliderEntry* BulletWorld::freeColliderOn(const SceneObject& object) const {
    for (const auto& e : colliders_) {
        if (!e->body && !e->character && &e->sceneObject() == &object) return e.get();
    }
    return nullptr;
}

BodyEntry* BulletWorld::bodyWithoutColliderOn(const SceneObject& object) const {
    for (const auto& b : bodies_) {
        if (!b->collider && &b->sceneObject() == &object) return b.get();
    }
    return nullptr;
}

// ---------------------------------------------------------------- building

Pose BulletWorld::checkedPose(const SceneObject& object, const Pose& fallback, bool& reported) {
    const Pose pose = readPose(object.transform());
    // One bad component rejects the whole pose: mixing a new position with an old rotation would
    // give a place the object never had.
    if (isFinite(pose.position) && isFinite(pose.rotation) && isFinite(pose.scale)) return pose;
    // The flag belongs to the entry and is not cleared here, so a transform that stays broken is
    // logged once and not every step.
    if (!reported)
        log::error("{}: its transform is not a finite number; physics keeps its last pose", object.name());
    reported = true;
    return fallback;
}

Pose BulletWorld::readPose(const Transform& transform) {
    return Pose{transform.position(), transform.rotation(), transform.lossyScale()};
}

// From the object's origin to the shape's centre in world axes: scaled first, then turned. A
// centre of (0, 1, 0) at scale 2, turned 90 degrees about Z, gives (0, 2, 0) and then (-2, 0, 0).
// Without a collider it is zero.
Vec3 BulletWorld::colliderOffset(const ColliderEntry* entry, const Pose& pose) const {
    return entry ? pose.rotation * (entry->collider->center() * pose.scale) : Vec3(0);
}

btTransform BulletWorld::colliderTransform(const ColliderEntry& entry, const Pose& pose) const {
    // A character's capsule stays upright whatever its object's rotation.
    const Quat rotation = entry.character ? identityQuat() : pose.rotation;
    // The offset still turns with the object: tilting a character moves the capsule's centre but
    // does not lean the capsule.
    return toBt(pose.position + colliderOffset(&entry, pose), rotation);
}

// Bullet puts a body's origin at its centre of mass, here the collider's centre. writeBackBodies
// takes the same offset off again, so the two must change together.
btTransform BulletWorld::bodyTransform(const BodyEntry& body, const Pose& pose) const {
    return toBt(pose.position + colliderOffset(body.collider, pose), pose.rotation);
}

// An object has a broadphase handle only while it is in a world, so null or an object already
// taken out is accepted. The object itself is not freed.
void BulletWorld::detach(btCollisionObject* object) {
    if (object && object->getBroadphaseHandle()) world_.removeCollisionObject(object);
}

// Replaces the shape in the entry, so the Bullet object using it must be detached first and given
// the new shape after.
void BulletWorld::buildShapeFor(ColliderEntry& entry, const Vec3& scale) {
    ++entry.shapeBuilds;
    entry.rest.valid = false;
    // Placed as it is now by the rebuild; a static trigger is placed on demand again after.
    entry.placedOnDemand = false;
    if (Transform* hub = entry.hub.watched()) hub->unwatch(entry.hub);
    std::string error;
    // False without an error means a mesh that has no data yet, which is normal and not logged.
    if (!buildShape(entry.collider->shape(), scale, entry.built, error) && !error.empty()) {
        log::error("{}: {}; it collides with nothing", entry.sceneObject().name(), error);
    }
    entry.trigger = !entry.character && entry.collider->isTrigger();
    const auto* owner = entry.sceneObject().getComponentInParent<CharacterController>();
    entry.characterRoot = owner ? &owner->object() : nullptr;
}

void BulletWorld::rebuildCollider(ColliderEntry& e) {
    // Built anew it rests until it moves again.
    stopKeepingMoving(e);
    detach(e.object.get());
    const Pose pose = checkedPose(e.sceneObject(), e.seen, e.badPoseReported);
    e.seen = pose;
    buildShapeFor(e, pose.scale);
    e.unsimulated = false;
    // A shape below a rigidbody or a character moves with it, so it counts as kinematic, not
    // static, though it has its own object.
    const bool carried = e.characterRoot || e.sceneObject().getComponentInParent<Rigidbody>();
    e.motion = e.character ? Motion::Character : carried ? Motion::Kinematic : Motion::Static;
    // Nothing to collide with yet. Without an object, syncColliders tries the build again when the
    // pose changes, and refreshCollider does so at once.
    if (!e.built.shape) {
        e.object.reset();
        return;
    }
    const btTransform t = colliderTransform(e, pose);
    if (e.character) {
        if (!e.object) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.built.shape.get());
            e.object = std::make_unique<btRigidBody>(info);
        }
        // The cast holds because `character` is set before the first build and a character's
        // object is only ever made above, as a rigid body.
        auto& body = static_cast<btRigidBody&>(*e.object);
        body.setCollisionShape(e.built.shape.get());
        body.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        // Both poses are set alike: a kinematic body's speed comes from their difference, and a
        // rebuild must not look like a sudden motion.
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        body.setUserPointer(&e);
        world_.addRigidBody(&body, kGroup, kMask);
        return;
    }
    if (!e.object) e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.built.shape.get());
    e.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                (e.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    e.object->setWorldTransform(t);
    e.object->setInterpolationWorldTransform(t);
    e.object->setUserPointer(&e);
    world_.addCollisionObject(e.object.get(), kGroup, kMask);
    // Pairs of two sleeping objects are skipped: a carried shape must stay awake to report.
    e.object->forceActivationState(carried ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Last, because it widens the bounds the broadphase just made and measures from the pose in
    // `seen`. It leaves anything but a static trigger with a hub as it is.
    applyTravel(e);
}

void BulletWorld::rebuildBody(BodyEntry& b) {
    // Read before the detach, which clears the handle this tests. A body in the world carries its
    // present velocity through the rebuild; otherwise the component's stored values are used, as
    // on joining.
    const bool had = b.body && b.body->getBroadphaseHandle();
    const Vec3 v = had ? velocity(b) : b.rigidbody->velocity_;
    const Vec3 w = had ? angularVelocity(b) : b.rigidbody->angularVelocity_;
    detach(b.body.get());
    const Pose pose = checkedPose(b.sceneObject(), b.seen, b.badPoseReported);
    b.seen = pose;
    // Used when there is no collider, or when its shape could not be built.
    btCollisionShape* shape = b.emptyShape.get();
    b.simulated = b.rigidbody->simulated();
    if (ColliderEntry* e = b.collider) {
        e->seen = pose;
        buildShapeFor(*e, pose.scale);
        // Set before the body joins, so the broadphase pairs it with nothing.
        e->unsimulated = !b.simulated;
        if (e->built.shape) shape = e->built.shape.get();
    }
    // A triangle mesh cannot be simulated. (Bullet's empty shape counts as concave too, but a
    // body without a collider still falls.) A body out of the simulation stays where it is put.
    b.kinematic =
        b.rigidbody->isKinematic() || !b.simulated || (shape != b.emptyShape.get() && shape->isConcave());
    if (b.collider) b.collider->motion = b.kinematic ? Motion::Kinematic : Motion::Dynamic;
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        b.body = std::make_unique<btRigidBody>(info);
    }
    // Before the body is added: Bullet sorts bodies into static and moving when they join, by
    // their flags at that moment.
    configureBody(b, *shape);
    const btTransform t = bodyTransform(b, pose);
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    // Drops only what Bullet has gathered; `pendingForce` stays for the next step.
    b.body->clearForces();
    world_.addRigidBody(b.body.get(), kGroup, kMask);
    // Inactive: Bullet leaves its bounds alone each step; its joints still find it.
    if (!b.simulated) b.body->forceActivationState(DISABLE_SIMULATION);
    // The flag set in configureBody keeps the world from giving gravity on joining, but does not
    // remove what the body had before, so that is zeroed here.
    if (!b.rigidbody->useGravity()) b.body->setGravity(btVector3(0, 0, 0));
    // After `kinematic` is decided, since both setters ignore kinematic bodies.
    setVelocity(b, v);
    setAngularVelocity(b, w);
}

void BulletWorld::configureBody(BodyEntry& b, btCollisionShape& shape) {
    btRigidBody& body = *b.body;
    body.setCollisionShape(&shape);
    // Triggers and bodies without a shape report overlaps at most and push nothing.
    const bool solid = b.collider && b.collider->built.shape && !b.collider->trigger;
    if (b.kinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
    } else {
        const float mass = std::max(b.rigidbody->mass(), kMinMass);
        btVector3 inertia(0, 0, 0);
        // The empty shape has no inertia to compute. Left at zero, its inverse is zero too, so
        // such a body falls but torques do not turn it.
        if (&shape != b.emptyShape.get()) shape.calculateLocalInertia(mass, inertia);
        body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    // setMassProps marks massless bodies static; a kinematic body must not be.
    body.setCollisionFlags((b.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0) |
                           (solid ? 0 : btCollisionObject::CF_NO_CONTACT_RESPONSE));
    body.setFlags(b.rigidbody->useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // Pairs are traced back to their collider through this pointer. Null sends the pair through
    // Bullet's default handling in testPair.
    body.setUserPointer(b.collider && b.collider->built.shape ? b.collider : nullptr);
    body.forceActivationState(DISABLE_DEACTIVATION);
    // Small fast pieces (a burst wall) would otherwise pass through the road between steps.
    const float extent = smallestHalfExtent(shape);
    const bool ccd = !b.kinematic && solid;
    // A smallest half extent of 0.1 gives a threshold of 0.1 and a swept sphere of 0.08: moving
    // further than 0.1 in one step makes Bullet sweep the sphere along the path. A threshold of
    // zero turns this off.
    body.setCcdMotionThreshold(ccd ? extent : 0);
    body.setCcdSweptSphereRadius(ccd ? extent * 0.8f : 0);
}

// ---------------------------------------------------------------- bodies

Vec3 BulletWorld::velocity(const BodyEntry& b) const {
    return b.body ? toVec3(b.body->getLinearVelocity()) : b.rigidbody->velocity_;
}

// A kinematic body's velocity comes from its motion, so setting it is ignored. For others Bullet's
// interpolation copy is set too, or it would keep the old value.
void BulletWorld::setVelocity(BodyEntry& b, const Vec3& v) {
    if (b.kinematic) return;
    b.body->setLinearVelocity(toBt(v));
    b.body->setInterpolationLinearVelocity(toBt(v));
}

Vec3 BulletWorld::angularVelocity(const BodyEntry& b) const {
    return b.body ? toVec3(b.body->getAngularVelocity()) : b.rigidbody->angularVelocity_;
}

void BulletWorld::setAngularVelocity(BodyEntry& b, const Vec3& w) {
    if (b.kinematic) return;
    b.body->setAngularVelocity(toBt(w));
    b.body->setInterpolationAngularVelocity(toBt(w));
}

btTransform BulletWorld::placedTransform(BodyEntry& b) const {
    // A body out of the simulation is not placed every step: its transform says where it is.
    if (b.simulated) return b.body->getWorldTransform();
    return bodyTransform(b, checkedPose(b.sceneObject(), b.seen, b.badPoseReported));
}

Vec3 BulletWorld::centerOfMass(BodyEntry& b) const {
    return toVec3(placedTransform(b).getOrigin());
}

// Force and Acceleration add up in `pendingForce`, which applyForces hands over and clears at the
// next step; Impulse and VelocityChange alter the velocity at once. With mass 2, an acceleration
// of 3 adds a force of 6, and an impulse of 6 adds a velocity of 3.
void BulletWorld::addForce(BodyEntry& b, const Vec3& force, ForceMode mode) {
    if (b.kinematic) return;
    // The same floor as in configureBody, so that the mass here cancels against the one Bullet
    // divides by.
    const float mass = std::max(b.rigidbody->mass(), kMinMass);
    switch (mode) {
    case ForceMode::Force:
        b.pendingForce += force;
        break;
    case ForceMode::Acceleration:
        b.pendingForce += force * mass;
        break;
    case ForceMode::Impulse:
        setVelocity(b, velocity(b) + force / mass);
        break;
    case ForceMode::VelocityChange:
        setVelocity(b, velocity(b) + force);
        break;
    }
}

Vec3 BulletWorld::gravity() const {
    return toVec3(world_.getGravity());
}

void BulletWorld::setGravity(const Vec3& gravity) {
    world_.setGravity(toBt(gravity));
    for (auto& b : bodies_) {
        // Bodies with gravity off are held at zero whatever the world's new value is.
        if (!b->rigidbody->useGravity()) b->body->setGravity(btVector3(0, 0, 0));
    }
}

} // namespace wm::physics
