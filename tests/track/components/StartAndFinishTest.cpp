/*
 * Checks the start platform's timed door, laser and glow changes, and the finish line's hand-over
 * to the fight. The platform tests choose the game stage before the first frame, because that
 * frame decides whether the lasers show, then run the engine long enough for the movements to end.
 * The finish line tests need a stage controller that has already had a frame; they carry a body
 * through the trigger and count the stage steps recorded in a log.
 */
#include "platform/render/ParticleSystem.h"
#include "player/PlayerInput.h"
#include "stage/StepLog.h"
#include "track/FinishLineCtrl.h"
#include "track/StartPlatform.h"
#include "track/components/TrackFixture.h"

#include <algorithm>
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace wendmoor {
namespace {

/// The start platform built in code: two doors, two lasers at their centre, two glows with an
/// idle glow at their second child.
class StartPlatformTest : public test::TrackFixture {
protected:
    // The stage is set before the component exists, so its first frame already sees it. The doors
    // start turned out by 40 degrees, which makes their closing measurable.
    StartPlatform& platform(GameStage stage) {
        GameDataMgr::Instance().gameStage = stage;
        wm::SceneObject& root = engine.createObject("StartPlatform");
        StartPlatform& p = root.addComponent<StartPlatform>();
        for (int i = 0; i < 2; ++i) {
            wm::SceneObject& door = engine.createObject(fmt::format("Door{}", i), &root);
            door.transform().setLocalEulerAngles({0, i == 0 ? -40.0f : 40.0f, 0});
            p.doors[static_cast<std::size_t>(i)] = &door;
            p.lasers[static_cast<std::size_t>(i)] = &engine.createObject(fmt::format("Laser{}", i), &root);
            wm::SceneObject& glow = engine.createObject(fmt::format("Glow{}", i), &root);
            glow.addComponent<wm::ParticleSystem>().playOnAwake = false;
            // Takes child index 0 so that "Idle" lands at index 1, the place idle() reads; adding
            // or reordering children here breaks that lookup.
            engine.createObject("Spark", &glow);
            engine.createObject("Idle", &glow).addComponent<wm::ParticleSystem>().playOnAwake = false;
            p.laserParts[static_cast<std::size_t>(i)] = glow.getComponent<wm::ParticleSystem>();
        }
        return p;
    }
    /// The door's local yaw in (−180, 180].
    static float doorYaw(const StartPlatform& p, int i) {
        // Folds a yaw reported as 320 back to -40, so the left door can be compared with the angle
        // it was built with.
        return std::remainder(p.doors[static_cast<std::size_t>(i)]->transform().localEulerAngles().y, 360.0f);
    }
    static wm::SceneObject& laser(const StartPlatform& p, int i) {
        return *p.lasers[static_cast<std::size_t>(i)];
    }
    static wm::ParticleSystem& idle(const StartPlatform& p, int i) {
        return *p.laserParts[static_cast<std::size_t>(i)]
                    ->transform()
                    .child(1)
                    ->object()
                    .getComponent<wm::ParticleSystem>();
    }
};

// While loading, the lasers slide in to x = 0 and stay on; at the finish they slide out to 4 and
// -4 and are switched off. The doors close in both stages.
TEST_F(StartPlatformTest, FirstFrameClosesTheDoorsAndShowsOrHidesTheLasersByStage) {
    struct Case {
        GameStage stage;
        bool lasersOn;
        float laser0X;
        float laser1X;
    };
    for (const Case c : {Case{GameStage::Loading, true, 0, 0}, Case{GameStage::Finish, false, 4, -4}}) {
        SCOPED_TRACE(static_cast<int>(c.stage));
        StartPlatform& p = platform(c.stage);
        // Starting at 2 and -2, between the two possible ends, makes either slide show as a real
        // change of position. It has to be set before the first frame starts the slide.
        laser(p, 0).transform().setLocalPosition({2, 0, 0});
        laser(p, 1).transform().setLocalPosition({-2, 0, 0});
        runSeconds(2.1f);
        EXPECT_NEAR(doorYaw(p, 0), 0.0f, 1e-3f);
        EXPECT_NEAR(doorYaw(p, 1), 0.0f, 1e-3f);
        EXPECT_EQ(laser(p, 0).activeSelf(), c.lasersOn);
        EXPECT_EQ(laser(p, 1).activeSelf(), c.lasersOn);
        EXPECT_NEAR(laser(p, 0).transform().localPosition().x, c.laser0X, 1e-4f);
        EXPECT_NEAR(laser(p, 1).transform().localPosition().x, c.laser1X, 1e-4f);
        // Neither particle system plays on awake, so the idle glow running here was started by the
        // platform.
        EXPECT_TRUE(idle(p, 0).isPlaying());
        EXPECT_FALSE(p.laserParts[0]->isPlaying());
        engine.destroy(p.object());
        engine.frame(kFrame);
    }
}

// The first 2.1 seconds let the closing movement finish before the opening begins. canMove is
// cleared by hand so that its return to true can only come from the steps below.
TEST_F(StartPlatformTest, OpeningTheDoorsReleasesTheStartTapWhenTheRightDoorIsOpen) {
    StartPlatform& p = platform(GameStage::Loading);
    runSeconds(2.1f);
    PlayerInput::Instance().canMove = false;
    p.PlayerLaserPart();
    EXPECT_TRUE(p.laserParts[0]->isPlaying());
    EXPECT_TRUE(p.laserParts[1]->isPlaying());

    p.OpenDoor();
    // The two waits bracket the end of the opening: input is still held after 1.8 seconds and
    // released by 2.1, when the doors are back at -40 and 40 degrees.
    runSeconds(1.8f);
    EXPECT_FALSE(PlayerInput::Instance().canMove) << "not before the doors are open";
    runSeconds(0.3f);
    EXPECT_TRUE(PlayerInput::Instance().canMove);
    EXPECT_NEAR(doorYaw(p, 0), -40.0f, 1e-3f);
    EXPECT_NEAR(doorYaw(p, 1), 40.0f, 1e-3f);
    EXPECT_FALSE(laser(p, 0).activeSelf());
    EXPECT_FALSE(p.laserParts[0]->isPlaying()) << "the glow went back to idle";
    EXPECT_TRUE(idle(p, 1).isPlaying());
}

// ShowLaser arrives one second into the slide-out. The two seconds after it run past the point
// where that slide would have ended and switched the lasers off, so a leftover ending would be
// caught here.
TEST_F(StartPlatformTest, ShowingTheLasersDuringTheirSlideOutKeepsThemOn) {
    StartPlatform& p = platform(GameStage::Finish);
    runSeconds(1.0f);
    p.ShowLaser();
    runSeconds(2.0f);
    EXPECT_TRUE(laser(p, 0).activeSelf());
    EXPECT_NEAR(laser(p, 0).transform().localPosition().x, 0.0f, 1e-4f);
}

TEST_F(StartPlatformTest, MissingPartsAreLoggedAndSkipped) {
    GameDataMgr::Instance().gameStage = GameStage::Loading;
    StartPlatform& p = engine.createObject("StartPlatform").addComponent<StartPlatform>();
    // Capturing starts before the first frame, so messages from the component's start-up count as
    // well as those from the three calls.
    wm::LogCapture log;
    runSeconds(0.1f);
    p.OpenDoor();
    p.PlayerLaserPart();
    p.PlayUpDamagePart();
    EXPECT_FALSE(log.lines().empty());
    EXPECT_TRUE(PlayerInput::Instance().canMove) << "no door to wait for";
}

/// A stage controller that has run its first frame, and a finish line at z = 40.
class FinishLineTest : public test::TrackFixture {
protected:
    void SetUp() override {
        TrackFixture::SetUp();
        install();
        engine.createObject("GameMgr").addComponent<GameMgr>();
        // Gives the controller its first frame before the step log starts, so that steps from
        // start-up don't enter the counts.
        engine.frame(kFrame);
        stepLog.emplace(steps);
        wm::SceneObject& line = engine.createObject("FinishLine");
        line.transform().setPosition({0, 0, 40});
        line.addComponent<wm::BoxCollider>().setSize({6, 4, 1});
        line.getComponent<wm::BoxCollider>()->setIsTrigger(true);
        line.addComponent<FinishLineCtrl>();
        // Set last, so that each test begins in Running whatever the base SetUp and the
        // controller's first frame left behind.
        GameDataMgr::Instance().gameStage = GameStage::Running;
    }
    long count(StageStep step) const { return std::count(steps.begin(), steps.end(), step); }

    // Declared before stepLog, which is handed this list: members are destroyed in reverse order,
    // so the list outlives the log.
    std::vector<StageStep> steps;
    // Optional because recording may only begin partway through SetUp.
    std::optional<test::StepLog> stepLog;
};

// The body overlaps the line for several frames of the pass, yet the fight may begin only once,
// hence the exact counts of 1.
TEST_F(FinishLineTest, TheHeroCrossingBeginsTheFightOnce) {
    passThrough(hero(), {0, 0, 40});
    EXPECT_EQ(count(StageStep::CameraBeginFight), 1);
    EXPECT_EQ(count(StageStep::HudFightScheduled), 1);
    // The pass ends about 0.6 seconds after the body first touches the trigger, still inside the
    // one-second delay; the next 1.1 seconds carry it past.
    EXPECT_EQ(GameDataMgr::Instance().gameStage, GameStage::Running)
        << "the duel stage begins a second later";
    runSeconds(1.1f);
    EXPECT_EQ(GameDataMgr::Instance().gameStage, GameStage::Fighting);
}

TEST_F(FinishLineTest, AnythingElseCrossingDoesNothing) {
    passThrough(hero("Untagged"), {0, 0, 40});
    // Waits as long as the hero's case does, so a delayed change to the fight would show up here
    // too.
    runSeconds(1.1f);
    EXPECT_EQ(count(StageStep::CameraBeginFight), 0);
    EXPECT_EQ(GameDataMgr::Instance().gameStage, GameStage::Running);
}

} // namespace
} // namespace wendmoor
