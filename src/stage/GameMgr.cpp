/*
 * Drives a level from start-up to its end by calling the player, enemy, camera, HUD and reporting
 * services in a set order. start() runs Init, and a second later InitEnd opens the mask. GameStart
 * sets the stage shared through GameDataMgr to Running, BeginFight leads to Fighting a second
 * later, and PlayerDead or EnemyDead sets Finish. Restart and next level pass through LoadingMask,
 * which calls back into GameRestart or NextLv once closed. update() and fixedUpdate() read the
 * same stage to decide whether to count frames or step the camera and enemy.
 */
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

// Null before awake and again after onDestroy, so callers test it before use.
GameMgr* GameMgr::Instance = nullptr;

namespace {

// The level is read at the moment of the call: on level 3 the event carries "level" and "3".
// Events must therefore be sent before NextLv raises the number.
CollectInfoEvent::Params levelParams() {
    return {"level", std::to_string(PlayerData::Instance().curGameLv())};
}

/// The scene's own singletons: the stage controller relies on them being in the main scene.
/// A missing one is a content error, logged once per call instead of crashing the run.
template <class T> T* sceneInstance(const char* what) {
    // The null is still returned after the log, so each caller tests the result and skips its
    // step.
    if (!T::Instance) wm::log::error("GameMgr: the main scene has no {}", what);
    return T::Instance;
}

} // namespace

void GameMgr::trace(std::string_view step) {
    if (stepObserver) stepObserver(step);
}

// Publishes the controller under two pointers, so track code can reach it through StageCalls
// without knowing GameMgr. The frame rate set here is what makes kLevelFrameBudget last 200
// seconds.
void GameMgr::awake() {
    Instance = this;
    StageCalls::Instance = this;
    engine().clock().targetFrameRate = 30;
}

// Each pointer is cleared only while it still names this object; if another controller's awake has
// already taken it over, that one stays registered.
void GameMgr::onDestroy() {
    if (Instance == this) Instance = nullptr;
    if (StageCalls::Instance == this) StageCalls::Instance = nullptr;
}

void GameMgr::start() {
    Init();
    // Once a second the saved total goes up by one, say from 59 to 60, and a Time event is sent.
    // The callback tests no stage, so time in menus counts as well.
    _playTime = engine().intervals().every(1.0, object(), [] {
        PlayerData& data = PlayerData::Instance();
        data.TotalTime(data.TotalTime() + 1);
        CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::Time, {});
    });
}

// Shared services are set up before the scene's own objects. A missing scene singleton is logged
// and skipped, and the rest of the start-up still runs.
void GameMgr::Init() {
    trace("ResourcesMgr.Init");
    ResourcesMgr::Instance().Init();
    trace("DeviceQualitySetting.Init");
    DeviceQualitySetting::Instance().Init();
    trace("AudioMgr.Init");
    AudioMgr::Instance().Init();
    trace("AdManager.Init");
    AdManager::Instance().Init();
    trace("PlayerMovementCtrl.isRoadCreateFinish");
    // The flag drops before RoadCtrl::Init; cleared after it, a true value set while the road is
    // being built would be lost.
    if (auto* movement = sceneInstance<PlayerMovementCtrl>("PlayerMovementCtrl"))
        movement->isRoadCreateFinish = false;
    trace("RoadCtrl.Init");
    if (auto* road = sceneInstance<RoadCtrl>("RoadCtrl")) road->Init();
    trace("BgCtrl.Init");
    BgCtrl::Instance().Init();
    trace("CameraMgr.Init");
    CameraMgr::Instance().Init();
    trace("PlayerCtrl.Init");
    if (auto* player = sceneInstance<PlayerCtrl>("PlayerCtrl")) player->Init();
    trace("EnemyCtrl.Init");
    if (auto* enemy = sceneInstance<EnemyCtrl>("EnemyCtrl")) enemy->Init();
    trace("AudioMgr.PlayMusic");
    AudioMgr::Instance().PlayMusic(MusicName::bg_music);
    trace("PlayerInput.Init");
    PlayerInput::Instance().Init();
    trace("schedule InitEnd");
    // The mask's own opening takes 1.2 s of delay and 0.8 s of growth, so the view is fully open
    // about 3 s after Init.
    invoke("InitEnd", 1.0f, [this] { InitEnd(); });
}

