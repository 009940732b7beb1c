#pragma once
/// Collider: the base of every shape that takes part in physics (boxes, spheres, capsules,
/// triangle meshes and the character controller's capsule).

#include "platform/math/Math.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"

namespace wm {

class GroundSurface;
class PhysicsWorld;
class Rigidbody;
namespace physics {
class BulletWorld;
struct ColliderEntry;
} // namespace physics

/// A collider joins the physics world of its object's scene when it is enabled on an active
/// object and leaves it when disabled or destroyed. Without a Rigidbody on the same object it is
/// static: it follows its transform before every step. A trigger stops nothing; it reports
/// onTriggerEnter to the components of both objects when another collider starts to overlap it.
class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    /// Switches between trigger and solid; cheap when the value does not change.
    void setIsTrigger(bool trigger);
    /// Offset of the shape from the object's origin, in local space (scaled with the object).
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);

    /// The enabled rigid body this collider moves with, or nullptr when it is static.
    Rigidbody* attachedRigidbody() const;
    /// Whether the collider is part of a physics world now.
    bool inWorld() const { return entry_ != nullptr; }

    /// The geometry to build, in local space.
    virtual ColliderShape shape() const = 0;
    /// A view from above of the geometry, in local space, that a character standing on it may
    /// ask in place of the collision world; nullptr for most colliders.
    virtual const GroundSurface* groundSurface() const { return nullptr; }

    /// Whether what this trigger enters is only ever written to the debug log (a foot probe
    /// noting what it stands on). While no one hears debug lines, its pairs with objects that
    /// hear no enters make no contact tests: nothing is entered, and an overlap it was in is
    /// forgotten, to be entered anew once debug lines are heard again. Off by default.
    bool entersOnlyLogged() const { return entersOnlyLogged_; }
    void setEntersOnlyLogged(bool on) { entersOnlyLogged_ = on; }

    /// A promise that the object's origin stays within `radius` metres of the origin of `hub`
    /// (the object itself or one above it) however the hub turns (a rider on a spinning wheel).
    /// A static trigger so promised is not placed in the collision world each time it moves:
    /// its broadphase entry covers the round, and follows the hub when the hub is carried, and
    /// its shape is placed when a pair or a query is about to test it. A pose found off the
    /// round is logged and ends the promise; so does a change of its scale or the hub's.
    void setTravelRound(SceneObject& hub, float radius);
    /// Ends the promise: the collider is placed as it moves again.
    void clearTravelRound();
    SceneObject* travelHub() const;
    float travelRadius() const { return travelRadius_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    /// Pairs the broadphase left out for want of a listener are looked for again.
    void onTriggerListenerAdded() override;

protected:
    /// Rebuilds the collider in its world after a size or mesh change.
    void shapeChanged();
    PhysicsWorld* world() const { return world_; }
    physics::ColliderEntry* entry() const { return entry_; }

private:
    friend class physics::BulletWorld;
    void joinWorld();
    void leaveWorld();

    bool isTrigger_ = false;
    bool entersOnlyLogged_ = false;
    Ref<SceneObject> travelHub_;
    float travelRadius_ = 0;
    Vec3 center_{0, 0, 0};
    PhysicsWorld* world_ = nullptr;
    physics::ColliderEntry* entry_ = nullptr;
};

} // namespace wm
