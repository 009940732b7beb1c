#include "stage/GameMgr.h"

#include "audio/AudioMgr.h"
#include "camera/CameraMgr.h"
#include "core/GameDataMgr.h"
#include "data/DeviceQualitySetting.h"
#include "data/PlayerData.h"
#include "data/ResourcesMgr.h"
#include "duel/EnemyCtrl.h"
#include "host/AdManager.h"
#include "host/CollectInfoEvent.h"
#include "host/PlatformSetting.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "player/JoyMove.h"
#include "player/PlayerCtrl.h"
#include "player/PlayerInput.h"
#include "player/PlayerMovementCtrl.h"
#include "stage/LoadingMask.h"
#include "track/BgCtrl.h"
#include "track/RoadCtrl.h"
#include "track/StartPlatform.h"
#include "ui/UIMgr.h"
#include "ui/panels/GameUIPanel.h"

#include <string>

namespace wendmoor {

GameMgr* GameMgr::Instance = nullptr;

namespace {

CollectInfoEvent::Params levelParams() {
    return {"level", std::to_string(PlayerData::Instance().curGameLv())};
}

/// The scene's own singletons: the stage controller relies on them being in the main scene.
/// A missing one is a content error, logged once per call instead of crashing the run.
template <class T> T* sceneInstance(const char* what) {
    if (!T::Instance) wm::log::error("GameMgr: the main scene has no {}", what);
    return T::Instance;
}

} // namespace

void GameMgr::trace(StageStep step) {
    if (stepReported.empty()) return;
    const GameDataMgr& run = GameDataMgr::Instance();
    stepReported.raise(
        {step, PlayerData::Instance().curGameLv(), run.gameStage, run.playerLvNum(), run.playerLvMaxNum});
}

void GameMgr::awake() {
    Instance = this;
    StageCalls::Instance = this;
    engine().clock().targetFrameRate = 30;
}

void GameMgr::onDestroy() {
    if (Instance == this) Instance = nullptr;
    if (StageCalls::Instance == this) StageCalls::Instance = nullptr;
}

void GameMgr::start() {
    Init();
    _playTime = engine().intervals().every(1.0, object(), [] {
        PlayerData& data = PlayerData::Instance();
        data.TotalTime(data.TotalTime() + 1);
        CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::Time, {});
    });
}

void GameMgr::Init() {
    trace(StageStep::AttemptBegan);
    trace(StageStep::ResourcesInit);
    ResourcesMgr::Instance().Init();
    trace(StageStep::DeviceQualityInit);
    DeviceQualitySetting::Instance().Init();
    trace(StageStep::AudioInit);
    AudioMgr::Instance().Init();
    trace(StageStep::AdsInit);
    AdManager::Instance().Init();
    trace(StageStep::RoadMarkedUnbuilt);
    if (auto* movement = sceneInstance<PlayerMovementCtrl>("PlayerMovementCtrl"))
        movement->isRoadCreateFinish = false;
    trace(StageStep::RoadInit);
    if (auto* road = sceneInstance<RoadCtrl>("RoadCtrl")) road->Init();
    trace(StageStep::SceneryInit);
    BgCtrl::Instance().Init();
    trace(StageStep::CameraInit);
    CameraMgr::Instance().Init();
    trace(StageStep::PlayerInit);
    if (auto* player = sceneInstance<PlayerCtrl>("PlayerCtrl")) player->Init();
    trace(StageStep::EnemyInit);
    if (auto* enemy = sceneInstance<EnemyCtrl>("EnemyCtrl")) enemy->Init();
    trace(StageStep::MusicStarted);
    AudioMgr::Instance().PlayMusic(MusicName::bg_music);
    trace(StageStep::InputInit);
    PlayerInput::Instance().Init();
    trace(StageStep::InitEndScheduled);
    invoke("InitEnd", 1.0f, [this] { InitEnd(); });
}

void GameMgr::InitEnd() {
    trace(StageStep::MaskOpened);
    LoadingMask::Instance().LoadSceneSuccess();
}

void GameMgr::ShowStart() {
    trace(StageStep::JoystickLocked);
    if (PlayerCtrl* player = PlayerCtrl::Instance) {
        if (JoyMove* joy = player->joyMove.get()) joy->canMove = false;
    }
    trace(StageStep::InputLocked);
    PlayerInput::Instance().canMove = false;
    trace(StageStep::CameraShowStart);
    CameraMgr::Instance().ShowStart();
}