void GameMgr::InitEnd() {
    trace("LoadingMask.LoadSceneSuccess");
    LoadingMask::Instance().LoadSceneSuccess();
}

// Locks the joystick and the player input before the camera begins its opening view. GameReady
// later frees the joystick. A missing player or joystick is skipped without a log.
void GameMgr::ShowStart() {
    trace("JoyMove.canMove=false");
    if (PlayerCtrl* player = PlayerCtrl::Instance) {
        if (JoyMove* joy = player->joyMove.get()) joy->canMove = false;
    }
    trace("PlayerInput.canMove=false");
    PlayerInput::Instance().canMove = false;
    trace("CameraMgr.ShowStart");
    CameraMgr::Instance().ShowStart();
}

void GameMgr::ShowEnd() {
    trace("CameraMgr.ShowEnd");
    CameraMgr::Instance().ShowEnd();
}

// The joystick is freed last, after the hero is turned, the camera switched and the door told to
// open. Without a player the camera and door steps still run.
void GameMgr::GameReady() {
    PlayerCtrl* player = sceneInstance<PlayerCtrl>("PlayerCtrl");
    trace("PlayerCtrl.RotatePlayer");
    if (player) player->RotatePlayer({0, 0, 0});
    trace("CameraMgr.SetRun");
    CameraMgr::Instance().SetRun();
    trace("StartPlatform.OpenDoor");
    StartPlatform::Instance().OpenDoor();
    trace("JoyMove.canMove=true");
    if (player) {
        if (JoyMove* joy = player->joyMove.get()) joy->canMove = true;
    }
}

// The stage becomes Running only after the camera, player and HUD have been told, and from then on
// LevelFrameBudgetCheck counts frames.
void GameMgr::GameStart() {
    trace("CameraMgr.GameStart");
    CameraMgr::Instance().GameStart();
    trace("PlayerCtrl.GameStart");
    if (auto* player = sceneInstance<PlayerCtrl>("PlayerCtrl")) player->GameStart();
    trace("GameUIPanel.GameStart");
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->GameStart();
    trace("stage=Running");
    GameDataMgr::Instance().gameStage = GameStage::Running;
    trace("LevelStart");
    CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::LevelStart, levelParams());
    PlayerData& data = PlayerData::Instance();
    // nextSendLv holds the last level reported as LevelStartOnce. With 2 stored and level 3
    // starting, the event is sent and 3 is stored; restarting level 3 then sends LevelStart alone.
    if (data.nextSendLv() != data.curGameLv()) {
        trace("LevelStartOnce");
        CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::LevelStartOnce, levelParams());
        data.nextSendLv(data.curGameLv());
    }
}

// The stage is left as it is, so GameResume needs no memory of whether the pause came during the
// run or the duel.
void GameMgr::GamePause() {
    trace("PlayerCtrl.GamePause");
    if (auto* player = PlayerCtrl::Instance) player->GamePause();
    trace("EnemyCtrl.GamePause");
    if (auto* enemy = EnemyCtrl::Instance) enemy->GamePause();
    trace("CameraMgr.GamePause");
    CameraMgr::Instance().GamePause();
}

void GameMgr::GameResume() {
    trace("PlayerCtrl.GameResume");
    if (auto* player = PlayerCtrl::Instance) player->GameResume();
    trace("EnemyCtrl.GameResume");
    if (auto* enemy = EnemyCtrl::Instance) enemy->GameResume();
    trace("CameraMgr.GameResume");
    CameraMgr::Instance().GameResume();
}

