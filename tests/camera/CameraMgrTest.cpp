/*
 * Checks the camera director against a small scene: which framing it writes to the rig for a level
 * and stage, how its timed moves run, and how it leans, follows, shakes and reacts to a death. The
 * fixture builds the scene and calls Init, then heroCreated() hands over the targets and asks for
 * the framing. Level and stage live in shared singletons that the framing choice reads, so a test
 * sets them before the hero is created. Moves advance with engine frames of 1/30 second, which is
 * why many checks count exact frames.
 */
#include "camera/CameraFixture.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenService.h"
#include "stage/GameMgr.h"

#include <glm/glm.hpp>

namespace wendmoor::test {
namespace {

using namespace camera_presets;

/// The director on a scene with a camera, a rig, a hero and its camera target.
class CameraMgrTest : public CameraSceneTest {
protected:
    // Init looks up the rig, so the base has to create the scene first.
    void SetUp() override {
        CameraSceneTest::SetUp();
        director->Init();
    }
    /// A hero was created: what the player controller tells the director.
    void heroCreated() {
        // playerTF drives the sideways follow of the camera transform, while SetTargets gives the
        // rig what it follows and what it looks at. SetShow comes last and picks the framing from
        // the current level and stage.
        director->playerTF = follower;
        director->SetTargets(follower, hero);
        director->SetShow();
    }
    // A preset without a field of view leaves the rig's value alone, so there is nothing to
    // compare in that case.
    void expectRig(const CameraPreset& preset, const char* what) {
        expectNear(rig->followOffset, preset.follow, what);
        expectNear(rig->aimOffset, preset.aim, what);
        if (preset.fieldOfView) {
            EXPECT_FLOAT_EQ(rig->fieldOfView, *preset.fieldOfView) << what;
        }
    }
};

TEST_F(CameraMgrTest, FreshHeroStartsInTheFramingOfItsLevelAndStage) {
    // The cases sit on the borders of the choice. Level 2 gets the early framing whether or not a
    // level was just finished, level 3 is the first beyond it, and the upgrade framing needs both
    // a finished level and a level above 3, so level 5 at app start shows the home one.
    struct Case {
        const char* name;
        int level;
        GameStage stage;
        const CameraPreset* expected;
    } cases[] = {
        {"level 2 at app start", 2, GameStage::Loading, &kEarlyLevel},
        {"level 2 after a finished level", 2, GameStage::Finish, &kEarlyLevel},
        {"level 3 after a finished level", 3, GameStage::Finish, &kShow},
        {"level 4 after a finished level", 4, GameStage::Finish, &kUpgrade},
        {"level 5 at app start", 5, GameStage::Loading, &kShow},
    };
    for (const Case& c : cases) {
        // Start each case from a framing no case expects.
        rig->followOffset = rig->aimOffset = {9, 9, 9};
        rig->fieldOfView = 1;
        atLevel(c.level, c.stage);
        heroCreated();
        expectRig(*c.expected, c.name);
    }
    EXPECT_EQ(rig->follow.get(), follower);
    EXPECT_EQ(rig->lookAt.get(), hero);
}

TEST_F(CameraMgrTest, RunTransitionStepsOncePerFrameFromTheHomeFraming) {
    atLevel(1, GameStage::Preparing); // the early framing is set, yet the move starts from the home one
    heroCreated();
    director->SetRun();
    // Step 1 is applied at once.
    EXPECT_FLOAT_EQ(rig->fieldOfView, 70 + 20.0f / 35);
    // The move has two halves of 35 steps, first to a waypoint and then to the run framing. After
    // one step the offset is 1/35 of the way along the arc from home to the waypoint.
    expectNear(rig->followOffset, wm::slerp(kShow.follow, kRunWaypoint, 1.0f / 35), "step 1");

    // SetRun already took step 1, so 33 frames lead to step 34, where the field of view is 70 + 20
    // * 34/35, about 89.43.
    frames(33); // step 34
    EXPECT_LT(rig->fieldOfView, 89.9f);
    frames(1); // step 35
    EXPECT_FLOAT_EQ(rig->fieldOfView, 90);
    expectNear(rig->followOffset, kRunWaypoint, "step 35");
    // The second half is checked the same way: one frame before the end the offset is still short
    // of the run framing, and the last frame lands on it exactly.
    frames(34); // step 69
    EXPECT_GT(glm::distance(rig->followOffset, kRun.follow), 1e-3f);
    frames(1); // step 70
    expectRig(kRun, "step 70");

    // Once it is over, the steering lean stays where the steering put it.
    director->RotateCamera(1.0f);
    // A finished move must stop writing the aim, or these frames would overwrite the lean.
    frames(10);
    expectNear(rig->aimOffset, {-0.75f, 1.5f, 0}, "lean after the run transition");
}

TEST_F(CameraMgrTest, SteeringLeansTheAimAgainstTheSidewaysOffset) {
    struct Case {
        float rotateRange, offsetX;
        wm::Vec3 expected;
    } cases[] = {
        {0.25f, 1.0f, {-0.75f, 1.5f, 0}},
        {0.25f, -2.0f, {1.5f, 1.5f, 0}},
        {1.0f, 3.0f, {0, 1.5f, 0}},
        {0.0f, 0.5f, {-0.5f, 1.5f, 0}},
    };
    for (const Case& c : cases) {
        director->rotateRange = c.rotateRange;
        director->RotateCamera(c.offsetX);
        expectNear(rig->aimOffset, c.expected, "lean");
    }
}

TEST_F(CameraMgrTest, DuelAndHomeTransitionsEndOnTheirFramings) {
    atLevel(6, GameStage::Running);
    heroCreated();
    director->SetRun();
    frames(70);
    director->BeginFight();
    // 38 frames leave the duel move short of its end and the next one completes it, so both checks
    // together pin its length.
    frames(38);
    EXPECT_GT(glm::distance(rig->followOffset, kFight.follow), 1e-3f);
    frames(1);
    expectNear(rig->followOffset, kFight.follow, "duel follow");
    expectNear(rig->aimOffset, kFight.aim, "duel aim");
    EXPECT_FLOAT_EQ(rig->fieldOfView, 90) << "the duel keeps the run's field of view";

    // A finished level above 3 puts the rig in the upgrade framing, the starting point that
    // UpgradeToShow needs.
    atLevel(7, GameStage::Finish);
    heroCreated();
    expectRig(kUpgrade, "upgrade screen");
    director->UpgradeToShow();
    frames(19); // step 20
    // At step 20 the field of view is still on its way to the home value of 70.
    EXPECT_FLOAT_EQ(rig->fieldOfView, 66);
    frames(20);
    expectRig(kShow, "back home");
}

TEST_F(CameraMgrTest, SidewaysFollowTweensTheCameraTransformToTheHeroEveryStep) {
    wm::SceneObject& holder = engine.createObject("Camera Holder");
    director->cameraTF = &holder;
    director->UpdateFrame(0.02f); // no hero yet: nothing
    EXPECT_FALSE(engine.tweens().isTweening(holder));

    heroCreated();
    follower->transform().setPosition({2, 0, 5});
    holder.transform().setPosition({0, 3, -1});
    // Each call starts a tween towards the hero's current x, so several may be running when the
    // loop ends.
    for (int i = 0; i < 4; ++i) {
        director->UpdateFrame(0.02f);
        frames(1);
    }
    frames(10); // every tween started ends on the hero's x
    // Only x is taken over: the hero stands at height 0 and depth 5, yet the holder keeps 3 and
    // -1.
    expectNear(holder.transform().position(), {2, 3, -1}, "on the hero's side, height and depth untouched");
}

/// The stage controller, its first frame run, on the same scene.
class CameraDeathTest : public CameraMgrTest {
protected:
    void SetUp() override {
        CameraMgrTest::SetUp();
        mgr = &engine.createObject("GameMgr").addComponent<GameMgr>();
        // The controller gets its first frame before stage and hero are set, so its start-up work
        // cannot disturb them.
        frames(1);
        atLevel(5, GameStage::Fighting);
        heroCreated();
        holder = &engine.createObject("Camera Holder");
        director->cameraTF = holder;
    }
    GameMgr* mgr = nullptr;
    wm::SceneObject* holder = nullptr;
};

TEST_F(CameraDeathTest, RigGoesOff1point5SecondsAfterDeathAndStaysOffThroughARevive) {
    ASSERT_TRUE(rig->enabled());
    // The death enters through the stage controller, which must pass it on. Following ends at
    // once, while the rig waits; the checks at 1.4 and 1.6 seconds enclose the 1.5.
    mgr->PlayerDead();
    EXPECT_FALSE(director->_isFollow);
    runSeconds(1.4f);
    EXPECT_TRUE(rig->enabled());
    runSeconds(0.2f);
    EXPECT_FALSE(rig->enabled());

    mgr->PlayerReborn();
    ASSERT_EQ(GameDataMgr::Instance().gameStage, GameStage::Fighting);
    // Moving the target sideways makes the later check meaningful: the holder would leave x = 0 if
    // following had resumed with the revive.
    follower->transform().setPosition({3, 0, 0});
    runSeconds(3); // the stage controller steps the camera every physics step meanwhile
    EXPECT_FALSE(rig->enabled());
    EXPECT_FLOAT_EQ(holder->transform().position().x, 0) << "no following after the death";

    director->Init(); // the next level
    EXPECT_TRUE(rig->enabled());
    EXPECT_TRUE(director->_isFollow);
}

TEST_F(CameraDeathTest, SecondDeathRestartsTheSequenceAndInitEndsIt) {
    director->PlayerDead();
    runSeconds(1.0f);
    director->PlayerDead();
    // Had the first countdown survived, the rig would have gone off at 1.5 seconds. The further
    // 0.6 brings the second one to 1.6.
    runSeconds(1.0f); // 2 s after the first, 1 s after the second
    EXPECT_TRUE(rig->enabled());
    runSeconds(0.6f);
    EXPECT_FALSE(rig->enabled());

    director->Init();
    director->PlayerDead();
    runSeconds(1.0f);
    // Init must cancel the pending switch-off as well as enable the rig; the checks come 2 seconds
    // after that death.
    director->Init(); // a new level before the rig went off: it stays on
    runSeconds(1.0f);
    EXPECT_TRUE(rig->enabled());
}

TEST_F(CameraMgrTest, ShakesPassOnlyAnOpenGateAndInitClosesIt) {
    wm::SceneObject& holder = engine.createObject("Camera Holder");
    director->cameraTF = &holder;
    holder.transform().setPosition({1, 2, 3});

    EXPECT_FALSE(director->_isCanShakeCamera);
    // With the gate closed the request is dropped, not kept for later.
    director->ShakeCamera(1.0f, 0.3f);
    frames(5);
    EXPECT_FALSE(engine.tweens().isTweening(holder));
    expectNear(holder.transform().position(), {1, 2, 3}, "closed gate");

    // This call opens the gate itself and then shakes, whereas ShakeCamera only passes a gate that
    // is already open.
    director->ShakeCameraEffect(0.5f, 0.3f);
    EXPECT_TRUE(director->_isCanShakeCamera);
    frames(3);
    EXPECT_GT(glm::distance(holder.transform().position(), wm::Vec3(1, 2, 3)), 1e-4f);
    runSeconds(0.6f);
    expectNear(holder.transform().position(), {1, 2, 3}, "a shake ends where it began");
    director->ShakeCamera();
    EXPECT_TRUE(engine.tweens().isTweening(holder)) << "the open gate lets the next shake through";

    director->Init();
    EXPECT_FALSE(director->_isCanShakeCamera);
    // Lets the shake started before Init run out, so the last check can only see a new one.
    runSeconds(0.3f);
    director->ShakeCamera();
    EXPECT_FALSE(engine.tweens().isTweening(holder));
}

TEST_F(CameraMgrTest, AssigningAFreshDirectorResetsTheStateButKeepsTheComponent) {
    heroCreated();
    director->ShakeCameraEffect();
    director->PlayerDead();
    // The assignment copies state into the existing component. Its address and its place in the
    // scene stay, but targets and rig are dropped until Init finds the rig again.
    CameraMgr::Instance() = CameraMgr();
    EXPECT_EQ(&CameraMgr::Instance(), director);
    EXPECT_TRUE(director->_isFollow);
    EXPECT_FALSE(director->_isCanShakeCamera);
    EXPECT_EQ(director->playerTF.get(), nullptr);
    EXPECT_EQ(director->rig(), nullptr);
    director->Init();
    EXPECT_EQ(director->rig(), rig);
}

/// A scene with neither a rig nor a camera, and no hero.
class CameraWithoutRigTest : public DataFolderTest {
protected:
    // Deliberately not built on CameraSceneTest, which would create a rig and a camera.
    void SetUp() override {
        DataFolderTest::SetUp();
        engine.makeCurrent();
        GameDataMgr::Instance().gameStage = GameStage::Preparing;
    }
    void TearDown() override {
        GameDataMgr::Instance().gameStage = GameStage::Loading;
        DataFolderTest::TearDown();
    }
    wm::Engine engine;
};

TEST_F(CameraWithoutRigTest, EveryOperationGoesOnWithoutRigCameraOrHeroAndSaysSoOnce) {
    wm::LogCapture log;
    CameraMgr& director = CameraMgr::Instance();
    director.Init();
    PlayerData::Instance().curGameLv(3);
    director.SetShow();
    director.SetRun();
    director.UpdateFrame(0.02f);
    wm::SceneObject& gone = engine.createObject("Hero");
    director.playerTF = &gone;
    // The director is left holding a reference to a destroyed object; it has to read as null from
    // then on, not dangle.
    engine.destroy(gone);
    // 80 frames cover the whole run move, so its end framing is reached with no rig to write to.
    for (int i = 0; i < 80; ++i) {
        director.UpdateFrame(0.02f);
        engine.frame(kFrame);
    }
    director.ShakeCameraEffect();
    director.PlayerDead();
    // Two seconds take the death sequence past its 1.5 second switch-off, which reports the absent
    // rig.
    for (int i = 0; i < 60; ++i)
        engine.frame(kFrame);
    EXPECT_EQ(log.count("no virtual camera in the loaded scenes"), 1);
    EXPECT_EQ(log.count("no camera in the loaded scenes"), 1);
    EXPECT_TRUE(log.contains("no virtual camera to switch off"));
    EXPECT_EQ(director.playerTF.get(), nullptr);
    // The framing was kept and reaches a rig that appears later.
    expectNear(director.followOffset(), kRun.follow, "kept follow");
    director.RotateCamera(1.0f);
    expectNear(director.aimOffset(), {-0.75f, 1.5f, 0}, "kept lean");
    wm::VirtualCamera& rig = engine.createObject("CM vcam").addComponent<wm::VirtualCamera>();
    // The late rig starts disabled to show that Init both adopts and enables it.
    rig.setEnabled(false);
    director.Init();
    EXPECT_TRUE(rig.enabled());
    director.SetShow();
    expectNear(rig.followOffset, kShow.follow, "late rig");
}

} // namespace
} // namespace wendmoor::test
