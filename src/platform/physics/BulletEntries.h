#pragma once
/// What the Bullet world keeps for each collider and rigid body. Internal to the physics module.

#include "platform/math/Math.h"
#include "platform/physics/BlockPool.h"
#include "platform/physics/CollisionFlags.h"
#include "platform/physics/TriangleMesh.h"
#include "platform/scene/Transform.h"

#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace wm {
class CharacterController;
class Collider;
class Joint;
class Rigidbody;
class SceneObject;
} // namespace wm

namespace wm::physics {

/// How a collider moves; decides which pairs the broadphase keeps. A collider without a body of
/// its own below a character or a body is Kinematic: it is carried, and its trigger reports.
enum class Motion : std::uint8_t { Static, Kinematic, Dynamic, Character };

/// A world pose as read from a transform.
struct Pose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    friend bool operator==(const Pose&, const Pose&) = default;
};

/// A built collision shape and what it points into.
struct BuiltShape {
    std::shared_ptr<const TriangleMesh> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> meshInterface;
    std::unique_ptr<btCollisionShape> shape;

    /// Frees the shape before the arrays it reads.
    void clear() {
        shape.reset();
        meshInterface.reset();
        mesh.reset();
    }
};

struct BodyEntry;
struct ColliderEntry;

/// Entries come and go as a level plays (a rocket's collider, a burst wall's pieces): they live
/// in the block pool with Bullet's objects, not on the heap.
struct Pooled {
    static void* operator new(std::size_t size) {
        if (void* block = block_pool::allocate(size)) return block;
        throw std::bad_alloc();
    }
    static void operator delete(void* block) { block_pool::release(block); }
};

/// Watches the hub a collider placed on demand travels about: when the hub moves, its entry
/// goes to the sync, which moves the entry's bounds along with a carried hub.
struct HubWatcher final : PoseWatcher {
    HubWatcher() = default;
    ~HubWatcher() override {
        if (Transform* t = watched()) t->unwatch(*this);
    }
    void poseMoved() override;

    ColliderEntry* entry = nullptr;
};

/// The entries whose transforms' poses may have changed since the world last placed them, each
/// once: only these need a look before a step or a query. (Building an entry places it.)
struct MovedEntries {
    std::vector<ColliderEntry*> colliders;
    std::vector<BodyEntry*> bodies;
};

/// What a character's capsule could touch in a move: one blocking collider near it, as it was.
struct Neighbour {
    std::uint64_t serial = 0;
    std::uint32_t shapeBuilds = 0;
    btTransform pose;
    friend bool operator==(const Neighbour& a, const Neighbour& b) {
        return a.serial == b.serial && a.shapeBuilds == b.shapeBuilds && a.pose == b.pose;
    }
};

/// A character's last move that left it where it began (standing on the ground, pushed
/// against a wall): the same move from the same place gives the same answer as long as
/// nothing it could have touched changed.
struct RestingMove {
    bool valid = false;
    Vec3 center{0, 0, 0};
    Vec3 motion{0, 0, 0};
    float walkableCos = 0;
    float skin = 0;
    CollisionFlags flags = CollisionFlags::None;
    /// Bounds of every volume the move looked into.
    btVector3 regionMin{0, 0, 0};
    btVector3 regionMax{0, 0, 0};
    /// The blocking colliders whose bounds reach into that region, by serial.
    std::vector<Neighbour> neighbours;
};

/// The velocities a kinematic body was last given from a pose it had not left (a ragdoll bone
/// the animator drives, out of the simulation): saved again from the same pose and step they
/// come out the same.
struct StillVelocities {
    bool valid = false;
    btTransform at;
    btScalar step = 0;
    btVector3 linear{0, 0, 0};
    btVector3 angular{0, 0, 0};
};

struct ColliderEntry final : PoseWatcher, Pooled {
    ColliderEntry(Collider& collider, std::uint64_t serial, MovedEntries& moved);
    ~ColliderEntry();
    void poseMoved() override {
        if (!placedOnDemand) queue();
    }
    /// Puts it in the world's list of entries to look at (harmless when nothing moved).
    void queue();

