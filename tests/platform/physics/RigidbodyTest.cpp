/*
 * Checks how bodies and transforms drive each other: a dynamic body writes its simulated pose to
 * the transform, while a kinematic one takes its pose from it. Most tests place boxes above a
 * ground slab, advance a number of 0.02 s steps and compare the result with a tolerance that
 * leaves the solver room to settle. Others change the setup between steps, by switching a body's
 * mode, adding or disabling components or writing a bad position, and check that the simulation
 * carries on sensibly.
 */
#include "PhysicsFixture.h"
#include "platform/log/Log.h"
#include "platform/scene/LayerTable.h"

#include <cmath>
#include <limits>

namespace wm {
namespace {

using test::PhysicsFixture;
using RigidbodyTest = PhysicsFixture;

TEST_F(RigidbodyTest, BoxFallsAndRestsOnGround) {
    // Centred at -0.5 and 1 m thick, so its top face is at y = 0 and a box at rest has its centre
    // at half its own height. Other tests use the same slab.
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& crate = box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody& rb = body(crate);

    // Only 0.2 s of falling, too short to cover the 2.5 m to the ground, so the speed is read in
    // free fall.
    step(10);
    EXPECT_LT(crate.transform().position().y, 3.0f) << "gravity pulls the box down";
    EXPECT_LT(rb.velocity().y, -1.0f);

    step(150);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "resting on the ground's top face";
    EXPECT_NEAR(rb.velocity().y, 0.0f, 0.05f);
    EXPECT_NEAR(crate.transform().position().x, 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ColliderCenterOffsetsTheBodyAndIsUndoneOnWriteBack) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& crate = box("Crate", {0, 3, 0}, {1, 1, 1});
    // Puts the box's centre at 3 + 1 = 4. It comes to rest with that centre at 0.5, which leaves
    // the object's origin at 0.5 - 1 = -0.5.
    crate.getComponent<BoxCollider>()->setCenter({0, 1, 0});
    body(crate);
    step(150);
    // The box sits on the ground; its object's origin is one metre below the box.
    EXPECT_NEAR(crate.transform().position().y, -0.5f, 0.05f);
}

TEST_F(RigidbodyTest, KinematicBodyHoldsItsTransformAndResumesFromRest) {
    SceneObject& crate = box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody& rb = body(crate);
    rb.setIsKinematic(true);
    step(20);
    // Compared exactly, since gravity must not leave even a small drift on a kinematic body.
    EXPECT_EQ(crate.transform().position(), Vec3(0, 3, 0));

    crate.transform().setPosition({1, 5, 0}); // kinematic bodies follow their transform
    step();
    EXPECT_EQ(crate.transform().position(), Vec3(1, 5, 0));
    EXPECT_NEAR(rb.worldCenterOfMass().y, 5.0f, 1e-4f);

    rb.setIsKinematic(false);
    // The jump from (0, 3, 0) to (1, 5, 0) took a single step. The speed it implies must not be
    // released when the body turns dynamic.
    EXPECT_EQ(rb.velocity(), Vec3(0));
    step(5);
    EXPECT_LT(crate.transform().position().y, 5.0f);
}

TEST_F(RigidbodyTest, AKinematicBodysSpeedFollowsItsMovesAndItsStops) {
    SceneObject& pusher = box("Pusher", {0, 3, 0}, {1, 1, 1});
    Rigidbody& rb = body(pusher);
    rb.setIsKinematic(true);
    // Still, moving 0.1 m a step, still again, then turned about its up axis: twice each.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        step(3);
        EXPECT_EQ(rb.velocity(), Vec3(0)) << "still";
        for (int i = 0; i < 3; ++i) {
            // 0.1 m in a step of 0.02 s is 5 m/s.
            pusher.transform().translate({0.1f, 0, 0});
            step();
            EXPECT_NEAR(rb.velocity().x, 0.1f / kStep, 1e-2f) << "moving";
        }
        // One step without a move is enough to bring the speed back to zero; it must not linger
        // from the last move.
        step();
        EXPECT_EQ(rb.velocity(), Vec3(0)) << "stopped at once";
        // The angle is absolute, 30 degrees in the first round and 60 in the second, so each round
        // turns the body by 30 more: about 0.524 rad in 0.02 s, or 26.2 rad/s.
        pusher.transform().setRotation(
            glm::angleAxis(glm::radians(30.0f * static_cast<float>(round + 1)), Vec3(0, 1, 0)));
        step();
        EXPECT_NEAR(rb.angularVelocity().y, glm::radians(30.0f) / kStep, 1e-2f) << "turning";
        step();
        EXPECT_NEAR(glm::length(rb.angularVelocity()), 0, 1e-3f) << "turned";
    }
}

TEST_F(RigidbodyTest, NoGravityBodyKeepsItsVelocity) {
    SceneObject& ball = engine.createObject("Ball");
    ball.addComponent<SphereCollider>();
    Rigidbody& rb = body(ball);
    rb.setUseGravity(false);
    rb.setVelocity({2, 0, 0});
    // 50 steps make one second, so 2 m/s should give 2 m. The narrow tolerance also shows that no
    // noticeable damping slows the ball.
    step(50);
    EXPECT_NEAR(ball.transform().position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(ball.transform().position().y, 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DisabledBodyLeavesTheWorldAndColliderBecomesStatic) {
    SceneObject& crate = box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody& rb = body(crate);
    EXPECT_EQ(crate.getComponent<BoxCollider>()->attachedRigidbody(), &rb);
    // The collider must forget its body at once; the check below runs before any step.
    rb.setEnabled(false);
    EXPECT_EQ(crate.getComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    step(20);
    EXPECT_EQ(crate.transform().position(), Vec3(0, 3, 0));
    // Still there for queries, now as a static shape.
    EXPECT_TRUE(world().raycast({0, 10, 0}, {0, -1, 0}, 20).has_value());
}

TEST_F(RigidbodyTest, BodyWithoutColliderFallsAndTouchesNothing) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& ghost = engine.createObject("Ghost");
    ghost.transform().setPosition({0, 1, 0});
    Rigidbody& rb = body(ghost);
    EXPECT_EQ(rb.shapeCollider(), nullptr);
    step(50);
    EXPECT_LT(ghost.transform().position().y, -1.0f) << "fell through the ground";
    EXPECT_FALSE(world().raycast({0, 5, 0}, {0, -1, 0}, 3)) << "and nothing hits it";

    // A collider added later gives it a shape and ends the fall-through.
    ghost.transform().setPosition({0, 2, 0});
    // Clears the speed gained in the first fall, which would otherwise carry over into this drop.
    rb.setVelocity(Vec3(0));
    ghost.addComponent<SphereCollider>().setRadius(0.5f);
    // The body picks up the new collider at once, with no step in between.
    EXPECT_EQ(rb.shapeCollider(), ghost.getComponent<SphereCollider>());
    step(150);
    EXPECT_NEAR(ghost.transform().position().y, 0.5f, 0.05f);
}

TEST_F(RigidbodyTest, TransformWithNaNIsReportedAndTheShapeStaysPut) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& wall = box("Wall", {0, 1, 0}, {1, 1, 1});
    SceneObject& crate = box("Crate", {3, 3, 0}, {1, 1, 1});
    Rigidbody& rb = body(crate);
    step();
    LogCapture logs;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    wall.transform().setPosition({nan, 0, 0});
    // Both kinds of shape are covered: the wall has no body, and the crate's transform is
    // otherwise written by its own.
    crate.transform().setPosition({0, nan, 0});
    step(100);
    // Exactly one report over 100 steps: a transform that stays bad must not fill the log.
    EXPECT_EQ(logs.count("Wall: its transform is not a finite number"), 1);
    EXPECT_EQ(logs.count("Crate: its transform is not a finite number"), 1);
    // The ray ends at y = 1, so it cannot reach the ground. What it hits is the wall, whose top is
    // at 1.5.
    EXPECT_TRUE(world().raycast({0, 5, 0}, {0, -1, 0}, 4)) << "the wall is still where it was";
    EXPECT_TRUE(std::isfinite(rb.velocity().y));
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "the body went on from its last good pose";
}

struct ExplosionCase {
    const char* name;
    Vec3 position;
    bool pushed;
};

// The blast radius is 5: the bodies at 2 and 3 m are inside it, the one at 6 m is not.
TEST_F(RigidbodyTest, ExplosionPushesBodiesAwayAndUpWithinItsRadius) {
    const ExplosionCase cases[] = {
        {"east", {2, 0.5f, 0}, true},
        {"west", {-2, 0.5f, 0}, true},
        {"north", {0, 0.5f, 3}, true},
        {"beyond radius", {0, 0.5f, -6}, false},
    };
    // At the same height as the bodies, so a plain outward push would be level and their upward
    // speed has to come from the upward modifier.
    const Vec3 blast(0, 0.5f, 0);
    std::vector<Rigidbody*> bodies;
    for (const ExplosionCase& c : cases) {
        SceneObject& o = box(c.name, c.position, {0.5f, 0.5f, 0.5f});
        Rigidbody& rb = body(o, 0.1f);
        // Without gravity the body out of range can be compared with exactly zero, and the others'
        // upward speed is the blast's alone.
        rb.setUseGravity(false);
        bodies.push_back(&rb);
    }
    for (Rigidbody* rb : bodies)
        rb->addExplosionForce(10, blast, 5, 3);
    // The velocities are read after a step, once the forces have been applied.
    step();

    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Vec3 v = bodies[i]->velocity();
        if (!cases[i].pushed) {
            EXPECT_EQ(v, Vec3(0));
            continue;
        }
        const Vec3 outward = glm::normalize(cases[i].position - blast);
        EXPECT_GT(glm::dot(v, outward), 0.1f) << "pushed away from the blast";
        EXPECT_GT(v.y, 0.1f) << "the upward modifier lifts it";
    }
    // Linear falloff: the nearer body gets the harder push.
    EXPECT_GT(glm::length(bodies[0]->velocity()), glm::length(bodies[2]->velocity()));
}

TEST_F(RigidbodyTest, BodyAddedAtRunTimeToAStaticColliderStartsFalling) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& piece = box("Piece", {0, 2, 0}, {0.5f, 0.5f, 0.5f});
    step(5);
    // Still static, so the height must be exactly what was set.
    EXPECT_EQ(piece.transform().position().y, 2.0f);
    Rigidbody& rb = piece.addComponent<Rigidbody>();
    rb.setMass(0.1f);
    // The blast is centred 1 m below the piece and pushes it straight up. After one step that has
    // to outweigh gravity, even though the body was added just before.
    rb.addExplosionForce(10, {0, 1, 0}, 5, 3);
    step();
    EXPECT_GT(rb.velocity().y, 0.0f);
    step(200);
    // Half of the 0.5 m box, so it came back down and rests on the ground.
    EXPECT_NEAR(piece.transform().position().y, 0.25f, 0.05f);
}

