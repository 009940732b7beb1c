#pragma once
/// The steps the stage controller takes at its start-up, at every transition and at every
/// physics step, in the order it takes them, with the run's values at that moment. Tests pin
/// the order; the drivers read a new attempt and the duel's start from them.

#include "core/GameStage.h"

#include <string_view>

namespace wendmoor {

enum class StageStep {
    AttemptBegan,
    ResourcesInit,
    DeviceQualityInit,
    AudioInit,
    AdsInit,
    RoadMarkedUnbuilt,
    RoadInit,
    SceneryInit,
    CameraInit,
    PlayerInit,
    EnemyInit,
    MusicStarted,
    InputInit,
    InitEndScheduled,
    MaskOpened,
    JoystickLocked,
    InputLocked,
    CameraShowStart,
    CameraShowEnd,
    PlayerTurned,
    CameraSetRun,
    DoorOpened,
    JoystickFreed,
    CameraGameStart,
    PlayerGameStart,
    HudGameStart,
    StageRunning,
    LevelStartSent,
    LevelStartOnceSent,
    PlayerPaused,
    EnemyPaused,
    CameraPaused,
    PlayerResumed,
    EnemyResumed,
    CameraResumed,
    CameraBeginFight,
    PlayerBeginFight,
    EnemyBeginFight,
    HudFightScheduled,
    HudBeginFight,
    StageFighting,
    PlayerDead,
    CameraPlayerDead,
    EnemyPlayerDead,
    HudGameLose,
    LosePanelShown,
    StageFinish,
    LevelFailSent,
    PlayerReborn,
    EnemyPlayerReborn,
    HudPlayerReborn,
    EnemyDead,
    CameraEnemyDead,
    HudEnemyDead,
    VictoryScheduled,
    CameraPlayerVictory,
    PlayerVictory,
    EndingPanelShown,
    AdsRoundEnded,
    LevelSuccessSent,
    LevelAdvanced,
    RunReset,
    SceneReloadAsked,
    HudRefreshed,
    ExitAsked,
    CameraStepped,
    EnemyStepped,
};

/// One reported step. The values are read when the step is reported, before its call is made.
struct StageEvent {
    StageStep step = StageStep::AttemptBegan;
    /// The level being played.
    int level = 0;
    /// The run's stage.
    GameStage stage = GameStage::Loading;
    /// The power collected on the road and the level's power ceiling.
    int power = 0;
    int ceiling = 0;
};

/// A readable name for logs and test messages ("CameraMgr.BeginFight", "stage=Running" …).
std::string_view StageStepName(StageStep step);

} // namespace wendmoor
