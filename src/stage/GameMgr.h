#pragma once
/// GameMgr: the spine of the main scene. Initialises the scene's singletons in a fixed order,
/// moves the run through its stages by calling the player, the enemy, the camera and the HUD
/// in a fixed order at every transition, drives the per-frame input and the per-physics-step
/// camera and enemy work, counts play time and asks the host to exit on the back or home key.
/// It holds no game data of its own.

#include "core/StageCalls.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/time/Intervals.h"
#include "stage/StageStep.h"

#include <string>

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
    void ShowStart() override;
    void ShowEnd();
    void GameReady() override;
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

    /// Raised at every step of the start-up, of every transition and of every physics step, in
    /// order: tests pin the order, the drivers see a new attempt begin and the duel start.
    static inline wm::Event<const StageEvent&> stepReported;

private:
    void Init();
    void UIBeginFight();
    void ChangeGameStageFighting();
    void ExitCheck();
    static void trace(StageStep step);

    wm::IntervalHandle _playTime;
};

} // namespace wendmoor