TEST_F(RigidbodyTest, RagdollBonesFollowTheirParentsWhenBothFall) {
    box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject& pelvis = box("Pelvis", {0, 3, 0}, {0.4f, 0.4f, 0.4f});
    // Spans y from 2.1 to 2.7, while the pelvis begins at 2.8, so the two do not touch at the
    // start.
    SceneObject& thigh = box("Thigh", {0, 2.4f, 0}, {0.3f, 0.6f, 0.3f});
    thigh.transform().setParent(&pelvis.transform());
    Rigidbody& a = body(pelvis);
    Rigidbody& b = body(thigh);
    a.setIsKinematic(true);
    b.setIsKinematic(true);
    step(5);
    EXPECT_NEAR(thigh.transform().position().y, 2.4f, 1e-5f);

    // Now both fall at once. The parent's movement also shifts the child through the hierarchy, so
    // the child's own simulated pose has to win or it would move twice.
    a.setIsKinematic(false);
    b.setIsKinematic(false);
    step(150);
    // Each bone's world pose is its own body's, whatever its parent did.
    EXPECT_NEAR(b.worldCenterOfMass().y, thigh.transform().position().y, 1e-3f);
    EXPECT_LT(thigh.transform().position().y, 1.0f);
    EXPECT_LT(pelvis.transform().position().y, 1.0f);
}

} // namespace
} // namespace wm
