/*
 * Drives a follower along a bent path and checks where its holder stands and which way it faces.
 * Time comes from engine frames of fixed length, so the expected distance is speed times frames /
 * 30. Calls such as setDistance, restart and move are checked without a frame in between, so they
 * must place the holder at once.
 */
#include "platform/spline/SplineFollower.h"

#include "platform/scene/Engine.h"
#include "platform/spline/SplineComputer.h"
#include "support/VecAsserts.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

constexpr float kFrame = 1.0f / 30.0f;

using test::expectNear;

/// A road with a bend and a holder carried along it.
class FollowerTest : public testing::Test {
protected:
    // The follower is added before it has a path; the tests set its speed and mode afterwards and
    // then run frames.
    FollowerTest() {
        path = &engine.createObject("Road").addComponent<SplineComputer>();
        path->setPoints({{0, 0, 0}, {0, 0, 20}, {10, 0, 35}, {30, 2, 40}, {60, 2, 40}});
        holder = &engine.createObject("Holder");
        follower = &holder->addComponent<SplineFollower>();
        follower->spline = Ref<SplineComputer>(path);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(kFrame);
    }
    /// The holder stands where the path is at `distance` and faces along it.
    void expectOnPathAt(float distance, bool facingForward = true) {
        const SplineSample s = path->evaluateAtDistance(distance);
        EXPECT_NEAR(follower->distance(), distance, 1e-3f);
        expectNear(holder->transform().position(), s.position, 1e-3f, "position");
        // Only the facing turns round on a backward run; position and up are the same in both
        // directions.
        expectNear(holder->transform().forward(), facingForward ? s.forward : -s.forward, 1e-3f, "facing");
        expectNear(holder->transform().up(), s.up, 1e-3f, "up");
    }

    Engine engine;
    SplineComputer* path = nullptr;
    SceneObject* holder = nullptr;
    SplineFollower* follower = nullptr;
};

TEST_F(FollowerTest, MovesSpeedTimesTimeAlongTheCurve) {
    follower->followSpeed = 6;
    frames(1);
    // One frame at speed 6 covers 6 / 30 = 0.2.
    expectOnPathAt(6 * kFrame);
    frames(89); // 3 s in all, through the bend
    // 1 + 89 frames make 3 s, and 3 * 6 = 18.
    expectOnPathAt(18);
    follower->followSpeed = 12;
    frames(30);
    // A change of speed counts from the next frame on: 18 plus 1 s at 12 gives 30.
    expectOnPathAt(30);
}

TEST_F(FollowerTest, FollowSwitchOffHoldsItsPlace) {
    follower->followSpeed = 6;
    frames(30);
    follower->follow = false;
    const Vec3 held = holder->transform().position();
    frames(30);
    // The tolerance is 0, so even a tiny drift while switched off fails.
    expectNear(holder->transform().position(), held, 0, "held");
    EXPECT_NEAR(follower->distance(), 6, 1e-3f);
    follower->follow = true;
    frames(15);
    // The second spent switched off is not caught up: 6 plus half a second at 6 gives 9.
    expectOnPathAt(9);
}

TEST_F(FollowerTest, BackwardRunsTowardTheStartFacingBack) {
    follower->setDistance(30);
    follower->direction = SplineFollower::Direction::Backward;
    follower->followSpeed = 5;
    frames(30);
    expectOnPathAt(25, false);
    // Ten seconds at 5 would cover 50 where only 25 are left, so the run has to stop at 0.
    frames(300);
    expectOnPathAt(0, false);
}

TEST_F(FollowerTest, RestartPlacesAtOnceAndRunsOnFromThere) {
    follower->followSpeed = 6;
    frames(60);
    follower->follow = false;
    // Following is off here, so the new place can come only from restart itself.
    follower->restart(0.01f);
    EXPECT_FLOAT_EQ(follower->percent(), 0.01f);
    expectOnPathAt(0.01f * path->length());
    follower->follow = true;
    frames(30);
    expectOnPathAt(0.01f * path->length() + 6);
}

TEST_F(FollowerTest, StopsAtTheEndAndSaysSoOnce) {
    int ends = 0;
    follower->onEndReached = [&] { ++ends; };
    follower->followSpeed = 50;
    // Four seconds at 50 cover 200, while the straight lines between the path's points add up to
    // about 89. Many frames therefore run after the end is reached, and none of them may report it
    // again.
    frames(120);
    EXPECT_FLOAT_EQ(follower->percent(), 1);
    expectOnPathAt(path->length());
    EXPECT_EQ(ends, 1);
}

TEST_F(FollowerTest, WrapModesAtTheEnd) {
    const float length = path->length();
    follower->follow = false;
    follower->setDistance(length - 1);
    follower->wrap = SplineFollower::Wrap::Loop;
    // From length - 1 a move of 3 overshoots the end by 2: Loop carries that on from the start to
    // distance 2, while PingPong below reflects it to length - 2 and flips the direction.
    follower->move(3);
    EXPECT_NEAR(follower->distance(), 2, 1e-3f);

    follower->setDistance(length - 1);
    follower->wrap = SplineFollower::Wrap::PingPong;
    follower->move(3);
    EXPECT_NEAR(follower->distance(), length - 2, 1e-3f);
    EXPECT_EQ(follower->direction, SplineFollower::Direction::Backward);
}

TEST_F(FollowerTest, OffsetsShiftSidewaysAndUpInThePathFrame) {
    follower->motionOffset = {1.3f, 0.5f};
    // Half a turn about the up axis reverses the facing but must not swing the offset to the other
    // side.
    follower->rotationOffset = {0, 180, 0};
    follower->setDistance(25);
    const SplineSample s = path->evaluateAtDistance(25);
    expectNear(holder->transform().position(), s.position + s.right * 1.3f + s.up * 0.5f, 1e-3f, "offset");
    expectNear(holder->transform().forward(), -s.forward, 1e-3f, "turned round");
}

TEST_F(FollowerTest, StartPercentPlacesBeforeTheFirstFrame) {
    SceneObject& other = engine.createObject("Barrel");
    // The follower is added while its object is inactive, so its path and start percent are set
    // before it wakes.
    other.setActive(false);
    auto& f = other.addComponent<SplineFollower>();
    f.spline = Ref<SplineComputer>(path);
    f.startPercent = 0.5f;
    // With following off, the frame below cannot move the barrel away from its start.
    f.follow = false;
    other.setActive(true);
    frames(1);
    expectNear(other.transform().position(), path->evaluate(0.5f).position, 1e-3f, "start percent");
}

TEST_F(FollowerTest, WithoutAPathNothingMoves) {
    follower->spline = {};
    holder->transform().setPosition({1, 2, 3});
    frames(10);
    expectNear(holder->transform().position(), {1, 2, 3}, 0, "no path");
    EXPECT_EQ(follower->distance(), 0);
}

TEST_F(FollowerTest, ZeroTimeScaleStopsTheRun) {
    follower->followSpeed = 6;
    frames(30);
    // The frames still run, but scaled time stands still, so the distance stays at 6.
    engine.clock().timeScale = 0;
    frames(30);
    EXPECT_NEAR(follower->distance(), 6, 1e-3f);
}

} // namespace
} // namespace wm
