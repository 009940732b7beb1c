/*
 * Checks the path from gameplay requests to the animator and back from animation events to
 * gameplay. Calls on AnimatorMgr must leave the right parameters in the animator, and events sent
 * to AnimatorEventMgr, by name or from a playing clip, must cause damage, sounds, particles and
 * the end of an attack. Most tests load a level first, which supplies the player, model and
 * animator they work on; the last one builds its own objects and reads the log.
 */
#include "audio/AudioMgr.h"
#include "duel/AnimatorEventMgr.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/log/Log.h"
#include "player/AnimatorMgr.h"
#include "player/AttackParticleMgr.h"
#include "player/GroundCheck.h"
#include "player/components/PlayerSceneFixture.h"
#include "support/Recorder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace wendmoor::test {
namespace {

class AnimationTest : public PlayerSceneTest {
protected:
    /// Outlives the engine, whose teardown still reports to recorders.
    wm::test::CallLog calls;
};

/// What one operation leaves in the controller: an int, a float, a bool or a set trigger.
struct ParameterCase {
    // Serves only as the trace label that tells which row failed.
    const char* operation;
    std::function<void(AnimatorMgr&)> call;
    const char* parameter;
    // The type held here also picks the getter used for the check, so a row must write 0, 0.35f or
    // true to match the kind of its parameter.
    std::variant<int, float, bool> value; // a trigger is a bool that reads true once set
};

TEST_F(AnimationTest, EachAnimationRequestSetsItsParameter) {
    loadLevel(1);
    AnimatorMgr& mgr = *player->curAnimatorMgr;
    wm::Animator& a = animator();
    // Both states start at 7, a value no row expects, so the zeros after StartRunning must have
    // been written by the call.
    a.setInteger("GameState", 7);
    a.setInteger("MoveState", 7);
    // The rows share one animator and run in order, so each starts from what the earlier ones
    // left. Reborn proves something because Dead has just set the flag, and the first Fall row
    // jumps beforehand so that MoveState has to return from 3 to 0. Take care when reordering
    // rows.
    const std::vector<ParameterCase> cases = {
        {"StartRunning", [](AnimatorMgr& m) { m.StartRunning(); }, "GameState", 0},
        {"StartRunning", [](AnimatorMgr& m) { m.StartRunning(); }, "MoveState", 0},
        {"BeginCombat", [](AnimatorMgr& m) { m.BeginCombat(); }, "GameState", 1},
        {"HardRun", [](AnimatorMgr& m) { m.HardRun(); }, "MoveState", 1},
        {"Fly", [](AnimatorMgr& m) { m.Fly(); }, "MoveState", 2},
        {"Jump", [](AnimatorMgr& m) { m.Jump(); }, "MoveState", 3},
        {"Run", [](AnimatorMgr& m) { m.Run(); }, "MoveState", 0},
        {"Fall", [](AnimatorMgr& m) { m.Jump(), m.Fall(); }, "MoveState", 0},
        {"Fall", [](AnimatorMgr& m) { m.Fall(); }, "IsFall", true},
        {"SetMoveSpeed", [](AnimatorMgr& m) { m.SetMoveSpeed(0.35f); }, "MoveSpeed", 0.35f},
        {"Dead", [](AnimatorMgr& m) { m.Dead(); }, "Dead", true},
        {"Reborn", [](AnimatorMgr& m) { m.Reborn(); }, "Dead", false},
        {"StopRunning", [](AnimatorMgr& m) { m.StopRunning(); }, "Idle", true},
        {"Attack1", [](AnimatorMgr& m) { m.Attack1(); }, "Attack 1", true},
        {"Attack2", [](AnimatorMgr& m) { m.Attack2(); }, "Attack 2", true},
        {"Attack3", [](AnimatorMgr& m) { m.Attack3(); }, "Attack 3", true},
        {"Attack4", [](AnimatorMgr& m) { m.Attack4(); }, "Attack 4", true},
        {"EnemyAttack1", [](AnimatorMgr& m) { m.EnemyAttack1(); }, "EnemyAttack 1", true},
        {"EnemyAttack2", [](AnimatorMgr& m) { m.EnemyAttack2(); }, "EnemyAttack 2", true},
        {"EnemyAttack3", [](AnimatorMgr& m) { m.EnemyAttack3(); }, "EnemyAttack 3", true},
        {"EnemyAttack4", [](AnimatorMgr& m) { m.EnemyAttack4(); }, "EnemyAttack 4", true},
        {"FinalAttack", [](AnimatorMgr& m) { m.FinalAttack(); }, "Final Attack", true}, // and a shout
        {"AttackFast", [](AnimatorMgr& m) { m.AttackFast(); }, "AttackFast", true},
        {"Victory", [](AnimatorMgr& m) { m.Victory(); }, "Victory", true},
        {"StopAttacking", [](AnimatorMgr& m) { m.StopAttacking(); }, "Stop Attacking", true},
    };
    // No frame runs inside the loop, so a trigger is read back before the animator is updated
    // again.
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.operation);
        c.call(mgr);
        if (const int* i = std::get_if<int>(&c.value)) {
            EXPECT_EQ(a.getInteger(c.parameter), *i);
        } else if (const float* f = std::get_if<float>(&c.value)) {
            EXPECT_FLOAT_EQ(a.getFloat(c.parameter), *f);
        } else {
            EXPECT_EQ(a.getBool(c.parameter), std::get<bool>(c.value));
        }
    }
    // Sounds are counted over the whole table: of all the rows, one plays the shout and one the
    // attack sound.
    EXPECT_EQ(plays("Monster_Shout"), 1);
    EXPECT_EQ(plays("Attack"), 1); // the quick attack
}