    MovedEntries* moved = nullptr;
    /// In `moved` now.
    bool queued = false;
    Collider* collider = nullptr;
    CharacterController* character = nullptr;
    /// Join order; never reused, so it identifies the entry in trigger bookkeeping.
    std::uint64_t serial = 0;
    bool trigger = false;
    Motion motion = Motion::Static;
    /// The object of the nearest character controller here or above: a character's own parts
    /// (its capsule, ragdoll bones, foot trigger) never pair with each other.
    const SceneObject* characterRoot = nullptr;
    BuiltShape built;
    /// How many times its shape was built: a rebuilt shape is another shape.
    std::uint32_t shapeBuilds = 0;
    /// For a character: its last move, when that move left it where it was.
    RestingMove rest;
    /// Own Bullet object while static or a character; empty while it shapes a body.
    std::unique_ptr<btCollisionObject> object;
    BodyEntry* body = nullptr;
    /// Pose of the transform when the Bullet object was last placed.
    Pose seen;
    /// The transform's pose version when `seen` was last compared with it (0: never).
    std::uint64_t seenVersion = 0;
    /// A transform with NaN or infinity was reported (once).
    bool badPoseReported = false;
    /// Its body is not simulated: it is in no pair and no query finds it.
    bool unsimulated = false;
    /// A static shape that moved since it was built: the world keeps its broadphase entry among
    /// the moving ones (see BulletWorld::keepMovedStaticsMoving).
    bool keptMoving = false;
    /// A static trigger that keeps to its promised round: its broadphase entry covers the
    /// round, and it is placed only before a pair or a query tests it (see
    /// BulletWorld::placeOnDemand), never by the sync.
    bool placedOnDemand = false;
    /// While placed on demand: its hub's transform, where the hub was and its scale when the
    /// bounds were set, and how far from the hub its bounds reach.
    HubWatcher hub;
    /// For the kinematic body it stands for (its own, or the one it shapes).
    StillVelocities still;
    Vec3 hubAt{0, 0, 0};
    Vec3 hubScale{1, 1, 1};
    float travelReach = 0;
    /// The broadphase's pass count when its bounds were last set.
    int boundsSetAt = -1;

    SceneObject& sceneObject() const;
    /// The Bullet object standing for this collider, or nullptr when it has no shape.
    btCollisionObject* bullet() const;
};

inline void HubWatcher::poseMoved() {
    entry->queue();
}

struct BodyEntry final : PoseWatcher, Pooled {
    BodyEntry(Rigidbody& rigidbody, std::uint64_t serial, MovedEntries& moved);
    ~BodyEntry();
    void poseMoved() override { queue(); }
    void queue();

    MovedEntries* moved = nullptr;
    bool queued = false;
    Rigidbody* rigidbody = nullptr;
    std::uint64_t serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btEmptyShape> emptyShape = std::make_unique<btEmptyShape>();
    ColliderEntry* collider = nullptr;
    /// Kinematic by request, because its shape is a triangle mesh or because it is not simulated.
    bool kinematic = false;
    /// Out of collision detection: Bullet keeps it (for its joints) but neither moves it nor
    /// pairs it, and its bounds are not kept up.
    bool simulated = true;
    /// Newtons to apply over the next step.
    Vec3 pendingForce{0, 0, 0};
    Pose seen;
    /// The transform's pose version when `seen` was last compared with it (0: never).
    std::uint64_t seenVersion = 0;
    bool badPoseReported = false;

    SceneObject& sceneObject() const;
};

struct JointEntry {
    Joint* joint = nullptr;
    /// Held while both bodies are in the world; `a` is the joint's own body, `b` the connected.
    std::unique_ptr<btTypedConstraint> constraint;
    BodyEntry* a = nullptr;
    BodyEntry* b = nullptr;
};

/// The entry a Bullet object stands for (nullptr for bodies without a collider).
inline ColliderEntry* entryOf(const btCollisionObject* object) {
    return object ? static_cast<ColliderEntry*>(object->getUserPointer()) : nullptr;
}
inline ColliderEntry* entryOf(const btBroadphaseProxy* proxy) {
    return entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

/// Whether `other` is on `self`'s object or below it in the hierarchy.
bool inHierarchyOf(const ColliderEntry& self, const ColliderEntry& other);
/// Whether a character's capsule is stopped by `other`.
bool blocksCharacter(const ColliderEntry& self, const ColliderEntry* other);

} // namespace wm::physics
