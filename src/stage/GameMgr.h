#pragma once
/// GameMgr: the spine of the main scene. Initialises the scene's singletons in a fixed order,
/// moves the run through its stages by calling the player, the enemy, the camera and the HUD
/// in a fixed order at every transition, drives the per-frame input and the per-physics-step
/// camera and enemy work, counts play time and asks the host to exit on the back or home key.
/// It holds no game data of its own.

#include "core/StageCalls.h"
#include "platform/scene/Component.h"
#include "platform/time/Intervals.h"

#include <functional>
#include <string>
#include <string_view>

namespace wendmoor {

class GameMgr : public wm::Component, public StageCalls {
public:
    static GameMgr* Instance;

    void awake() override; // on creation: Instance, 30 frames per second
    void start() override; // on the first frame: Init, then the play-time interval
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

    void InitEnd();
    void ShowStart();
    void ShowEnd();
    void GameReady();
    void GameStart() override;
    void GamePause();
    void GameResume();
    void BeginFight() override;
    void PlayerDead() override;
    void PlayerReborn();
    void EnemyDead() override;
    void PlayerVictory();
    void BeginRestartLv();
    void BeginNextLv();
    void NextLv();
    void GameRestart();
    void LoadSceneSuccessCallBack();
    void ShowTipText(const std::string& content);
    void HideTipText();

    /// Told of every step of every transition, in order, by name ("CameraMgr.GameStart",
    /// "stage=Running", "LevelStart" …): tests pin the order, the simulator can log it.
    static inline std::function<void(std::string_view)> stepObserver;

private:
    void Init();
    void UIBeginFight();
    void ChangeGameStageFighting();
    void ExitCheck();
    static void trace(std::string_view step);

    wm::IntervalHandle _playTime;
};

} // namespace wendmoor
