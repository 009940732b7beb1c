/*
 * Runs the player's movement component inside a small simulated scene and checks speed, gravity,
 * steering, taps, duel attacks, the ragdoll and locomotion modes. A test first loads a level,
 * because that creates the hero model which the position, yaw and animator helpers read. It then
 * opens the gates it needs (road ready, game stage, steering allowed) and either feeds touches to
 * the engine or calls the movement methods directly. Time passes only through frames(), so an
 * expectation describes the state after a known number of steps of 1/30 s.
 */
#include "player/PlayerMovementCtrl.h"

#include "duel/AnimatorEventMgr.h"
#include "platform/log/Log.h"
#include "player/components/PlayerSceneFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendmoor::test {
namespace {

class PlayerMovementCtrlTest : public PlayerSceneTest {
protected:
    /// The attack triggers set since the last call, cleared again.
    std::vector<std::string> firedAttacks() {
        std::vector<std::string> fired;
        // The reset runs whether or not the trigger was set, so the next call reports new attacks
        // alone. The result follows the order of this list, not the order in which the triggers
        // fired.
        for (const char* t : {"Attack 1", "Attack 2", "Attack 3", "Attack 4"}) {
            if (animator().getBool(t)) fired.emplace_back(t);
            animator().resetTrigger(t);
        }
        return fired;
    }
    // The test controller has a single Idle state, so no attack clip plays that could raise this
    // event; a test calls it by name to end an attack.
    void attackClipEnds() { model().getComponent<AnimatorEventMgr>()->callMethod("OnAttackEnded"); }
    float localX() { return model().transform().localPosition().x; }
    float localYaw() { return wm::quatToEuler(model().transform().localRotation()).y; }
};

TEST_F(PlayerMovementCtrlTest, TheSpeedClimbsOneStepPerFrameToTheCeilingIn160Frames) {
    loadLevel(1);
    movement->isRoadCreateFinish = true;
    frames(10);
    EXPECT_EQ(movement->playerSpeed, 0) << "no tap, no speed";

    movement->isSpeedUp = true;
    int reached = 0;
    // The loop stops at the first frame that reaches the ceiling. If none of the 200 does, reached
    // stays 0 and the check for 160 fails. The tolerance of 1e-4 absorbs the rounding that adds up
    // over many float additions.
    for (int frame = 1; frame <= 200 && reached == 0; ++frame) {
        frames(1);
        if (movement->playerSpeed >= movement->maxPlayerSpeed - 1e-4f) reached = frame;
    }
    EXPECT_EQ(reached, 160);
    frames(40);
    // The speed may pass the ceiling by at most one acceleration step, so the bound is the ceiling
    // plus moveAcc, not the ceiling itself.
    EXPECT_LE(movement->playerSpeed, movement->maxPlayerSpeed + GameConfigData::Instance().moveAcc);
    EXPECT_FLOAT_EQ(GameDataMgr::Instance().playerSpeed(), movement->playerSpeed);
    EXPECT_FLOAT_EQ(follower->followSpeed, movement->playerSpeed);

    movement->isSpeedUp = false;
    frames(200);
    // The component's own speed may end at or below zero, while the value shared through
    // GameDataMgr must not become negative.
    EXPECT_LE(movement->playerSpeed, 0.0f);
    EXPECT_GE(GameDataMgr::Instance().playerSpeed(), 0.0f);
}

TEST_F(PlayerMovementCtrlTest, AWrongGateTakesFiveStepsOnlyWhenTheSpeedIsAboveThem) {
    loadLevel(1);
    const float step = GameConfigData::Instance().moveAcc;
    // Pairs of speed before and after. The comparison is strict: exactly five steps stays as it
    // is, five steps plus 0.01 drops to 0.01, and 3.0 loses the full five steps.
    const std::pair<float, float> cases[] = {
        {5 * step, 5 * step}, {5 * step + 0.01f, 0.01f}, {3.0f, 3.0f - 5 * step}};
    for (const auto& [before, after] : cases) {
        movement->playerSpeed = before;
        movement->SpeedDownOnce();
        EXPECT_NEAR(movement->playerSpeed, after, 1e-5f) << "from " << before;
    }
}

TEST_F(PlayerMovementCtrlTest, GravityKeepsTheHeroOnTheGroundOnceTheRoadIsReady) {
    loadLevel(1);
    // Lifting the model by one unit gives gravity something to do; loadLevel has left
    // isRoadCreateFinish false, so the height must hold until the flag is set.
    model().transform().setPosition(model().transform().position() + wm::Vec3{0, 1, 0});
    const float raised = model().transform().position().y;
    frames(10);
    EXPECT_FLOAT_EQ(model().transform().position().y, raised) << "nothing moves before the road is ready";
    movement->isRoadCreateFinish = true;
    frames(60);
    EXPECT_TRUE(movement->isGround);
    EXPECT_NEAR(model().transform().position().y, 0.0f, 0.1f);
    // The two bounds allow a small downward speed at rest, but not one that builds up over the 60
    // frames.
    EXPECT_LE(movement->velocity.y, 0.0f);
    EXPECT_GT(movement->velocity.y, -1.0f) << "a grounded hero does not keep gaining fall speed";
}

TEST_F(PlayerMovementCtrlTest, SteeringStopsAtTheLaneEdgesOnlyWhenPushedOutward) {
    loadLevel(1);
    // 1.6 counts as the edge on either side: a push outward leaves x untouched, a push inward
    // moves it. Inward, 5 × (1/30) / 1.8 is about 0.093, so x ends near 1.507.
    model().transform().setLocalPosition({1.6f, 0, 0});
    movement->Move({5, 0}, kFrame);
    EXPECT_FLOAT_EQ(localX(), 1.6f);
    movement->Move({-5, 0}, kFrame);
    EXPECT_NEAR(localX(), 1.6f - 5 * kFrame / 1.8f, 1e-3f);

    model().transform().setLocalPosition({-1.6f, 0, 0});
    movement->Move({-5, 0}, kFrame);
    EXPECT_FLOAT_EQ(localX(), -1.6f);
    movement->Move({0.005f, 0}, kFrame); // below the dead band: even outward it is not an edge push
    EXPECT_NEAR(localX(), -1.6f + 0.005f * kFrame / 1.8f, 1e-3f);
}

TEST_F(PlayerMovementCtrlTest, ADragIsMeasuredBetweenMovingFramesAndAppliedTwice) {
    loadLevel(1);
    GameDataMgr::Instance().gameStage = GameStage::Running;
    input->canMove = true;
    wm::Input& touch = engine->input();
    touch.touchDown(0, {500, 1000});
    frames(1);
    EXPECT_TRUE(movement->isSpeedUp) << "the tap on the run speeds up";
    touch.touchMove(0, {520, 1000}); // first moving frame: start point, no step yet
    frames(1);
    EXPECT_NEAR(localX(), 0, 1e-4f);
    touch.touchMove(0, {570, 1000}); // 50 px / _MoveNum 2 = 25, clamped to 20
    frames(1);
    // A clamped step of 20 covers 20 × (1/30) / 1.8, about 0.37 units.
    const float oneStep = 20 * kFrame / 1.8f;
    EXPECT_NEAR(localX(), oneStep, 2e-3f);
    const float first = localX();
    touch.touchMove(0, {580, 1000}); // a start point again: the last step applies once more,
    frames(1);                       // along the right of a model that has begun to lean
    const float second = localX() - first;
    EXPECT_GT(second, 0.9f * oneStep);
    EXPECT_LT(second, oneStep + 1e-3f);
    frames(1); // stationary: nothing
    EXPECT_FLOAT_EQ(localX(), first + second);
    // The lean toward 20 × _Moveturn = 100 degrees over 0.5 s, then back to 0 over 0.5 s.
    frames(secondsOfFrames(0.3f));
    EXPECT_GT(localYaw(), 50.0f);
    EXPECT_LT(localYaw(), 100.5f);
    frames(secondsOfFrames(1.2f));
    const float yaw = localYaw();
    // Euler angles wrap, so a model a fraction of a degree to the other side reads as just under
    // 360; both ends count as level.
    EXPECT_TRUE(yaw < 1.0f || yaw > 359.0f) << yaw;
}

// The lean turns the model up to 20 × _Moveturn degrees; steering still moves it straight across
// the road, so a long zig-zag leaves it level with its holder instead of sliding it backwards.
TEST_F(PlayerMovementCtrlTest, SteeringWhileLeaningMovesStraightAcrossTheRoad) {
    loadLevel(1);
    // This local name hides the fixture's model() in the test body; localX() still goes through
    // the fixture and reads the same object.
    wm::SceneObject& model = *PlayerCtrl::Instance->charGO.get();
    // The direction flips every ten frames, before a lean of 0.5 s can finish, so steps are taken
    // at many different angles. Ten steps of about 0.37 would cover 3.7 units, so the legs also
    // run into the lane edges.
    for (int i = 0; i < 60; ++i) {
        movement->Move({i % 20 < 10 ? 20.0f : -20.0f, 0}, kFrame);
        frames(1);
    }
    EXPECT_NEAR(model.transform().localPosition().z, 0, 1e-3f);
    EXPECT_LE(std::abs(localX()), 1.9f);
}

TEST_F(PlayerMovementCtrlTest, SmallStepsMoveWithoutLeaning) {
    loadLevel(1);
    movement->Move({3, 0}, kFrame);
    frames(5);
    EXPECT_GT(localX(), 0);
    EXPECT_NEAR(localYaw(), 0.0f, 1e-3f);
    // Counting tweens shows that no lean was started at all, which a yaw near 0 alone would not
    // prove.
    EXPECT_EQ(engine->tweens().count(), 0);
}

TEST_F(PlayerMovementCtrlTest, InputIsIgnoredWhileStoppedAndWithTwoFingers) {
    loadLevel(1);
    GameDataMgr::Instance().gameStage = GameStage::Fighting;
    input->IsStop = true;
    engine->input().touchDown(0, {500, 1000});
    frames(1);
    EXPECT_TRUE(firedAttacks().empty());
    // The finger is lifted and a frame run so that the next touch starts with no finger down.
    engine->input().touchUp(0, {500, 1000});
    frames(1);

    // IsStop is still true from the first part. Stage and steering gate are open now, so IsStop is
    // what has to hold the tap back.
    GameDataMgr::Instance().gameStage = GameStage::Running;
    input->canMove = true;
    engine->input().touchDown(1, {500, 1000});
    frames(1);
    EXPECT_FALSE(movement->isSpeedUp);
    engine->input().touchUp(1, {500, 1000});
    frames(1);

    input->IsStop = false;
    // Both fingers go down before the frame runs, so the input never sees a single finger that it
    // could take for a tap.
    engine->input().touchDown(2, {500, 1000});
    engine->input().touchDown(3, {700, 1000});
    frames(1);
    EXPECT_FALSE(movement->isSpeedUp) << "two fingers are no tap";
}

TEST_F(PlayerMovementCtrlTest, ATapOnTheJoystickIsLeftToTheJoystick) {
    loadLevel(3);
    GameDataMgr::Instance().gameStage = GameStage::Preparing;
    input->canMove = true;
    joy->canMove = false;
    // Capturing starts before the first touch, so the count covers each tap in this test.
    wm::LogCapture log;
    wm::Input& touch = engine->input();
    touch.touchDown(0, {500, 100}); // inside the joystick's bottom quarter
    frames(1);
    EXPECT_FALSE(movement->isSpeedUp) << "the touch input leaves it, and the joystick's gate is shut";
    touch.touchUp(0, {500, 100});
    frames(1);

    joy->canMove = true;
    touch.touchDown(1, {500, 100});
    frames(1);
    EXPECT_TRUE(movement->isSpeedUp);
    EXPECT_EQ(log.count("JoyMove"), 1);
    // Cleared by hand, so that the flag seen after the next touch can come from that touch alone.
    movement->isSpeedUp = false;
    touch.touchUp(1, {500, 100});
    frames(1);

    EXPECT_TRUE(joy->Visable());
    joy->BlockJoyStick(false); // a blocked joystick is no interface element: the touch input takes it
    touch.touchDown(2, {500, 100});
    frames(1);
    EXPECT_TRUE(movement->isSpeedUp);
    // The count staying at 1 shows that the touch input, not the joystick, handled this last tap.
    EXPECT_EQ(log.count("JoyMove"), 1);
}

TEST_F(PlayerMovementCtrlTest, SteeringIsAllowedAtOnceOnlyOnTheFirstTwoLevels) {
    // The levels load one after another in the same scene, so level 3 also proves that Init takes
    // back the permission level 2 left behind.
    for (const auto& [lv, allowed] : {std::pair{1, true}, {2, true}, {3, false}, {7, false}}) {
        loadLevel(lv);
        EXPECT_EQ(input->canMove, allowed) << "level " << lv;
        EXPECT_FALSE(input->isMove);
    }
}

TEST_F(PlayerMovementCtrlTest, DuelTapsCycleTheFourAttacksAndDropTapsDuringOne) {
    loadLevel(1);
    GameDataMgr::Instance().gameStage = GameStage::Fighting;
    const std::vector<std::string> expected = {"Attack 1", "Attack 2", "Attack 3", "Attack 4", "Attack 1"};
    for (const std::string& attack : expected) {
        input->canMove = false; // the duel does not need the steering gate
        engine->input().touchDown(0, {500, 1000});
        frames(1);
        EXPECT_EQ(firedAttacks(), std::vector<std::string>{attack});
        // No clip end has been reported yet, so this call must neither set a trigger nor advance
        // the cycle.
        movement->Attack(); // still running: dropped
        EXPECT_TRUE(firedAttacks().empty());
        engine->input().touchUp(0, {500, 1000});
        frames(1);
        attackClipEnds();
    }
    // The counter holds the number of the next attack: five accepted attacks run 1, 2, 3, 4, 1 and
    // leave 2. The dropped calls do not count.
    EXPECT_EQ(movement->attackCount(), 2);
}

TEST_F(PlayerMovementCtrlTest, BeingHitLetsTheNextAttackStart) {
    loadLevel(1);
    GameDataMgr::Instance().gameStage = GameStage::Fighting;
    movement->Attack();
    // Called for its side effect: it clears "Attack 1", so the last check sees the second attack
    // alone.
    firedAttacks();
    player->PlayerBeHit();
    movement->Attack();
    EXPECT_EQ(firedAttacks(), std::vector<std::string>{"Attack 2"});
}

TEST_F(PlayerMovementCtrlTest, TheRagdollTakesOverAtDeathAndHandsBackAtRevival) {
    loadLevel(1);
    // An ASSERT, because the loops below index both entries; the two parts are the pelvis and the
    // spine of the test model.
    ASSERT_EQ(movement->ragdollRigidbodies.size(), 2u);
    // A pending trigger is planted here so that the test can see the ragdoll clear it.
    animator().setTrigger("Hit");
    movement->EnableRagdoll();
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(movement->ragdollRigidbodies[i]->isKinematic());
        EXPECT_FALSE(movement->ragdollColliders[i]->isTrigger());
    }
    EXPECT_FALSE(movement->characterCtrl->enabled());
    EXPECT_TRUE(animator().enabled()) << "the animator lets go at the end of the frame";
    frames(1);
    EXPECT_FALSE(animator().enabled());
    EXPECT_FALSE(animator().getBool("Hit"));

