/*
 * Drives a GameMgr through engine frames and checks the steps it reports, the events it sends, the
 * panels it asks for and the stage it leaves in GameDataMgr. The fixture attaches its recorders
 * before it creates the component, so reports made during creation or Init are caught too. Tests
 * of later behaviour call started() first, which runs Init in one frame and empties the step list.
 * Delayed transitions are bracketed: 0.9 s must pass without the effect, then 0.2 s more must
 * bring it. Stage, player record and sent events outlive a test, so they are reset or compared
 * with an earlier reading.
 */
#include "stage/GameMgr.h"

#include "core/GameDataMgr.h"
#include "data/DataTestFixture.h"
#include "data/PlayerData.h"
#include "host/CollectInfoEvent.h"
#include "host/PlatformSetting.h"
#include "platform/scene/Engine.h"
#include "stage/StepLog.h"
#include "support/PanelRequests.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace wendmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

constexpr float kFrame = 1.0f / 30.0f;

/// A stage controller alone in a scene, with every transition step recorded by name.
class GameMgrFlow : public test::DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        // The log holds a reference to `steps` and must be listening before GameMgr is created
        // below.
        stepLog.emplace(steps);
        // The list of sent events is shared by the whole process, so entries of an earlier test
        // would otherwise show up in eventTypes().
        CollectInfoEvent::sent().clear();
        GameDataMgr::Instance().gameStage = GameStage::Preparing;
        engine.makeCurrent();
        // PanelRequests creates its own object in the engine, so the engine has to be current by
        // now.
        panels.emplace(engine);
        mgr = &engine.createObject("GameMgr").addComponent<GameMgr>();
    }
    void TearDown() override {
        // Unsubscribes before the base teardown, so whatever that reports no longer reaches
        // `steps`.
        stepLog.reset();
        DataFolderTest::TearDown();
    }

    /// Runs the first frame (Init) and forgets its steps.
    void started() {
        engine.frame(kFrame);
        steps.clear();
    }
    std::vector<CollectInfoEvent::EventType> eventTypes() const {
        std::vector<CollectInfoEvent::EventType> types;
        for (const auto& [type, params] : CollectInfoEvent::sent())
            types.push_back(type);
        return types;
    }
    // Runs whole frames until their sum reaches `seconds`, so the time is rounded up: 2.05 s takes
    // 62 frames, about 2.07 s. Checks near a deadline therefore keep a margin of more than one
    // frame.
    void runSeconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            engine.frame(kFrame);
    }

    wm::Engine engine;
    // Declared after `engine`, so it is destroyed first and unsubscribes while the engine still
    // exists.
    std::optional<test::PanelRequests> panels;
    GameMgr* mgr = nullptr;
    std::vector<StageStep> steps;
    // Must stay below `steps`: members are destroyed in reverse order, and the log's handler
    // writes into that list.
    std::optional<test::StepLog> stepLog;
};

TEST_F(GameMgrFlow, CreationSetsTheInstanceAndAsksForThirtyFramesPerSecond) {
    EXPECT_EQ(GameMgr::Instance, mgr);
    EXPECT_EQ(engine.clock().targetFrameRate, 30);
}

TEST_F(GameMgrFlow, FirstFrameInitialisesInTheFixedOrderAndOpensTheMaskOneSecondLater) {
    engine.frame(kFrame);
    // Compares just the first 14 steps, because the same frame may report per-frame work once Init
    // is through.
    const std::vector<StageStep> init(steps.begin(), steps.begin() + 14);
    EXPECT_THAT(init,
                ElementsAre(StageStep::AttemptBegan, StageStep::ResourcesInit, StageStep::DeviceQualityInit,
                            StageStep::AudioInit, StageStep::AdsInit, StageStep::RoadMarkedUnbuilt,
                            StageStep::RoadInit, StageStep::SceneryInit, StageStep::CameraInit,
                            StageStep::PlayerInit, StageStep::EnemyInit, StageStep::MusicStarted,
                            StageStep::InputInit, StageStep::InitEndScheduled));
    steps.clear();
    // Init ran in the frame above, so its one-second delay is still open after 0.9 s and has
    // passed after 1.1 s.
    runSeconds(0.9f);
    EXPECT_THAT(steps, ::testing::Not(::testing::Contains(StageStep::MaskOpened)));
    runSeconds(0.2f);
    EXPECT_THAT(steps, ::testing::Contains(StageStep::MaskOpened));
}

