/*
 * Turns a StageStep into readable text by using its value as an index into a table of names. The
 * table and the enum must keep the same order and length, because nothing but position links them.
 */
#include "stage/StageStep.h"

#include <array>
#include <cstddef>

namespace wendmoor {

namespace {

// A step added to the enum needs its name at the same position here and a larger size. A surplus
// name does not compile, but a missing one leaves an empty string at the end, and a misplaced one
// shifts the names after it.
constexpr std::array<std::string_view, 67> kNames = {
    "AttemptBegan",
    "ResourcesMgr.Init",
    "DeviceQualitySetting.Init",
    "AudioMgr.Init",
    "AdManager.Init",
    "PlayerMovementCtrl.isRoadCreateFinish",
    "RoadCtrl.Init",
    "BgCtrl.Init",
    "CameraMgr.Init",
    "PlayerCtrl.Init",
    "EnemyCtrl.Init",
    "AudioMgr.PlayMusic",
    "PlayerInput.Init",
    "schedule InitEnd",
    "LoadingMask.LoadSceneSuccess",
    "JoyMove.canMove=false",
    "PlayerInput.canMove=false",
    "CameraMgr.ShowStart",
    "CameraMgr.ShowEnd",
    "PlayerCtrl.RotatePlayer",
    "CameraMgr.SetRun",
    "StartPlatform.OpenDoor",
    "JoyMove.canMove=true",
    "CameraMgr.GameStart",
    "PlayerCtrl.GameStart",
    "GameUIPanel.GameStart",
    "stage=Running",
    "LevelStart",
    "LevelStartOnce",
    "PlayerCtrl.GamePause",
    "EnemyCtrl.GamePause",
    "CameraMgr.GamePause",
    "PlayerCtrl.GameResume",
    "EnemyCtrl.GameResume",
    "CameraMgr.GameResume",
    "CameraMgr.BeginFight",
    "PlayerCtrl.BeginFight",
    "EnemyCtrl.BeginFight",
    "schedule UIBeginFight",
    "GameUIPanel.BeginFight",
    "stage=Fighting",
    "PlayerCtrl.PlayerDead",
    "CameraMgr.PlayerDead",
    "EnemyCtrl.PlayerDead",
    "GameUIPanel.GameLose",
    "UIMgr.ShowPanel(GameLosePanel)",
    "stage=Finish",
    "LevelFail",
    "PlayerCtrl.PlayerReborn",
    "EnemyCtrl.PlayerReborn",
    "GameUIPanel.PlayerReborn",
    "EnemyCtrl.EnemyDead",
    "CameraMgr.EnemyDead",
    "GameUIPanel.EnemyDead",
    "schedule PlayerVictory",
    "CameraMgr.PlayerVictory",
    "PlayerCtrl.PlayerVictory",
    "UIMgr.ShowPanel(GameEndingPanel)",
    "ADInterface.IsBeginGame=false",
    "LevelSuccess",
    "PlayerData.curGameLv+1",
    "GameDataMgr.Reset",
    "ResourcesMgr.LoadScene",
    "GameUIPanel.RefreshPanelState",
    "PlatformSetting.ExitGame",
    "CameraMgr.UpdateFrame",
    "EnemyCtrl.UpdateFrame",
};

} // namespace

// AttemptBegan is 0 and StageFighting is 40, which gives "stage=Fighting". A value outside the
// table, including a negative one that the cast makes huge, gives "?". The names are literals, so
// the returned view stays valid.
std::string_view StageStepName(StageStep step) {
    const auto i = static_cast<std::size_t>(step);
    return i < kNames.size() ? kNames[i] : std::string_view{"?"};
}

} // namespace wendmoor