    movement->DisableRagdoll();
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(movement->ragdollRigidbodies[i]->isKinematic());
        EXPECT_TRUE(movement->ragdollColliders[i]->isTrigger());
    }
    EXPECT_TRUE(movement->characterCtrl->enabled());
    EXPECT_TRUE(animator().enabled());
}

TEST_F(PlayerMovementCtrlTest, ARevivalInTheFrameOfTheDeathKeepsTheAnimator) {
    loadLevel(1);
    movement->EnableRagdoll();
    // The animator is switched off at the end of the frame, so a revival within that frame has to
    // cancel the pending switch; otherwise the hero would come back without animation.
    movement->DisableRagdoll();
    frames(1);
    EXPECT_TRUE(animator().enabled());
}

struct ModeCase {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*apply)(PlayerMovementCtrl&);
    PlayerMoveType type;
    int moveState;
};

TEST_F(PlayerMovementCtrlTest, LocomotionModesReachTheRunStateAndTheAnimator) {
    loadLevel(1);
    // Run stands last on purpose: its MoveState 0 is also the parameter's default, so it proves
    // something only after Fly has left a 2 there.
    const ModeCase cases[] = {
        {"HardRun", [](PlayerMovementCtrl& m) { m.HardRun(); }, PlayerMoveType::HardRun, 1},
        {"Fly", [](PlayerMovementCtrl& m) { m.Fly(); }, PlayerMoveType::Fly, 2},
        {"Run", [](PlayerMovementCtrl& m) { m.Run(); }, PlayerMoveType::Run, 0},
    };
    for (const ModeCase& c : cases) {
        c.apply(*movement);
        EXPECT_EQ(GameDataMgr::Instance().playerMoveType, c.type) << c.name;
        EXPECT_EQ(animator().getInteger("MoveState"), c.moveState) << c.name;
    }
}

} // namespace
} // namespace wendmoor::test