TEST_F(AnimationTest, BeingHitShowsOnlyInTheDuel) {
    loadLevel(1);
    AnimatorMgr& mgr = *player->curAnimatorMgr;
    // The stages that must ignore the hit come first. Once Hit is set it would still read true and
    // spoil these checks, so Fighting has to be last.
    for (GameStage stage : {GameStage::Running, GameStage::Finish, GameStage::Preparing}) {
        GameDataMgr::Instance().gameStage = stage;
        mgr.BeHit();
        EXPECT_FALSE(animator().getBool("Hit")) << static_cast<int>(stage);
    }
    GameDataMgr::Instance().gameStage = GameStage::Fighting;
    mgr.BeHit();
    EXPECT_TRUE(animator().getBool("Hit"));
}

TEST_F(AnimationTest, TheSpeedFactorFreezesAndReleasesTheAnimator) {
    loadLevel(1);
    player->curAnimatorMgr->SetSpeed(0);
    EXPECT_FLOAT_EQ(animator().speed, 0);
    player->curAnimatorMgr->SetSpeed(1);
    EXPECT_FLOAT_EQ(animator().speed, 1);
}

TEST_F(AnimationTest, AnEnemyBlowEventHurtsThePlayerWithSoundAndParticles) {
    loadLevel(1);
    GameDataMgr::Instance().gameStage = GameStage::Fighting;
    wm::SceneObject& sparks = model().transform().find("Hit/Sparks")->object();
    sparks.addComponent<wm::test::Recorder>(&calls, "sparks");
    // Drops whatever was recorded while the recorder was being added, leaving only the calls
    // caused by the events below.
    calls.clear();
    const int hp = player->playerHp();

    for (const char* event : {"EnemyAttackAnimEvent", "OnEnemyMadeDamage"})
        EXPECT_TRUE(model().getComponent<AnimatorEventMgr>()->callMethod(event)) << event;
    // Both event names lead to a blow, so the health drops by twice the enemy's attack number.
    EXPECT_EQ(player->playerHp(), hp - 2 * player->enemyAttackNum());
    EXPECT_EQ(plays("Attack"), 2);
    // The sparks are replayed by switching them off and on again, which gives one onDisable and
    // onEnable pair per blow.
    EXPECT_EQ(wm::test::lifecycleOnly(calls), (wm::test::CallLog{"sparks.onDisable", "sparks.onEnable",
                                                                 "sparks.onDisable", "sparks.onEnable"}));
}

