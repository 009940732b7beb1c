/*
 * Pins down the angle and vector conventions that the rest of the game relies on: which way each
 * Euler angle turns, the order in which the three combine, how angle differences wrap, and how
 * slerp treats length. Results are compared within small tolerances.
 */
#include "platform/math/Math.h"

#include "support/VecAsserts.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

using test::expectNear;

TEST(Math, EulerConventionsTurnForwardAsTheWorldExpects) {
    struct Case {
        Vec3 euler;
        Vec3 forwardBecomes;
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}},   // yaw right
        {{90, 0, 0}, {0, -1, 0}},  // pitch down
        {{-90, 0, 0}, {0, 1, 0}},  // pitch up
        {{0, 180, 0}, {0, 0, -1}}, // backward
        {{0, 0, 90}, {0, 0, 1}},   // roll keeps forward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        expectNear(eulerToQuat(c.euler) * kForward, c.forwardBecomes);
    }
}

TEST(Math, RollAppliesBeforePitchAndYaw) {
    // z first: a roll of 90 turns right into up; the yaw of 90 then keeps up as up.
    expectNear(eulerToQuat({0, 90, 90}) * kRight, {0, 1, 0});
}

TEST(Math, EulerRoundTrip) {
    const Vec3 samples[] = {{10, 20, 30}, {0, 270, 0}, {45, 135, 300}, {350, 5, 0}};
    for (const Vec3& e : samples) {
        const Quat q = eulerToQuat(e);
        const Quat back = eulerToQuat(quatToEuler(q));
        // Compares rotations instead of angles, since different Euler triples can mean the same
        // turn. The absolute value is needed because q and -q are one rotation.
        EXPECT_NEAR(std::fabs(glm::dot(q, back)), 1.0f, 1e-5f);
    }
}

// The short way round, with its sign: 350 to 10 is +20, not -340. Exactly half a turn stays +180.
TEST(Math, DeltaAngleWraps) {
    EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(deltaAngle(0, 180), 180);
}

TEST(Math, VectorSlerpKeepsArcAndBlendsLength) {
    // Lengths 1 and 2 blend to 1.5 while the direction turns halfway, hence equal x and z.
    const Vec3 mid = slerp({1, 0, 0}, {0, 0, 2}, 0.5f);
    EXPECT_NEAR(glm::length(mid), 1.5f, 1e-4f);
    EXPECT_NEAR(mid.x, mid.z, 1e-4f);
    expectNear(slerp({0, 1, 0}, {0, 3, 0}, 0.5f), {0, 2, 0});
}

} // namespace
} // namespace wm