// The stage does not change here: it turns to Fighting a second later in UIBeginFight, together
// with the HUD.
void GameMgr::BeginFight() {
    trace("CameraMgr.BeginFight");
    CameraMgr::Instance().BeginFight();
    trace("PlayerCtrl.BeginFight");
    if (auto* player = PlayerCtrl::Instance) player->BeginFight();
    trace("EnemyCtrl.BeginFight");
    if (auto* enemy = EnemyCtrl::Instance) enemy->BeginFight();
    trace("schedule UIBeginFight");
    invoke("UIBeginFight", 1.0f, [this] { UIBeginFight(); });
}

void GameMgr::UIBeginFight() {
    trace("GameUIPanel.BeginFight");
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->BeginFight();
    // Runs even without a HUD, so the stage does not depend on the panel being there.
    ChangeGameStageFighting();
}

void GameMgr::ChangeGameStageFighting() {
    trace("stage=Fighting");
    GameDataMgr::Instance().gameStage = GameStage::Fighting;
}

// Also called by LevelFrameBudgetCheck, so it can be entered from Running as well as from
// Fighting. Setting Finish stops the frame count.
void GameMgr::PlayerDead() {
    trace("PlayerCtrl.PlayerDead");
    if (auto* player = PlayerCtrl::Instance) player->PlayerDead();
    trace("CameraMgr.PlayerDead");
    CameraMgr::Instance().PlayerDead();
    trace("EnemyCtrl.PlayerDead");
    if (auto* enemy = EnemyCtrl::Instance) enemy->PlayerDead();
    trace("GameUIPanel.GameLose");
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->GameLose();
    trace("UIMgr.ShowPanel(GameLosePanel)");
    if (UIMgr* ui = UIMgr::Instance) ui->ShowPanel(PanelType::GameLosePanel);
    trace("stage=Finish");
    GameDataMgr::Instance().gameStage = GameStage::Finish;
    trace("LevelFail");
    CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::LevelFail, levelParams());
}

// Goes from Finish straight back to Fighting. An update seen during Finish has set the frame count
// to zero, so the revived duel gets the full budget again.
void GameMgr::PlayerReborn() {
    trace("PlayerCtrl.PlayerReborn");
    if (auto* player = PlayerCtrl::Instance) player->PlayerReborn();
    trace("EnemyCtrl.PlayerReborn");
    if (auto* enemy = EnemyCtrl::Instance) enemy->PlayerReborn();
    trace("GameUIPanel.PlayerReborn");
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->PlayerReborn();
    trace("stage=Fighting");
    GameDataMgr::Instance().gameStage = GameStage::Fighting;
}

void GameMgr::EnemyDead() {
    trace("EnemyCtrl.EnemyDead");
    if (auto* enemy = EnemyCtrl::Instance) enemy->EnemyDead();
    trace("CameraMgr.EnemyDead");
    CameraMgr::Instance().EnemyDead();
    trace("GameUIPanel.EnemyDead");
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->EnemyDead();
    trace("stage=Finish");
    // Finish is set at once, not with the victory a second later, so the frame budget cannot turn
    // a won level into a loss in between.
    GameDataMgr::Instance().gameStage = GameStage::Finish;
    trace("schedule PlayerVictory");
    invoke("PlayerVictory", 1.0f, [this] { PlayerVictory(); });
}

// Runs a second after EnemyDead. The level number is still that of the level just won, because
// NextLv raises it only later.
void GameMgr::PlayerVictory() {
    trace("CameraMgr.PlayerVictory");
    CameraMgr::Instance().PlayerVictory();
    trace("PlayerCtrl.PlayerVictory");
    if (auto* player = PlayerCtrl::Instance) player->PlayerVictory();
    trace("UIMgr.ShowPanel(GameEndingPanel)");
    if (UIMgr* ui = UIMgr::Instance) ui->ShowPanel(PanelType::GameEndingPanel);
    trace("ADInterface.IsBeginGame=false");
    ADInterface::Instance().IsBeginGame = false;
    trace("LevelSuccess");
    CollectInfoEvent::SendAndGameEvent(CollectInfoEvent::EventType::LevelSuccess, levelParams());
}

