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
    void ShowEnd() override;
    void GameReady() override;
    void GameStart() override;
    void GamePause() override;
    void GameResume() override;
    void BeginFight() override;
    void PlayerDead() override;
    void PlayerReborn() override;
    void EnemyDead() override;
    void PlayerVictory();
    void BeginRestartLv() override;
    void BeginNextLv() override;
    void NextLv();
    void GameRestart();
    void LoadSceneSuccessCallBack();
    void ShowTipText(const std::string& content);
    void HideTipText();

    /// Raised at every step of the start-up, of every transition and of every physics step, in
    /// order: tests pin the order, the drivers see a new attempt begin and the duel start.
    static inline wm::Event<const StageEvent&> stepReported;

    /// Frames a level may spend running and fighting (200 s at 30 frames a second, about twice
    /// the longest level): past them a level that cannot end (a broken template, a finish that
    /// is never reached) ends as a loss, so no player is trapped in it.
    static constexpr int kLevelFrameBudget = 30 * 200;

private:
    void Init();
    void UIBeginFight();
    void ChangeGameStageFighting();
    void ExitCheck();
    /// Counts the frames of the level's run and duel and ends it as a loss past the budget.
    void LevelFrameBudgetCheck();
    static void trace(StageStep step);

    wm::IntervalHandle _playTime;
    int _levelFrames = 0;
};

} // namespace wendmoor
