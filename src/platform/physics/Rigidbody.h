#pragma once
/// Rigidbody: makes the collider on the same object move under gravity, forces and contacts.

#include "platform/math/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/scene/Component.h"

namespace wm {

class Collider;
class PhysicsWorld;
namespace physics {
class BulletWorld;
struct BodyEntry;
} // namespace physics

/// A body takes the first collider on its own object as its shape (a body without one still
/// falls but touches nothing). Dynamic bodies write their pose to the transform after every
/// step; setting the transform of a dynamic body teleports it. A kinematic body is moved only
/// through its transform and pushes dynamic bodies out of its way.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    /// Kilograms; values below 1e-7 count as 1e-7.
    float mass() const { return mass_; }
    void setMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    /// Kinematic bodies follow their transform; switching back to dynamic starts from rest.
    void setIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    /// A body that is not simulated takes no part in physics while it stays so: no contacts,
    /// trigger enters or query hits for it and its collider, no gravity, no broadphase bounds
    /// to keep; it stays where its transform puts it (an animated ragdoll bone, say). Joints
    /// already holding it keep holding. Simulated again, it starts from its transform's pose.
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);

    /// Metres per second, world space.
    Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    /// Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& velocity);
    /// World position of the centre of mass (the collider's centre).
    Vec3 worldCenterOfMass() const;

    /// Pushes the body through its centre of mass. Forces and accelerations act over the next
    /// physics step; impulses and velocity changes act at once. Kinematic bodies ignore it.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// A blast at `position`: the push points from the blast (lowered by `upwardsModifier`
    /// metres, which lifts the body) to the centre of mass, and falls off linearly from
    /// `force` at the blast to nothing at `radius` (radius 0: full force at any distance).
    /// Bodies farther than `radius` are untouched.
    void addExplosionForce(float force, const Vec3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// The collider that shapes this body, or nullptr.
    Collider* shapeCollider() const;
    bool inWorld() const { return entry_ != nullptr; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class physics::BulletWorld;
    void changed();
    void joinWorld();
    void leaveWorld();

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool simulated_ = true;
    // Kept while out of a world so a body re-enabled later resumes its motion.
    Vec3 velocity_{0, 0, 0};
    Vec3 angularVelocity_{0, 0, 0};
    PhysicsWorld* world_ = nullptr;
    physics::BodyEntry* entry_ = nullptr;
};

} // namespace wm
