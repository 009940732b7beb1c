#include "stage/GameMgr.h"

#include "core/GameDataMgr.h"
#include "data/DataTestFixture.h"
#include "data/PlayerData.h"
#include "host/CollectInfoEvent.h"
#include "host/PlatformSetting.h"
#include "platform/scene/Engine.h"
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
        GameMgr::stepObserver = [this](std::string_view step) { steps.emplace_back(step); };
        CollectInfoEvent::sent().clear();
        GameDataMgr::Instance().gameStage = GameStage::Preparing;
        engine.makeCurrent();
        panels.emplace(engine);
        mgr = &engine.createObject("GameMgr").addComponent<GameMgr>();
    }
    void TearDown() override {
        GameMgr::stepObserver = {};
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
    void runSeconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame)
            engine.frame(kFrame);
    }

    wm::Engine engine;
    std::optional<test::PanelRequests> panels;
    GameMgr* mgr = nullptr;
    std::vector<std::string> steps;
};

TEST_F(GameMgrFlow, CreationSetsTheInstanceAndAsksForThirtyFramesPerSecond) {
    EXPECT_EQ(GameMgr::Instance, mgr);
    EXPECT_EQ(engine.clock().targetFrameRate, 30);
}

TEST_F(GameMgrFlow, FirstFrameInitialisesInTheFixedOrderAndOpensTheMaskOneSecondLater) {
    engine.frame(kFrame);
    const std::vector<std::string> init(steps.begin(), steps.begin() + 13);
    EXPECT_THAT(init, ElementsAre("ResourcesMgr.Init", "DeviceQualitySetting.Init", "AudioMgr.Init",
                                  "AdManager.Init", "PlayerMovementCtrl.isRoadCreateFinish", "RoadCtrl.Init",
                                  "BgCtrl.Init", "CameraMgr.Init", "PlayerCtrl.Init", "EnemyCtrl.Init",
                                  "AudioMgr.PlayMusic", "PlayerInput.Init", "schedule InitEnd"));
    steps.clear();
    runSeconds(0.9f);
    EXPECT_THAT(steps, ::testing::Not(::testing::Contains("LoadingMask.LoadSceneSuccess")));
    runSeconds(0.2f);
    EXPECT_THAT(steps, ::testing::Contains("LoadingMask.LoadSceneSuccess"));
}

TEST_F(GameMgrFlow, TransitionsCallTheirPartsInOrder) {
    started();
    struct Case {
        const char* name;
        void (GameMgr::*op)();
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"GameReady",
         &GameMgr::GameReady,
         {"PlayerCtrl.RotatePlayer", "CameraMgr.SetRun", "StartPlatform.OpenDoor", "JoyMove.canMove=true"}},
        {"GamePause",
         &GameMgr::GamePause,
         {"PlayerCtrl.GamePause", "EnemyCtrl.GamePause", "CameraMgr.GamePause"}},
        {"GameResume",
         &GameMgr::GameResume,
         {"PlayerCtrl.GameResume", "EnemyCtrl.GameResume", "CameraMgr.GameResume"}},
        {"BeginFight",
         &GameMgr::BeginFight,
         {"CameraMgr.BeginFight", "PlayerCtrl.BeginFight", "EnemyCtrl.BeginFight", "schedule UIBeginFight"}},
        {"PlayerDead",
         &GameMgr::PlayerDead,
         {"PlayerCtrl.PlayerDead", "CameraMgr.PlayerDead", "EnemyCtrl.PlayerDead", "GameUIPanel.GameLose",
          "UIMgr.ShowPanel(GameLosePanel)", "stage=Finish", "LevelFail"}},
        {"PlayerReborn",
         &GameMgr::PlayerReborn,
         {"PlayerCtrl.PlayerReborn", "EnemyCtrl.PlayerReborn", "GameUIPanel.PlayerReborn", "stage=Fighting"}},
        {"EnemyDead",
         &GameMgr::EnemyDead,
         {"EnemyCtrl.EnemyDead", "CameraMgr.EnemyDead", "GameUIPanel.EnemyDead", "stage=Finish",
          "schedule PlayerVictory"}},
        {"PlayerVictory",
         &GameMgr::PlayerVictory,
         {"CameraMgr.PlayerVictory", "PlayerCtrl.PlayerVictory", "UIMgr.ShowPanel(GameEndingPanel)",
          "ADInterface.IsBeginGame=false", "LevelSuccess"}},
        {"ShowStart",
         &GameMgr::ShowStart,
         {"JoyMove.canMove=false", "PlayerInput.canMove=false", "CameraMgr.ShowStart"}},
        {"GameRestart",
         &GameMgr::GameRestart,
         {"ADInterface.IsBeginGame=false", "GameDataMgr.Reset", "ResourcesMgr.LoadScene",
          "GameUIPanel.RefreshPanelState"}},
    };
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
    GameDataMgr::Instance().gameStage = GameStage::Running;
    mgr->BeginFight();
    runSeconds(0.9f);
    EXPECT_EQ(GameDataMgr::Instance().gameStage, GameStage::Running);
    runSeconds(0.2f);
    EXPECT_EQ(GameDataMgr::Instance().gameStage, GameStage::Fighting);
    EXPECT_THAT(steps, IsSupersetOf({"GameUIPanel.BeginFight", "stage=Fighting"}));
}

TEST_F(GameMgrFlow, VictoryPanelOpensOneSecondAfterTheEnemyFalls) {
    started();
    GameDataMgr::Instance().gameStage = GameStage::Fighting;
    mgr->EnemyDead();
    EXPECT_EQ(GameDataMgr::Instance().gameStage, GameStage::Finish);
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
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0], "PlayerData.curGameLv+1");
    EXPECT_EQ(steps[1], "ADInterface.IsBeginGame=false");
}

TEST_F(GameMgrFlow, BackAndHomeInOneFrameAskTheHostToExitTwice) {
    started();
    const int before = PlatformSetting::Instance().exitRequests;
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
        runSeconds(0.1f);
        const bool stepped = std::find(steps.begin(), steps.end(), "CameraMgr.UpdateFrame") != steps.end();
        EXPECT_EQ(stepped, stage != GameStage::Loading) << static_cast<int>(stage);
    }
}

TEST_F(GameMgrFlow, PlayTimeCountsRealSecondsAndIgnoresTheTimeScale) {
    started();
    PlayerData& data = PlayerData::Instance();
    const int before = data.TotalTime();
    CollectInfoEvent::sent().clear();
    engine.clock().timeScale = 0;
    runSeconds(2.05f);
    EXPECT_EQ(data.TotalTime() - before, 2);
    EXPECT_THAT(eventTypes(),
                ElementsAre(CollectInfoEvent::EventType::Time, CollectInfoEvent::EventType::Time));
    engine.clock().timeScale = 1;
}

} // namespace
} // namespace wendmoor
