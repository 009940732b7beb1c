/*
 * Plays movement rules frame by frame with hand-written input: speed ramp, falling, drag steering,
 * sideways moves and the attack chain. State travels through arguments and return values, so a
 * test has to pass the returned speed, DragState or AttackChain into the next call to move time
 * forward. Steering runs through two rules: dragStep turns touch positions into a velocity, then
 * sideMove clamps it, applies the lane edges and works out the lean.
 */
#include "player/MovementRules.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace wendmoor {
namespace {

// Tuning defaults of a new configuration asset.
constexpr float kMaxSpeed = 8.0f;
// Added or removed per ramp frame, so standing to full speed takes 8 / 0.05 = 160 frames.
constexpr float kMoveAcc = 0.05f;
// Divides the drag distance: a step of 50 px gives a velocity of 50 / 2 = 25.
constexpr float kMoveNum = 2.0f;
// Yaw per unit of clamped sideways velocity, so the limit of 20 leans by 100.
constexpr float kMoveturn = 5.0f;
constexpr float kGravity = -9.8f;

/// The run state's speed: values below 0 are ignored.
struct PublishedSpeed {
    float value = 0;
    // A rejected value leaves the previous one in place instead of storing 0, so the speed can
    // rest slightly above 0 after slowing down.
    void set(float v) {
        if (v >= 0.0f) value = v;
    }
};

TEST(SpeedRamp, ReachesTheCeilingAfter160FramesAndStops) {
    float speed = 0;
    int frames = 0;
    // The step is computed twice from the same speed, once to see whether it changes and once to
    // take the new value, so one pass is still one frame.
    while (speedRampStep(speed, true, kMaxSpeed, kMoveAcc).changed) {
        speed = speedRampStep(speed, true, kMaxSpeed, kMoveAcc).playerSpeed;
        ++frames;
        // Fails the test instead of looping for ever if the ramp never reports that it has
        // stopped.
        ASSERT_LT(frames, 1000);
    }
    EXPECT_EQ(frames, 160);
    EXPECT_GE(speed, kMaxSpeed);
    EXPECT_LT(speed, kMaxSpeed + kMoveAcc) << "at most one step above the ceiling";
    // At the ceiling the speed comes back exactly as it went in; a small overshoot is kept and not
    // pulled back to 8.
    const SpeedStep held = speedRampStep(speed, true, kMaxSpeed, kMoveAcc);
    EXPECT_FALSE(held.changed);
    EXPECT_EQ(held.playerSpeed, speed);
}

TEST(SpeedRamp, WithoutATapTheSpeedStaysZero) {
    const SpeedStep s = speedRampStep(0.0f, false, kMaxSpeed, kMoveAcc);
    EXPECT_FALSE(s.changed);
    EXPECT_EQ(s.playerSpeed, 0.0f);
}

TEST(SpeedRamp, SlowingDownNeverPublishesANegativeSpeed) {
    float speed = kMaxSpeed;
    PublishedSpeed published{speed};
    int frames = 0;
    // Subtracting 0.05 repeatedly accumulates rounding, so the last step may land just below 0.
    // The ramp may return that value, but the published speed must not show it.
    for (SpeedStep s = speedRampStep(speed, false, kMaxSpeed, kMoveAcc); s.changed;
         s = speedRampStep(speed, false, kMaxSpeed, kMoveAcc)) {
        speed = s.playerSpeed;
        published.set(speed);
        ASSERT_GE(published.value, 0.0f);
        ASSERT_LT(++frames, 1000);
    }
    EXPECT_LE(speed, 0.0f) << "the ramp stops once the speed is 0 or below";
    EXPECT_LT(published.value, kMoveAcc) << "the published speed keeps its last non-negative value";
}

TEST(SpeedDownOnce, TakesFiveStepsOnlyAboveFiveSteps) {
    // Built by repeated addition, which can round differently from 5 * kMoveAcc. Both forms must
    // count as not above five steps and stay unchanged, while a sixth frame reaches about 0.3 and
    // drops to about 0.05.
    float fiveFrames = 0;
    for (int i = 0; i < 5; ++i)
        fiveFrames = speedRampStep(fiveFrames, true, kMaxSpeed, kMoveAcc).playerSpeed;
    const float sixFrames = speedRampStep(fiveFrames, true, kMaxSpeed, kMoveAcc).playerSpeed;
    const struct {
        const char* what;
        float speed;
        float expected;
    } cases[] = {
        {"exactly 5 × moveAcc", 5 * kMoveAcc, 5 * kMoveAcc},
        {"five ramp frames", fiveFrames, fiveFrames},
        {"six ramp frames", sixFrames, sixFrames - 5 * kMoveAcc},
        {"full speed", kMaxSpeed, 7.75f},
        {"standing", 0.0f, 0.0f},
        {"slow", 0.1f, 0.1f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FLOAT_EQ(speedDownOnce(c.speed, kMoveAcc), c.expected);
    }
}

// On the ground a downward velocity is replaced by 0 before gravity is added, so -3 becomes -9.8 /
// 30, about -0.327, and not -3.327. The move uses the velocity after gravity, multiplied by dt.
TEST(Gravity, GroundedStopsFallingThenGravityApplies) {
    const float dt = 1.0f / 30.0f;
    const FallStep landed = fallStep(-3.0f, true, kGravity * dt, dt);
    EXPECT_FLOAT_EQ(landed.velocityY, kGravity * dt);
    EXPECT_FLOAT_EQ(landed.moveY, kGravity * dt * dt);
    const FallStep falling = fallStep(-3.0f, false, kGravity * dt, dt);
    EXPECT_FLOAT_EQ(falling.velocityY, -3.0f + kGravity * dt);
    const FallStep jump = fallStep(5.0f, true, kGravity * dt, dt);
    EXPECT_FLOAT_EQ(jump.velocityY, 5.0f + kGravity * dt) << "an upward launch is kept on the ground";
    // fallStep adds the gravity argument as it is given, so the caller decides on the scaling: the
    // calls above pass gravity × dt, this one the full value.
    const FallStep enemy = fallStep(0.0f, false, kGravity, 0.02f);
    EXPECT_FLOAT_EQ(enemy.velocityY, kGravity) << "the enemy gains a full gravity per step";
    EXPECT_FLOAT_EQ(enemy.moveY, kGravity * 0.02f);
}

// The distance from (3, 4, 0) to the origin is 5, and 5 / (0.5 × 10) = 1.
TEST(AnimationSpeed, DistancePerFrameTimeOverTen) {
    EXPECT_FLOAT_EQ(animationMoveSpeed({3, 4, 0}, {0, 0, 0}, 0.5f), 1.0f);
    EXPECT_EQ(animationMoveSpeed({3, 4, 0}, {0, 0, 0}, 0.0f), 0.0f) << "no time passed: no speed, no NaN";
}

// One frame of touch input with the expected answer; vx is compared only when move is true.
struct DragFrame {
    int touches;
    wm::TouchPhase phase;
    float x;
    bool move;
    float vx;
};

TEST(DragSteering, StepsAreMeasuredBetweenPairsOfMovingFrames) {
    using P = wm::TouchPhase;
    // Moving frames alternate between setting a start and measuring from it: 100 to 150 gives 50 /
    // 2 = 25, 170 is a new start that repeats the 25, and 180 gives 10 / 2 = 5. The two-finger
    // frame at 400 leaves the start at 300, so 320 gives 20 / 2 = 10.
    const DragFrame frames[] = {
        {1, P::Began, 100, false, 0}, {1, P::Moved, 100, true, 0}, // start point, no step yet
        {1, P::Moved, 150, true, 25},                              // step of 50 px
        {1, P::Moved, 170, true, 25},                              // new start, same step again
        {1, P::Moved, 180, true, 5},  {1, P::Stationary, 180, false, 0}, {1, P::Ended, 180, false, 0},
        {1, P::Began, 300, false, 0}, {1, P::Moved, 300, true, 0}, // a new drag starts standing
        {2, P::Moved, 400, false, 0},                              // two fingers steer nothing
        {1, P::Moved, 320, true, 10},
    };
    DragState state;
    int index = 0;
    for (const DragFrame& f : frames) {
        SCOPED_TRACE(testing::Message() << "frame " << index++);
        const DragStep step = dragStep(state, f.touches, f.phase, {f.x, 50.0f}, kMoveNum);
        EXPECT_EQ(step.move, f.move);
        if (f.move) {
            EXPECT_FLOAT_EQ(step.v.x, f.vx);
        }
        // Kept for frames that steer nothing too, because Began does its reset through the
        // returned state.
        state = step.state;
    }
}

TEST(DragSteering, BeganForgetsTheStartPointAndTheLastStepAndAZeroDivisorSteersNothing) {
    DragState state = dragStep({}, 1, wm::TouchPhase::Moved, {100, 0}, kMoveNum).state;
    state = dragStep(state, 1, wm::TouchPhase::Moved, {60, 0}, kMoveNum).state;
    ASSERT_FLOAT_EQ(state.dir.x, -40.0f) << "a leftward step";
    state = dragStep(state, 1, wm::TouchPhase::Began, {500, 0}, kMoveNum).state;
    EXPECT_FALSE(state.isMove);
    EXPECT_EQ(state.dir.x, 0.0f) << "the new drag does not carry the old one's step";
    // The returned state is dropped here and in the next check, so both start from the state right
    // after Began.
    ASSERT_TRUE(dragStep(state, 1, wm::TouchPhase::Moved, {500, 0}, kMoveNum).move);
    EXPECT_EQ(dragStep(state, 1, wm::TouchPhase::Moved, {500, 0}, kMoveNum).v.x, 0.0f)
        << "its first moving frame moves nothing the old way";
    state = dragStep(state, 1, wm::TouchPhase::Moved, {120, 0}, kMoveNum).state;
    EXPECT_EQ(state.startPosi.x, 120.0f) << "the next moving frame records a start point";
    // The step 180 − 120 = 60 is still recorded; the zero divisor only stops it from becoming a
    // move.
    const DragStep broken = dragStep(state, 1, wm::TouchPhase::Moved, {180, 0}, 0.0f);
    EXPECT_FALSE(broken.move);
    EXPECT_FLOAT_EQ(broken.state.dir.x, 60.0f);
}

// An edge blocks only pushes further outwards, and a blocked push still reports its velocity.
// Leaning starts somewhere above 3: 3 gives none, -3.5 gives -3.5 × 5 = -17.5.
TEST(SideMove, LaneEdgesClampAndLean) {
    const wm::Vec3 right{1, 0, 0};
    const struct {
        const char* what;
        float vx;
        float localX;
        bool moved;
        float clamped;
        bool lean;
        float yaw;
    } cases[] = {
        {"right at 1.6 is ignored", 1.0f, 1.6f, false, 1.0f, false, 0},
        {"left at 1.6 moves", -1.0f, 1.6f, true, -1.0f, false, 0},
        {"left at -1.6 is ignored", -1.0f, -1.6f, false, -1.0f, false, 0},
        {"right at -1.6 moves", 1.0f, -1.6f, true, 1.0f, false, 0},
        {"a tiny push passes the edge", 0.005f, 1.6f, true, 0.005f, false, 0},
        {"25 is clamped to 20 and leans", 25.0f, 0.0f, true, 20.0f, true, 100.0f},
        {"-25 is clamped to -20", -25.0f, 0.0f, true, -20.0f, true, -100.0f},
        {"3 moves without leaning", 3.0f, 0.0f, true, 3.0f, false, 0},
        {"-3.5 leans left", -3.5f, 0.0f, true, -3.5f, true, -17.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SideMove m = sideMove(c.vx, c.localX, right, 0.1f, kMoveturn);
        EXPECT_EQ(m.moved, c.moved);
        EXPECT_FLOAT_EQ(m.vx, c.clamped);
        EXPECT_EQ(m.lean, c.lean);
        const float yaw = c.lean ? c.yaw : 0.0f;
        EXPECT_FLOAT_EQ(m.leanYaw, yaw);
        // Travel uses the clamped velocity, so 25 moves 20 × 0.1 / 1.8, about 1.11, and a blocked
        // push moves 0.
        const float distance = c.moved ? c.clamped * 0.1f / 1.8f : 0.0f;
        EXPECT_FLOAT_EQ(m.motion.x, distance);
    }
}

TEST(SideMove, FiftyPixelDragLeansTwentyTimesTheTurn) {
    DragState state = dragStep({}, 1, wm::TouchPhase::Moved, {100, 0}, kMoveNum).state;
    const DragStep step = dragStep(state, 1, wm::TouchPhase::Moved, {150, 0}, kMoveNum);
    ASSERT_TRUE(step.move);
    EXPECT_FLOAT_EQ(step.v.x, 25.0f);
    const wm::Vec3 turned{0, 0, -1}; // the model's right after a quarter turn
    const SideMove m = sideMove(step.v.x, 0.0f, turned, 0.1f, kMoveturn);
    // The clamp from 25 to 20 comes before the lean, so the yaw is 100 and not 125.
    EXPECT_FLOAT_EQ(m.leanYaw, 20.0f * kMoveturn);
    EXPECT_FLOAT_EQ(m.motion.z, -20.0f * 0.1f / 1.8f) << "the move follows the model's right";
}

TEST(AttackChain, CyclesOneToFourAndDropsTapsWhileAttacking) {
    AttackChain chain;
    std::vector<int> played;
    for (int tap = 0; tap < 6; ++tap) {
        AttackStart s = startAttack(chain);
        played.push_back(s.attack);
        // Uses the chain returned by the accepted tap, in which the attack is still running. The
        // count must stay put, or the next accepted tap would skip an attack.
        const AttackStart dropped = startAttack(s.chain);
        EXPECT_EQ(dropped.attack, 0) << "a tap during an attack does nothing";
        EXPECT_EQ(dropped.chain.attackCount, s.chain.attackCount);
        chain = s.chain;
        // startAttack does not end an attack by itself; until the caller sets this flag, further
        // taps are dropped.
        chain.isAttackFinish = true; // the clip ended
    }
    EXPECT_EQ(played, (std::vector<int>{1, 2, 3, 4, 1, 2}));
}

} // namespace
} // namespace wendmoor