TEST_F(GameMgrFlow, TransitionsCallTheirPartsInOrder) {
    started();
    // One transition as a member pointer, with the exact list of steps it must report; a missing,
    // extra or swapped step fails the comparison.
    struct Case {
        const char* name;
        void (GameMgr::*op)();
        std::vector<StageStep> expected;
    };
    const std::vector<Case> cases = {
        {"GameReady",
         &GameMgr::GameReady,
         {StageStep::PlayerTurned, StageStep::CameraSetRun, StageStep::DoorOpened, StageStep::JoystickFreed}},
        {"GamePause",
         &GameMgr::GamePause,
         {StageStep::PlayerPaused, StageStep::EnemyPaused, StageStep::CameraPaused}},
        {"GameResume",
         &GameMgr::GameResume,
         {StageStep::PlayerResumed, StageStep::EnemyResumed, StageStep::CameraResumed}},
        {"BeginFight",
         &GameMgr::BeginFight,
         {StageStep::CameraBeginFight, StageStep::PlayerBeginFight, StageStep::EnemyBeginFight,
          StageStep::HudFightScheduled}},
        {"PlayerDead",
         &GameMgr::PlayerDead,
         {StageStep::PlayerDead, StageStep::CameraPlayerDead, StageStep::EnemyPlayerDead,
          StageStep::HudGameLose, StageStep::LosePanelShown, StageStep::StageFinish,
          StageStep::LevelFailSent}},
        {"PlayerReborn",
         &GameMgr::PlayerReborn,
         {StageStep::PlayerReborn, StageStep::EnemyPlayerReborn, StageStep::HudPlayerReborn,
          StageStep::StageFighting}},
        {"EnemyDead",
         &GameMgr::EnemyDead,
         {StageStep::EnemyDead, StageStep::CameraEnemyDead, StageStep::HudEnemyDead, StageStep::StageFinish,
          StageStep::VictoryScheduled}},
        {"PlayerVictory",
         &GameMgr::PlayerVictory,
         {StageStep::CameraPlayerVictory, StageStep::PlayerVictory, StageStep::EndingPanelShown,
          StageStep::AdsRoundEnded, StageStep::LevelSuccessSent}},
        {"ShowStart",
         &GameMgr::ShowStart,
         {StageStep::JoystickLocked, StageStep::InputLocked, StageStep::CameraShowStart}},
        {"GameRestart",
         &GameMgr::GameRestart,
         {StageStep::AdsRoundEnded, StageStep::RunReset, StageStep::SceneReloadAsked,
          StageStep::HudRefreshed}},
    };
    // No frame runs inside this loop, so delayed work appears only as its scheduling step, such as
    // HudFightScheduled. The cases share one GameMgr, and each starts from the state the one
    // before left.
    for (const Case& c : cases) {
        steps.clear();
        std::invoke(c.op, *mgr);
        EXPECT_EQ(steps, c.expected) << c.name;
    }
}

TEST_F(GameMgrFlow, LevelStartOnceIsSentOnlyWhenTheLevelDiffersFromTheLastSent) {
    started();
    PlayerData& data = PlayerData::Instance();
    data.curGameLv(4);
    // The last level sent is 3 and the current one is 4, so this start counts as new. Sending it
    // moves nextSendLv to 4, which is what keeps the second start below from sending
    // LevelStartOnce again.
    data.nextSendLv(3);
    mgr->GameStart();
    EXPECT_THAT(eventTypes(), ElementsAre(CollectInfoEvent::EventType::LevelStart,
                                          CollectInfoEvent::EventType::LevelStartOnce));
    EXPECT_EQ(data.nextSendLv(), 4);
    EXPECT_EQ(GameDataMgr::Instance().gameStage, GameStage::Running);

    // Restarting the same level: only LevelStart.
    CollectInfoEvent::sent().clear();
    mgr->GameStart();
    EXPECT_THAT(eventTypes(), ElementsAre(CollectInfoEvent::EventType::LevelStart));
    EXPECT_EQ(CollectInfoEvent::sent().front().second, (CollectInfoEvent::Params{"level", "4"}));
}

