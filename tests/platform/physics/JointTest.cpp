/*
 * Tests that joints hold a link to its anchor, limit its swing, and let go and take hold again as
 * bodies and components change. Each case builds its own small world with a fixed anchor and a
 * hanging link, adds and configures a joint, and steps before judging. Results are read from where
 * the link's top end is, how far it leans, and whether the joint says it holds.
 */
#include "platform/physics/Joint.h"

#include "PhysicsFixture.h"

#include <functional>

namespace wm {
namespace {

using test::PhysicsFixture;

/// A kinematic anchor at (0, 5, 0) and a 1 m link hanging from it by its top end; one per
/// case of a table.
class Rig : public PhysicsFixture {
public:
    using PhysicsFixture::body;
    using PhysicsFixture::box;
    using PhysicsFixture::engine;
    using PhysicsFixture::step;
    // GoogleTest's Test class leaves TestBody pure virtual. The empty override lets tests create
    // this fixture as a local object, one fresh world per case.
    void TestBody() override {}

    // The link is 1 m long and centred at y = 4.5, so its top end is at 4.5 + 0.5 = 5, exactly on
    // the anchor. The anchor is kinematic so that gravity and the link's pull do not move it.
    Rig() {
        SceneObject& a = box("Anchor", {0, 5, 0}, {0.2f, 0.2f, 0.2f});
        anchorBody = &body(a);
        anchorBody->setIsKinematic(true);
        link = &box("Link", {0, 4.5f, 0}, {0.2f, 1, 0.2f});
        linkBody = &body(*link, 2);
    }

    // The anchor offset is the same local point that top() measures, so the two must change
    // together. Callers adjust the axis or limits through the returned reference before the first
    // step.
    template <class J> J& join() {
        J& joint = link->addComponent<J>();
        joint.connectedBody = anchorBody;
        joint.anchor = {0, 0.5f, 0};
        joint.axis = {0, -1, 0};
        return joint;
    }

    /// The link's top end, where it hangs from the anchor.
    Vec3 top() const {
        return link->transform().position() + link->transform().rotation() * Vec3(0, 0.5f, 0);
    }
    /// Degrees between the link's length and straight down.
    float swing() const {
        const Vec3 down = link->transform().rotation() * Vec3(0, -1, 0);
        // Rounding can take the dot product of two unit vectors slightly past 1, where acos gives
        // NaN, hence the clamp. The angle has no sign: it runs from 0 to 180 whichever way the
        // link leans.
        return glm::degrees(std::acos(std::clamp(glm::dot(down, Vec3(0, -1, 0)), -1.0f, 1.0f)));
    }