TEST_F(AnimationTest, FootstepAndBlowEventsPlaySoundsWithoutAParticleReplayer) {
    loadLevel(1);
    AnimatorEventMgr& events = *model().getComponent<AnimatorEventMgr>();
    // The component is destroyed first and a frame is run so that the removal has taken effect
    // before start() searches again.
    engine->destroy(*model().transform().find("Hit")->object().getComponent<AttackParticleMgr>());
    frames(1);
    events.attackParticleMgr.reset();
    events.start(); // looks again: nothing below now
    EXPECT_FALSE(events.attackParticleMgr.alive());
    // These handlers must still be found and play their sounds although attackParticleMgr refers
    // to nothing.
    for (const char* event : {"RunningAnimEvent", "Step", "SwimmingAnimEvent", "AttackAnimEvent",
                              "OnMadeDamage", "FlyingAnimEvent"})
        EXPECT_TRUE(events.callMethod(event)) << event;
    EXPECT_EQ(plays("Run"), 2);
    EXPECT_EQ(plays("Swimming_Sound"), 1);
    EXPECT_EQ(plays("Attack"), 2);
}

TEST_F(AnimationTest, ClipEventsReachTheHandlersByName) {
    loadLevel(1);
    // The clip lasts 0.5 s with events at 0.1, 0.2 and 0.3 s. The test later runs about 0.6 s of
    // frames, past the end, and still expects each effect once.
    auto clip = std::make_shared<wm::AnimationClip>("EnemyStrike", 0.5f, false);
    clip->addEvent(0.1f, "Step");
    clip->addEvent(0.2f, "OnEnemyMadeDamage");
    clip->addEvent(0.3f, "OnAttackEnded");
    auto controller = std::make_shared<wm::AnimatorController>();
    controller->addState("Strike", clip);
    // resolve() reports failure through its result and fills in the text, so the controller is
    // handed to the animator only after it has succeeded.
    std::string error;
    ASSERT_TRUE(controller->resolve(error)) << error;
    animator().setController(controller);
    // Cleared beforehand so that the true read at the end can only come from the clip's
    // OnAttackEnded event.
    movement->isAttackFinish = false;
    const int hp = player->playerHp();

    frames(secondsOfFrames(0.6f));
    // One blow's worth of health is gone, which shows that OnEnemyMadeDamage came through the clip
    // and not from a direct call.
    EXPECT_EQ(player->playerHp(), hp - player->enemyAttackNum());
    EXPECT_TRUE(movement->isAttackFinish);
    EXPECT_EQ(plays("Run"), 1);
    EXPECT_EQ(plays("Attack"), 1);
}

TEST_F(AnimationTest, TheEndOfAnAttackClipFreesTheNextAttack) {
    loadLevel(1);
    movement->isAttackFinish = false;
    model().getComponent<AnimatorEventMgr>()->callMethod("OnAttackEnded");
    EXPECT_TRUE(movement->isAttackFinish);
}

// Needs no level: the trigger callback is called directly with two tagged colliders, so no physics
// step is involved.
TEST_F(AnimationTest, TheFeetLogWhatTheyTouch) {
    wm::SceneObject& feet = engine->createObject("Feet");
    auto& check = feet.addComponent<GroundCheck>();
    wm::SceneObject& piece = engine->createObject("RoadPiece");
    piece.setTag("Road");
    auto& roadCollider = piece.addComponent<wm::BoxCollider>();
    wm::SceneObject& wall = engine->createObject("Wall");
    wall.setTag("Obstacle");
    auto& wallCollider = wall.addComponent<wm::BoxCollider>();
    wm::LogCapture log;
    check.onTriggerEnter(roadCollider);
    check.onTriggerEnter(wallCollider);
    EXPECT_TRUE(log.contains("otherTag: Road"));
    EXPECT_TRUE(log.contains("otherTag: Obstacle"));
    EXPECT_EQ(log.count("No Ground"), 1);
    // "No Ground" contains "Ground" as well, so the road's line and the wall's line together count
    // as 2.
    EXPECT_EQ(log.count("Ground"), 2);
}

} // namespace
} // namespace wendmoor::test