void GameMgr::ShowEnd() {
    trace(StageStep::CameraShowEnd);
    CameraMgr::Instance().ShowEnd();
}

void GameMgr::GameReady() {
    PlayerCtrl* player = sceneInstance<PlayerCtrl>("PlayerCtrl");
    trace(StageStep::PlayerTurned);
    if (player) player->RotatePlayer({0, 0, 0});
    trace(StageStep::CameraSetRun);
    CameraMgr::Instance().SetRun();
    trace(StageStep::DoorOpened);
    StartPlatform::Instance().OpenDoor();
    trace(StageStep::JoystickFreed);
    if (player) {
        if (JoyMove* joy = player->joyMove.get()) joy->canMove = true;
    }
}

void GameMgr::GameStart() {
    trace(StageStep::CameraGameStart);
    CameraMgr::Instance().GameStart();
    trace(StageStep::PlayerGameStart);
    if (auto* player = sceneInstance<PlayerCtrl>("PlayerCtrl")) player->GameStart();
    trace(StageStep::HudGameStart);
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->GameStart();
    trace(StageStep::StageRunning);
    GameDataMgr::Instance().gameStage = GameStage::Running;
    trace(StageStep::LevelStartSent);
    CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::LevelStart, levelParams());
    PlayerData& data = PlayerData::Instance();
    if (data.nextSendLv() != data.curGameLv()) {
        trace(StageStep::LevelStartOnceSent);
        CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::LevelStartOnce, levelParams());
        data.nextSendLv(data.curGameLv());
    }
}

void GameMgr::GamePause() {
    trace(StageStep::PlayerPaused);
    if (auto* player = PlayerCtrl::Instance) player->GamePause();
    trace(StageStep::EnemyPaused);
    if (auto* enemy = EnemyCtrl::Instance) enemy->GamePause();
    trace(StageStep::CameraPaused);
    CameraMgr::Instance().GamePause();
}

void GameMgr::GameResume() {
    trace(StageStep::PlayerResumed);
    if (auto* player = PlayerCtrl::Instance) player->GameResume();
    trace(StageStep::EnemyResumed);
    if (auto* enemy = EnemyCtrl::Instance) enemy->GameResume();
    trace(StageStep::CameraResumed);
    CameraMgr::Instance().GameResume();
}

void GameMgr::BeginFight() {
    trace(StageStep::CameraBeginFight);
    CameraMgr::Instance().BeginFight();
    trace(StageStep::PlayerBeginFight);
    if (auto* player = PlayerCtrl::Instance) player->BeginFight();
    trace(StageStep::EnemyBeginFight);
    if (auto* enemy = EnemyCtrl::Instance) enemy->BeginFight();
    trace(StageStep::HudFightScheduled);
    invoke("UIBeginFight", 1.0f, [this] { UIBeginFight(); });
}

void GameMgr::UIBeginFight() {
    trace(StageStep::HudBeginFight);
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->BeginFight();
    ChangeGameStageFighting();
}

void GameMgr::ChangeGameStageFighting() {
    trace(StageStep::StageFighting);
    GameDataMgr::Instance().gameStage = GameStage::Fighting;
}

void GameMgr::PlayerDead() {
    trace(StageStep::PlayerDead);
    if (auto* player = PlayerCtrl::Instance) player->PlayerDead();
    trace(StageStep::CameraPlayerDead);
    CameraMgr::Instance().PlayerDead();
    trace(StageStep::EnemyPlayerDead);
    if (auto* enemy = EnemyCtrl::Instance) enemy->PlayerDead();
    trace(StageStep::HudGameLose);
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->GameLose();
    trace(StageStep::LosePanelShown);
    if (UIMgr* ui = UIMgr::Instance) ui->ShowPanel(PanelType::GameLosePanel);
    trace(StageStep::StageFinish);
    GameDataMgr::Instance().gameStage = GameStage::Finish;
    trace(StageStep::LevelFailSent);
    CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::LevelFail, levelParams());
}