// Only starts the mask's closing; the level itself restarts when the mask calls GameRestart.
void GameMgr::BeginRestartLv() {
    LoadingMask::Instance().BeginRestartLv();
}

void GameMgr::BeginNextLv() {
    LoadingMask::Instance().BeginNextLv();
}

// The number goes up before the reload, say from 4 to 5, so the scene loaded by GameRestart
// already reads the new level.
void GameMgr::NextLv() {
    trace("PlayerData.curGameLv+1");
    PlayerData& data = PlayerData::Instance();
    data.curGameLv(data.curGameLv() + 1);
    GameRestart();
}

void GameMgr::GameRestart() {
    trace("ADInterface.IsBeginGame=false");
    ADInterface::Instance().IsBeginGame = false;
    trace("GameDataMgr.Reset");
    // The run's data is reset before the load is asked for, so the new scene does not start from
    // the finished run's values.
    GameDataMgr::Instance().Reset();
    trace("ResourcesMgr.LoadScene");
    ResourcesMgr::Instance().LoadScene("Wendmoor", false);
    trace("GameUIPanel.RefreshPanelState");
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->RefreshPanelState(true);
}

// Reached through the callback that bootGame installs in ResourcesMgr.
void GameMgr::LoadSceneSuccessCallBack() {
    LoadingMask::Instance().LoadSceneSuccess();
}

void GameMgr::ShowTipText(const std::string& content) {
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->ShowTipText(content);
}

void GameMgr::HideTipText() {
    if (GameUIPanel* hud = GameUIPanel::Instance) hud->HideTipText();
}

// The budget check comes last, so a forced loss follows the frame's input handling.
void GameMgr::update() {
    PlayerInput::Instance().UpdataFram(engine().clock().deltaTime);
    ExitCheck();
    LevelFrameBudgetCheck();
}

void GameMgr::LevelFrameBudgetCheck() {
    const GameStage stage = GameDataMgr::Instance().gameStage;
    // Any stage outside the run and the duel clears the count, so each attempt starts from zero.
    // The change from Running to Fighting does not, so both share one budget.
    if (stage != GameStage::Running && stage != GameStage::Fighting) {
        _levelFrames = 0;
        return;
    }
    // The budget is 30 * 200 = 6000 frames: frame 6000 still returns here, and frame 6001 ends the
    // level.
    if (++_levelFrames <= kLevelFrameBudget) return;
    wm::log::error("level {}: not ended after {} frames of play; it ends as a loss",
                   PlayerData::Instance().curGameLv(), kLevelFrameBudget);
    _levelFrames = 0;
    PlayerDead();
}

// Tests no stage, so the exit keys work during loading and after the level's end too.
void GameMgr::ExitCheck() {
    const wm::Input& input = engine().input();
    if (input.getKeyDown(wm::Key::Escape)) {
        trace("PlatformSetting.ExitGame");
        PlatformSetting::Instance().ExitGame();
    }
    if (input.getKeyDown(wm::Key::Home)) {
        trace("PlatformSetting.ExitGame");
        PlatformSetting::Instance().ExitGame();
    }
}

// Nothing moves while Loading, but the camera and enemy still get steps in Finish. The fixed step
// keeps their motion independent of the frame rate.
void GameMgr::fixedUpdate() {
    if (GameDataMgr::Instance().gameStage == GameStage::Loading) return;
    const float step = engine().clock().fixedDeltaTime;
    trace("CameraMgr.UpdateFrame");
    CameraMgr::Instance().UpdateFrame(step);
    trace("EnemyCtrl.UpdateFrame");
    if (auto* enemy = EnemyCtrl::Instance) enemy->UpdateFrame(step);
}

} // namespace wendmoor
