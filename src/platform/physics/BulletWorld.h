#pragma once
/// BulletWorld: the Bullet side of a PhysicsWorld. Internal to the physics module; nothing
/// outside src/platform/physics includes it.

#include "platform/physics/BulletEntries.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/CollisionFlags.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/OrderedSolver.h"
#include "platform/physics/PairFilter.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerTracker.h"
#include "platform/scene/LayerTable.h"

#include <btBulletDynamicsCommon.h>
#include <memory>
#include <optional>
#include <vector>

namespace wm {
class PhysicsWorld;
class Transform;
} // namespace wm

namespace wm::physics {

/// Bullet's dynamics world, saving the velocities of kinematic bodies only where they can differ
/// from what they are.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    /// Bullet's own looks at every collision object and works each kinematic body's velocities
    /// out from its last pose; a body still where it was, with the velocities that gave it, is
    /// left as it is.
    void saveKinematicState(btScalar step) override;
};

/// Owns the Bullet world and one entry per collider and body that joined it. Components call
/// in when they join, leave or change; PhysicsWorld calls step() and deliverTriggerEnters().
class BulletWorld {
public:
    explicit BulletWorld(PhysicsWorld& owner);
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // Membership, called by the components.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    /// Rebuilds after a change of shape, size, centre or trigger flag.
    void refreshCollider(Collider& collider);
    /// Offers the pair filter every collider overlapping this one again, now that someone on
    /// its object listens to trigger enters; pairs it already has stay as they are.
    void findPairsAgain(Collider& collider);
    void addBody(Rigidbody& rigidbody);
    void removeBody(Rigidbody& rigidbody);
    /// Rebuilds after a change of mass, kinematic switch or gravity switch.
    void refreshBody(Rigidbody& rigidbody);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);
    /// Starts or ends placing the collider on demand, after its travel round changed.
    void refreshTravel(Collider& collider);
    /// Places a collider that is placed on demand where its transform is now, before a pair or
    /// a query tests it; ends that when the pose breaks the promise.
    void placeOnDemand(ColliderEntry& entry);

    // Bodies.
    Vec3 velocity(const BodyEntry& body) const;
    void setVelocity(BodyEntry& body, const Vec3& velocity);
    Vec3 angularVelocity(const BodyEntry& body) const;
    void setAngularVelocity(BodyEntry& body, const Vec3& velocity);
    Vec3 centerOfMass(BodyEntry& body) const;
    void addForce(BodyEntry& body, const Vec3& force, ForceMode mode);

    /// Sweeps a character's capsule by `motion` and moves its transform.
    CollisionFlags moveCharacter(ColliderEntry& entry, const Vec3& motion, const MoveSettings& settings);

    /// One fixed step of `dt` seconds.
    void step(float dt);
    void deliverTriggerEnters() { triggers_.deliver(); }

    std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      LayerMask mask, bool hitTriggers);
    /// Appends the overlapping colliders to `out` (when given) in join order; true when any.
    bool overlapSphere(const Vec3& center, float radius, LayerMask mask, bool hitTriggers,
                       std::vector<Collider*>* out);

    Vec3 gravity() const;
    void setGravity(const Vec3& gravity);
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    /// Joints holding their two bodies now.
    std::size_t heldJointCount() const;

private:
    static Pose readPose(const Transform& transform);
    /// The object's pose, or `fallback` when it is not finite (Bullet cannot take NaN): the
    /// shape then stays where it was, and the first time is logged.
    static Pose checkedPose(const SceneObject& object, const Pose& fallback, bool& reported);
    btTransform colliderTransform(const ColliderEntry& entry, const Pose& pose) const;
    btTransform bodyTransform(const BodyEntry& body, const Pose& pose) const;
    Vec3 colliderOffset(const ColliderEntry* entry, const Pose& pose) const;
    /// Where the body is now: Bullet's pose, or for a body out of the simulation its transform's.
    btTransform placedTransform(BodyEntry& body) const;

    void rebuildCollider(ColliderEntry& entry);
    /// Starts placing a built static trigger on demand when it has a travel round (its
    /// broadphase entry then covers the round), or ends it.
    void applyTravel(ColliderEntry& entry);
    /// Gives an entry placed on demand the bounds of its round about the hub where it is now.
    void boundRound(ColliderEntry& entry);
    /// For an entry placed on demand that the sync meets: moves its bounds with a carried hub,
    /// or ends placing it on demand (false) when the round no longer holds.
    bool followHub(ColliderEntry& entry);
    /// Ends placing on demand: the sync looks at the entry again, as if it had just moved.
    void placeAsItMoves(ColliderEntry& entry);
    void rebuildBody(BodyEntry& body);
    void configureBody(BodyEntry& body, btCollisionShape& shape);
    void detach(btCollisionObject* object);
    void buildShapeFor(ColliderEntry& entry, const Vec3& scale);
    ColliderEntry* freeColliderOn(const SceneObject& object) const;
    BodyEntry* bodyWithoutColliderOn(const SceneObject& object) const;

    /// Hands colliders and bodies whose object moved to another scene over to that scene's world.
    void migrateStrays();
    /// Places static shapes, characters and kinematic bodies where their transforms are now.
    void syncToTransforms();
    void syncColliders();
    /// Sets the bounds of the static shapes that moved since they were built, and were not set
    /// since the last step, to what they are: the broadphase keeps them among its moving entries
    /// (resting ones go to another tree, freeing and allocating nodes each time one moves again),
    /// and the world need not work their bounds out anew each step (they are asleep to it).
    void keepMovedStaticsMoving();
    /// Forgets that the shape moved (it is rebuilt, becomes a body's or leaves).
    void stopKeepingMoving(ColliderEntry& entry);
    /// Sets the broadphase bounds of a static shape that moved. One that keeps moving about a
    /// small region (a rider on a spinning wheel) gets bounds over all of the region it went
    /// through, a little ahead: it stays inside them from then on, and the broadphase neither
    /// takes it out of its tree and puts it back nor looks for its pairs anew at each step.
    void boundMovedStatic(ColliderEntry& entry);
    void syncBodies();
    void applyForces();
    /// The contact test of one kept pair, skipped for pairs whose enters no one would hear.
    static void testPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info);
    void writeBackBodies();
    /// Takes hold for joints whose two bodies are both here, lets go of those that lost one.
    void syncJoints();
    void holdJoint(JointEntry& entry, BodyEntry& a, BodyEntry& b);
    void releaseJoint(JointEntry& entry);
    /// Lets go of every joint holding `body` (before it leaves the world).
    void releaseJointsOf(const BodyEntry& body);

    PhysicsWorld* owner_;
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    OrderedSolver solver_;
    PairFilter filter_;
    DynamicsWorld world_;
    CharacterMotor motor_;
    TriggerTracker triggers_;

    /// Before the entries: they leave it as they die.
    MovedEntries moved_;
    std::vector<ColliderEntry*> movedColliders_;
    std::vector<BodyEntry*> movedBodies_;
    std::vector<ColliderEntry*> movingStatics_;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<std::unique_ptr<JointEntry>> joints_;
    std::uint64_t nextSerial_ = 1;

    struct WriteBack {
        int depth;
        std::uint64_t serial;
        BodyEntry* body;
        Vec3 position;
        Quat rotation;
    };
    std::vector<WriteBack> writeBack_;
    std::vector<Collider*> strayColliders_;
    std::vector<Rigidbody*> strayBodies_;
    std::vector<Joint*> strayJoints_;

    btSphereShape querySphere_{0.5f};
    btCollisionObject queryObject_;
    std::vector<ColliderEntry*> queryHits_;
};

} // namespace wm::physics
