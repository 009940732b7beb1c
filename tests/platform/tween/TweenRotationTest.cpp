/*
 * Steps rotation tweens through time and compares the object's pose with one built from Euler
 * angles in degrees. A fixture frame is 0.125 s, so eight make a second. Fast tweens must take the
 * short way round, full-turn tweens must follow the numbers as given, and incremental loops must
 * go on adding the same turn.
 */
#include "TweenFixture.h"
#include "platform/tween/TweenService.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

using testing_tween::expectSameRotation;
using testing_tween::TweenTest;

struct RotationCase {
    const char* name;
    Vec3 from, to;
    RotateMode mode;
    Vec3 halfway; // Euler angles at half time (linear ease)
};

TEST_F(TweenTest, RotationModesChooseTheirPath) {
    // Fast picks the shorter arc: 0 to 270 is 90 degrees backwards, so halfway is -45, and -90 to
    // 180 runs down to -180, the same pose, through -135. At exactly 180 both arcs are equal and
    // the sign of the angle decides. FullTurn interpolates the numbers, so 350 to 10 passes 180.
    const RotationCase cases[] = {
        {"fast across zero", {0, 350, 0}, {0, 10, 0}, RotateMode::Fast, {0, 0, 0}},
        {"fast short turn", {0, 0, 0}, {0, -40, 0}, RotateMode::Fast, {0, -20, 0}},
        {"fast goes back rather than three quarters on",
         {0, 0, 0},
         {0, 270, 0},
         RotateMode::Fast,
         {0, -45, 0}},
        {"fast from straight up", {-90, 0, 0}, {180, 0, 0}, RotateMode::Fast, {-135, 0, 0}},
        {"fast half turn follows the angles", {0, 0, 0}, {0, 0, 180}, RotateMode::Fast, {0, 0, 90}},
        {"fast half turn the other way", {0, 0, 0}, {0, 0, -180}, RotateMode::Fast, {0, 0, -90}},
        {"full turn across zero goes the long way",
         {0, 350, 0},
         {0, 10, 0},
         RotateMode::FullTurn,
         {0, 180, 0}},
        {"full turn spins twice", {0, 0, 0}, {0, 720, 0}, RotateMode::FullTurn, {0, 360, 0}},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform& t = makeObject();
        t.setLocalEulerAngles(c.from);
        tweens.localRotateTo(t, c.to, 1, c.mode).setEase(Ease::Linear);
        frames(4);
        expectSameRotation(t.localRotation(), eulerToQuat(c.halfway));
        frames(4);
        expectSameRotation(t.localRotation(), eulerToQuat(c.to));
    }
}

TEST_F(TweenTest, FastRotationEndsOnTheTargetBitForBit) {
    Transform& door = makeObject("Door");
    tweens.localRotateTo(door, {0, 40, 0}, 2);
    frames(16);
    EXPECT_EQ(door.localRotation(), glm::normalize(eulerToQuat({0, 40, 0})));
}

TEST_F(TweenTest, FullTurnQuarterOfTwoSpinsFacesBackward) {
    Transform& t = makeObject();
    // 720 degrees ends on the pose it began with, so the shortest arc would not move at all;
    // following the angles gives 720 / 4 = 180.
    tweens.localRotateTo(t, {0, 720, 0}, 1, RotateMode::FullTurn).setEase(Ease::Linear);
    frames(2); // a quarter: 180°
    testing_tween::expectVec3Near(t.forward(), {0, 0, -1});
}

TEST_F(TweenTest, WorldRotationUnderATurnedParent) {
    Transform& parent = makeObject("Parent");
    parent.setLocalEulerAngles({0, 90, 0});
    SceneObject& child = engine.createObject("Child", &parent.object());
    tweens.rotateTo(child.transform(), {0, 0, 0}, 1).setEase(Ease::Linear);
    frames(8);
    expectSameRotation(child.transform().rotation(), identityQuat());
    // The parent already turns 90 about y, so facing zero in the world takes -90 locally.
    expectSameRotation(child.transform().localRotation(), eulerToQuat({0, -90, 0}));
}

TEST_F(TweenTest, IncrementalRotationKeepsSpinningTheSameWay) {
    // A decoration spinning about z: half a turn every 9 s, forever.
    Transform& t = makeObject("Spinner");
    tweens.rotateTo(t, {0, 0, 180}, 9).setEase(Ease::Linear).setLoops(-1, LoopType::Incremental);
    // Times count from the start of the run. Each 9 s loop adds 180, so 22.5 s is 2.5 loops, or
    // 450. Both ways round a half turn are equally long, so a loop that chose its direction afresh
    // could swing back.
    const std::pair<double, float> checkpoints[] = {{4.5, 90}, {9, 180}, {13.5, 270}, {18, 360}, {22.5, 450}};
    for (const auto& [at, roll] : checkpoints) {
        runUntil(at);
        SCOPED_TRACE(at);
        expectSameRotation(t.rotation(), eulerToQuat({0, 0, roll}));
    }
}

TEST_F(TweenTest, IncrementalYawGivesASteadySpin) {
    Transform& wheel = makeObject("Roulette");
    int updates = 0;
    tweens.localRotateTo(wheel, {0, 90, 0}, 2)
        .setEase(Ease::Linear)
        .setLoops(-1, LoopType::Incremental)
        .onUpdate([&] { ++updates; });
    runUntil(5); // two and a half loops: 225°
    expectSameRotation(wheel.localRotation(), eulerToQuat({0, 225, 0}));
    EXPECT_EQ(updates, 40);
    runUntil(2000); // a thousand loops on, still on the beat
    // 2000 s is 1000 loops of 90 degrees, or 250 whole turns. The wider tolerance leaves room for
    // rounding at such large angles.
    expectSameRotation(wheel.localRotation(), eulerToQuat({0, 90000, 0}), 1e-3f);
}

TEST_F(TweenTest, IncrementalFullTurnAddsTheChangeEachLoop) {
    Transform& t = makeObject();
    tweens.localRotateTo(t, {0, 0, 30}, 1, RotateMode::FullTurn)
        .setEase(Ease::Linear)
        .setLoops(3, LoopType::Incremental);
    runUntil(3);
    expectSameRotation(t.localRotation(), eulerToQuat({0, 0, 90}));
}

} // namespace
} // namespace wm