    Rigidbody* anchorBody = nullptr;
    SceneObject* link = nullptr;
    Rigidbody* linkBody = nullptr;
};

TEST(JointTest, AJointedLinkHangsFromItsAnchorWhileALooseOneFalls) {
    struct Case {
        const char* what;
        std::function<void(Rig&)> join;
        bool held;
    };
    const Case cases[] = {
        {"cone and twist", [](Rig& t) { t.join<ConeTwistJoint>(); }, true},
        {"hinge", [](Rig& t) { t.join<HingeJoint>(); }, true},
        {"no joint", [](Rig&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig t;
        c.join(t);
        t.step();
        t.linkBody->setVelocity({1.5f, 0, 1});
        t.step(150);
        if (c.held) {
            EXPECT_LT(glm::distance(t.top(), Vec3(0, 5, 0)), 0.05f);
            ASSERT_TRUE(t.link->getComponent<Joint>()->holds());
        } else {
            EXPECT_LT(t.top().y, 0.0f) << "fell away";
        }
    }
}

TEST(JointTest, LimitsStopTheSwing) {
    struct Case {
        const char* what;
        std::function<void(Rig&)> join;
        Vec3 push; ///< metres per second given to the link
        // Set above the joint's own limit, 30 for a limit of 20, because a moving link may
        // overshoot before it is stopped.
        float maxDegrees;
    };
    const Case cases[] = {
        {"cone swing of 20°",
         [](Rig& t) {
             auto& j = t.join<ConeTwistJoint>();
             j.swingLimit = 20;
         },
         {4, 0, 0},
         30},
        {"hinge about x within ±20°",
         [](Rig& t) {
             auto& j = t.join<HingeJoint>();
             j.axis = {1, 0, 0};
             j.lowLimit = -20;
             j.highLimit = 20;
         },
         {0, 0, 4},
         26},
        {"a hinge about x does not swing about z",
         [](Rig& t) {
             auto& j = t.join<HingeJoint>();
             j.axis = {1, 0, 0};
         },
         {4, 0, 0},
         2},
        {"without a limit the push swings it far",
         [](Rig& t) {
             auto& j = t.join<ConeTwistJoint>();
             j.swingLimit = 180;
         },
         {4, 0, 0},
         180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rig t;
        c.join(t);
        t.step();
        t.linkBody->setVelocity(c.push);
        float widest = 0;
        for (int i = 0; i < 60; ++i) {
            t.step();
            // The link swings back, so the peak over all steps is kept, not the final angle.
            widest = std::max(widest, t.swing());
        }
        EXPECT_LE(widest, c.maxDegrees);
        // Shows that the push itself carries the link past 40°, so the smaller angles in the other
        // cases come from their joints.
        if (c.maxDegrees >= 180) {
            EXPECT_GT(widest, 40);
        }
        EXPECT_LT(glm::distance(t.top(), Vec3(0, 5, 0)), 0.05f);
    }
}

TEST(JointTest, LetsGoWhenABodyGoesAndHoldsInItsRestPoseWhenBack) {
    Rig t;
    auto& joint = t.join<ConeTwistJoint>();
    t.step();
    ASSERT_TRUE(joint.holds());

    joint.setEnabled(false);
    // Checked without a step in between: disabling must release the joint at once.
    EXPECT_FALSE(joint.holds());
    t.step(25);
    EXPECT_LT(t.top().y, 4.5f) << "free to fall";

    // The link has dropped by now. If the pivot were taken afresh here, the link would hang from
    // where it fell; the check below expects it back at (0, 5, 0).
    joint.setEnabled(true);
    t.step(150);
    EXPECT_TRUE(joint.holds());
    EXPECT_LT(glm::distance(t.top(), Vec3(0, 5, 0)), 0.05f) << "pulled back to the pivot it first held";

    t.engine.destroy(t.anchorBody->object());
    t.step(2);
    EXPECT_FALSE(joint.holds());
    t.step(50);
    EXPECT_LT(t.top().y, 3.0f) << "falls once its anchor is gone";
}

TEST(JointTest, ABodyOutOfTheSimulationIsHeldWhereItsTransformPutItAndHangsThereOnceBack) {
    Rig t;
    auto& joint = t.join<ConeTwistJoint>();
    t.linkBody->setSimulated(false);
    // Placed a metre aside before the joint first holds, as an animated bone would be.
    t.link->transform().setPosition({1, 4.5f, 0});
    // The link's top is now at (1, 5, 0), a metre from the anchor. The joint must hold with that
    // offset, and the exact comparison below allows no drift at all.
    t.step(20);
    ASSERT_TRUE(joint.holds());
    EXPECT_EQ(t.link->transform().position(), Vec3(1, 4.5f, 0)) << "neither falls nor is pulled";

    t.linkBody->setSimulated(true);
    t.step(200);
    EXPECT_TRUE(joint.holds());
    EXPECT_LT(glm::distance(t.top(), Vec3(1, 5, 0)), 0.05f) << "hangs from the pivot it was held at";
}

TEST(JointTest, AJointWithoutTwoBodiesHoldsNothing) {
    Rig t;
    // Three ways to lack a pair of bodies: no connected body, no body on the joint's own object,
    // and a body connected to itself.
    auto& toNothing = t.join<HingeJoint>();
    toNothing.connectedBody = nullptr;
    SceneObject& loner = t.engine.createObject("Loner");
    auto& onNoBody = loner.addComponent<ConeTwistJoint>();
    onNoBody.connectedBody = t.anchorBody;
    SceneObject& self = t.box("Self", {3, 5, 0}, {0.2f, 0.2f, 0.2f});
    auto& toItself = self.addComponent<ConeTwistJoint>();
    toItself.connectedBody = &t.body(self);
    t.step(10);
    EXPECT_FALSE(toNothing.holds());
    EXPECT_FALSE(onNoBody.holds());
    EXPECT_FALSE(toItself.holds());
}

} // namespace
} // namespace wm
