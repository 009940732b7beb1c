#pragma once
/// Joints: hold a rigid body to another one at an anchor, so a chain of bodies (a ragdoll)
/// falls as one.

#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace wm {

class PhysicsWorld;
class Rigidbody;
namespace physics {
class BulletWorld;
struct JointEntry;
} // namespace physics

/// A joint sits on an object with a Rigidbody and ties it to `connectedBody` (usually the
/// body of the bone above). `anchor` is the pivot in the object's own space and `axis` the
/// joint's main axis there. The joint takes hold once both bodies are in the same world; the
/// pose the two bodies have then is the joint's rest pose, kept for the joint's life (a body
/// that leaves and comes back is held in that same pose). Without both bodies the joint holds
/// nothing; a joint on a body that is not dynamic holds without moving anything. Linked bodies
/// never collide with each other.
class Joint : public Component {
public:
    enum class Kind { ConeTwist, Hinge };

    ~Joint() override;

    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0, 0, 0};
    Vec3 axis{1, 0, 0};

    virtual Kind kind() const = 0;
    /// Whether the joint holds its two bodies now (it took hold at the last physics step).
    bool holds() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class physics::BulletWorld;
    void joinWorld();
    void leaveWorld();

    PhysicsWorld* world_ = nullptr;
    physics::JointEntry* entry_ = nullptr;
    /// The rest pose: the joint's frame in each body's frame, fixed when it first took hold.
    bool hasRest_ = false;
    Vec3 restPositionA_{0}, restPositionB_{0};
    Quat restRotationA_{1, 0, 0, 0}, restRotationB_{1, 0, 0, 0};
};

/// A ball joint with limits (shoulders, hips, neck, spine): `axis` is the twist axis; the body
/// swings up to `swingLimit` degrees away from its rest direction and twists up to
/// `twistLimit` degrees about it.
class ConeTwistJoint : public Joint {
public:
    float swingLimit = 45;
    float twistLimit = 30;
    Kind kind() const override { return Kind::ConeTwist; }
};

/// A hinge (elbows, knees): the body turns about `axis` only, between `lowLimit` and
/// `highLimit` degrees from its rest pose (positive turns the right-hand way about the axis as
/// the physics engine counts it; the content checks keep low ≤ high within ±180).
class HingeJoint : public Joint {
public:
    float lowLimit = -90;
    float highLimit = 90;
    Kind kind() const override { return Kind::Hinge; }
};

} // namespace wm