TEST_F(GameMgrFlow, FightingBeginsOneSecondAfterTheFinishLine) {
    started();
    // GameStart is not called here, so the stage is set by hand to make the later change to
    // Fighting visible.
    GameDataMgr::Instance().gameStage = GameStage::Running;
    mgr->BeginFight();
    runSeconds(0.9f);
    EXPECT_EQ(GameDataMgr::Instance().gameStage, GameStage::Running);
    runSeconds(0.2f);
    EXPECT_EQ(GameDataMgr::Instance().gameStage, GameStage::Fighting);
    // The frames run above report other steps as well, so the check asks for these two among them,
    // in any order.
    EXPECT_THAT(steps, IsSupersetOf({StageStep::HudBeginFight, StageStep::StageFighting}));
}

TEST_F(GameMgrFlow, VictoryPanelOpensOneSecondAfterTheEnemyFalls) {
    started();
    GameDataMgr::Instance().gameStage = GameStage::Fighting;
    mgr->EnemyDead();
    EXPECT_EQ(GameDataMgr::Instance().gameStage, GameStage::Finish);
    // take() also empties the record, so the checks below see just the panels asked for after this
    // point.
    EXPECT_TRUE(panels->take().empty()) << "EnemyDead opens no panel";
    runSeconds(0.9f);
    EXPECT_TRUE(panels->take().empty());
    runSeconds(0.2f);
    EXPECT_THAT(panels->take(), ElementsAre(PanelType::GameEndingPanel));
}

TEST_F(GameMgrFlow, NextLevelRaisesTheSavedLevelThenRestarts) {
    started();
    PlayerData::Instance().curGameLv(5);
    mgr->NextLv();
    EXPECT_EQ(PlayerData::Instance().curGameLv(), 6);
    // Guards the two index reads. The rest of the list belongs to the restart, whose full order
    // TransitionsCallTheirPartsInOrder checks under GameRestart.
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0], StageStep::LevelAdvanced);
    EXPECT_EQ(steps[1], StageStep::AdsRoundEnded);
}

TEST_F(GameMgrFlow, BackAndHomeInOneFrameAskTheHostToExitTwice) {
    started();
    // The counter lives in a singleton and may already be above zero, so the test compares
    // differences.
    const int before = PlatformSetting::Instance().exitRequests;
    // Neither key is released, so both are still held in the second frame, where the count must
    // stay at 2.
    engine.input().keyDown(wm::Key::Escape);
    engine.input().keyDown(wm::Key::Home);
    engine.frame(kFrame);
    EXPECT_EQ(PlatformSetting::Instance().exitRequests - before, 2);
    engine.frame(kFrame);
    EXPECT_EQ(PlatformSetting::Instance().exitRequests - before, 2) << "a held key does not repeat";
}

TEST_F(GameMgrFlow, PhysicsStepWorkRunsInEveryStageButLoading) {
    started();
    for (GameStage stage :
         {GameStage::Loading, GameStage::Preparing, GameStage::Finish, GameStage::Fighting}) {
        GameDataMgr::Instance().gameStage = stage;
        steps.clear();
        // Several frames are run so that a physics step can fall within them; a single frame might
        // not contain one.
        runSeconds(0.1f);
        const bool stepped = std::find(steps.begin(), steps.end(), StageStep::CameraStepped) != steps.end();
        EXPECT_EQ(stepped, stage != GameStage::Loading) << static_cast<int>(stage);
    }
}

TEST_F(GameMgrFlow, PlayTimeCountsRealSecondsAndIgnoresTheTimeScale) {
    started();
    PlayerData& data = PlayerData::Instance();
    const int before = data.TotalTime();
    CollectInfoEvent::sent().clear();
    // Stops scaled time completely; the counter must go on with real time.
    engine.clock().timeScale = 0;
    // Slightly more than two seconds lets two whole seconds complete but not a third, hence a
    // total of 2 and one Time event for each.
    runSeconds(2.05f);
    EXPECT_EQ(data.TotalTime() - before, 2);
    EXPECT_THAT(eventTypes(),
                ElementsAre(CollectInfoEvent::EventType::Time, CollectInfoEvent::EventType::Time));
    engine.clock().timeScale = 1;
}

} // namespace
} // namespace wendmoor