void GameMgr::PlayerReborn() {
    trace(StageStep::PlayerReborn);
    if (auto* player = PlayerCtrl::Instance) player->PlayerReborn();
    trace(StageStep::EnemyPlayerReborn);
    if (auto* enemy = EnemyCtrl::Instance) enemy->PlayerReborn();
    trace(StageStep::HudPlayerReborn);
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->PlayerReborn();
    trace(StageStep::StageFighting);
    GameDataMgr::Instance().gameStage = GameStage::Fighting;
}

void GameMgr::EnemyDead() {
    trace(StageStep::EnemyDead);
    if (auto* enemy = EnemyCtrl::Instance) enemy->EnemyDead();
    trace(StageStep::CameraEnemyDead);
    CameraMgr::Instance().EnemyDead();
    trace(StageStep::HudEnemyDead);
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->EnemyDead();
    trace(StageStep::StageFinish);
    GameDataMgr::Instance().gameStage = GameStage::Finish;
    trace(StageStep::VictoryScheduled);
    invoke("PlayerVictory", 1.0f, [this] { PlayerVictory(); });
}

void GameMgr::PlayerVictory() {
    trace(StageStep::CameraPlayerVictory);
    CameraMgr::Instance().PlayerVictory();
    trace(StageStep::PlayerVictory);
    if (auto* player = PlayerCtrl::Instance) player->PlayerVictory();
    trace(StageStep::EndingPanelShown);
    if (UIMgr* ui = UIMgr::Instance) ui->ShowPanel(PanelType::GameEndingPanel);
    trace(StageStep::AdsRoundEnded);
    ADInterface::Instance().IsBeginGame = false;
    trace(StageStep::LevelSuccessSent);
    CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::LevelSuccess, levelParams());
}

void GameMgr::BeginRestartLv() {
    LoadingMask::Instance().BeginRestartLv();
}

void GameMgr::BeginNextLv() {
    LoadingMask::Instance().BeginNextLv();
}

void GameMgr::NextLv() {
    trace(StageStep::LevelAdvanced);
    PlayerData& data = PlayerData::Instance();
    data.curGameLv(data.curGameLv() + 1);
    GameRestart();
}

void GameMgr::GameRestart() {
    trace(StageStep::AdsRoundEnded);
    ADInterface::Instance().IsBeginGame = false;
    trace(StageStep::RunReset);
    GameDataMgr::Instance().Reset();
    trace(StageStep::SceneReloadAsked);
    ResourcesMgr::Instance().LoadScene("Wendmoor", false);
    trace(StageStep::HudRefreshed);
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->RefreshPanelState(true);
}

void GameMgr::LoadSceneSuccessCallBack() {
    LoadingMask::Instance().LoadSceneSuccess();
}

void GameMgr::ShowTipText(const std::string& content) {
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->ShowTipText(content);
}

void GameMgr::HideTipText() {
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->HideTipText();
}

void GameMgr::update() {
    PlayerInput::Instance().UpdataFram(engine().clock().deltaTime);
    ExitCheck();
    LevelFrameBudgetCheck();
}

void GameMgr::LevelFrameBudgetCheck() {
    const GameStage stage = GameDataMgr::Instance().gameStage;
    if (stage != GameStage::Running && stage != GameStage::Fighting) {
        _levelFrames = 0;
        return;
    }
    if (++_levelFrames <= kLevelFrameBudget) return;
    wm::log::error("level {}: not ended after {} frames of play; it ends as a loss",
                   PlayerData::Instance().curGameLv(), kLevelFrameBudget);
    _levelFrames = 0;
    PlayerDead();
}

void GameMgr::ExitCheck() {
    const wm::Input& input = engine().input();
    if (input.getKeyDown(wm::Key::Escape)) {
        trace(StageStep::ExitAsked);
        PlatformSetting::Instance().ExitGame();
    }
    if (input.getKeyDown(wm::Key::Home)) {
        trace(StageStep::ExitAsked);
        PlatformSetting::Instance().ExitGame();
    }
}

void GameMgr::fixedUpdate() {
    if (GameDataMgr::Instance().gameStage == GameStage::Loading) return;
    const float step = engine().clock().fixedDeltaTime;
    trace(StageStep::CameraStepped);
    CameraMgr::Instance().UpdateFrame(step);
    trace(StageStep::EnemyStepped);
    if (auto* enemy = EnemyCtrl::Instance) enemy->UpdateFrame(step);
}

} // namespace wendmoor
