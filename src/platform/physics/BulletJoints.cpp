/*
 * Turns joints into Bullet constraints and keeps them in step with the bodies they connect. A
 * joint is only listed when added; syncJoints later holds it once both bodies are in this world,
 * and lets go when either changes or leaves. The first hold records the joint's frame relative to
 * each body, and later holds reuse those frames while hasRest_ stays set.
 */
#include "platform/log/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace wm::physics {
namespace {

/// The rotation that turns `from` into `to` (both unit length).
Quat fromTo(const Vec3& from, const Vec3& to) {
    // The cosine of the angle between the two.
    const float d = glm::dot(from, to);
    // Near -1 the general formula below would normalise a quaternion close to zero.
    if (d < -0.9999f) {
        // Opposite: half a turn about any axis at right angles to `from`.
        Vec3 side = glm::cross(from, Vec3(1, 0, 0));
        // The first cross product vanishes when `from` lies along x; y then gives a usable side.
        if (glm::dot(side, side) < 1e-6f) side = glm::cross(from, Vec3(0, 1, 0));
        return glm::angleAxis(glm::pi<float>(), glm::normalize(side));
    }
    const Vec3 c = glm::cross(from, to);
    // Normalising (1 + cos, cross) halves the angle: at 90 degrees it is (1, c) over the square
    // root of 2, which is a quarter turn.
    return glm::normalize(Quat(1 + d, c.x, c.y, c.z));
}

float radians(float degrees) {
    return glm::radians(degrees);
}

} // namespace

void BulletWorld::addJoint(Joint& joint) {
    auto owned = std::make_unique<JointEntry>();
    owned->joint = &joint;
    joint.world_ = owner_;
    joint.entry_ = owned.get();
    joints_.push_back(std::move(owned));
}

void BulletWorld::removeJoint(Joint& joint) {
    JointEntry* entry = joint.entry_;
    if (!entry) return;
    // Bullet's world keeps a bare pointer to the constraint, so it is taken out before the entry
    // that owns it is erased.
    releaseJoint(*entry);
    joint.entry_ = nullptr;
    joint.world_ = nullptr;
    auto it = std::find_if(joints_.begin(), joints_.end(), [&](const auto& p) { return p.get() == entry; });
    if (it != joints_.end()) joints_.erase(it);
}

std::size_t BulletWorld::heldJointCount() const {
    return static_cast<std::size_t>(std::count_if(joints_.begin(), joints_.end(),
                                                  [](const auto& j) { return j->constraint != nullptr; }));
}

void BulletWorld::syncJoints() {
    // A body of this world on `rigidbody`, or nullptr.
    const auto bodyIn = [](const PhysicsWorld* world, Rigidbody* rigidbody) -> BodyEntry* {
        // A body that joined another world counts as absent here.
        if (!rigidbody || rigidbody->world_ != world) return nullptr;
        return rigidbody->entry_;
    };
    for (const auto& owned : joints_) {
        JointEntry& e = *owned;
        BodyEntry* a = bodyIn(owner_, e.joint->object().getComponent<Rigidbody>());
        BodyEntry* b = bodyIn(owner_, e.joint->connectedBody.get());
        if (a == b) b = nullptr; // a body cannot hold itself
        // A joint whose bodies were swapped is released here and held again by the next line in
        // the same pass.
        if (e.constraint && (e.a != a || e.b != b || !a || !b)) releaseJoint(e);
        if (!e.constraint && a && b) holdJoint(e, *a, *b);
    }
}

void BulletWorld::holdJoint(JointEntry& e, BodyEntry& a, BodyEntry& b) {
    Joint& joint = *e.joint;
    if (!joint.hasRest_) {
        const Transform& t = joint.transform();
        // The anchor takes the object's scale before its rotation; the axis below is only rotated.
        const Vec3 pivot = t.position() + t.rotation() * (joint.anchor * t.lossyScale());
        Vec3 axis = t.rotation() * joint.axis;
        const float length = glm::length(axis);
        // An axis of almost no length cannot be normalised, so x stands in for it.
        axis = length > 1e-6f ? axis / length : Vec3(1, 0, 0);
        // The cone's twist runs along the frame's x, a hinge turns about its z.
        const Vec3 frameAxis = joint.kind() == Joint::Kind::Hinge ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
        const btTransform frame = toBt(pivot, fromTo(frameAxis, axis));
        // The same world frame seen from each body: at rest the two coincide, so holding the joint
        // pulls on neither.
        const btTransform inA = placedTransform(a).inverse() * frame;
        const btTransform inB = placedTransform(b).inverse() * frame;
        joint.restPositionA_ = toVec3(inA.getOrigin());
        joint.restRotationA_ = toQuat(inA.getRotation());
        joint.restPositionB_ = toVec3(inB.getOrigin());
        joint.restRotationB_ = toQuat(inB.getRotation());
        joint.hasRest_ = true;
    }
    const btTransform inA = toBt(joint.restPositionA_, joint.restRotationA_);
    const btTransform inB = toBt(joint.restPositionB_, joint.restRotationB_);
    if (joint.kind() == Joint::Kind::Hinge) {
        const auto& hinge = static_cast<const HingeJoint&>(joint);
        auto c = std::make_unique<btHingeConstraint>(*a.body, *b.body, inA, inB, false);
        // Limits given the wrong way round still work: low 30 and high -10 become the range -10 to
        // 30.
        c->setLimit(radians(std::min(hinge.lowLimit, hinge.highLimit)),
                    radians(std::max(hinge.lowLimit, hinge.highLimit)));
        e.constraint = std::move(c);
    } else {
        const auto& cone = static_cast<const ConeTwistJoint&>(joint);
        auto c = std::make_unique<btConeTwistConstraint>(*a.body, *b.body, inA, inB);
        const float swing = radians(std::clamp(cone.swingLimit, 0.0f, 180.0f));
        c->setLimit(swing, swing, radians(std::clamp(cone.twistLimit, 0.0f, 180.0f)));
        e.constraint = std::move(c);
    }
    // Remembered so that syncJoints notices a changed body and releaseJointsOf finds the joint.
    e.a = &a;
    e.b = &b;
    // The two bodies of a joint never collide with each other.
    world_.addConstraint(e.constraint.get(), true);
}

void BulletWorld::releaseJoint(JointEntry& e) {
    if (e.constraint) world_.removeConstraint(e.constraint.get());
    e.constraint.reset();
    e.a = nullptr;
    e.b = nullptr;
}

// A constraint refers to both bodies, so this has to run while they still exist. The joints stay
// listed, and syncJoints can hold them again.
void BulletWorld::releaseJointsOf(const BodyEntry& body) {
    for (const auto& j : joints_)
        if (j->a == &body || j->b == &body) releaseJoint(*j);
}

} // namespace wm::physics
