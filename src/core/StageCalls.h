#pragma once
/// StageCalls: the stage transitions a subsystem asks for. The main scene's stage controller
/// registers itself here while it lives, so the runner, the road and the duel reach the stage
/// that drives them without including it.

namespace wendmoor {

class StageCalls {
public:
    /// The live stage controller; nullptr outside the main scene.
    static inline StageCalls* Instance = nullptr;

    /// The element choice is complete (or the level has none): the hero turns to the road, the
    /// camera starts its run transition and the start platform opens.
    virtual void GameReady() = 0;
    /// A screen opened over the home panel: the touch input stops moving the hero.
    virtual void ShowStart() = 0;
    /// That screen closed again (the camera's hook for it).
    virtual void ShowEnd() = 0;
    /// The first tap: the run starts.
    virtual void GameStart() = 0;
    /// The runner crossed the finish line: the duel begins.
    virtual void BeginFight() = 0;
    /// The runner fell, hit an obstacle it could not break or lost the duel.
    virtual void PlayerDead() = 0;
    /// The enemy's health reached zero: the duel is won.
    virtual void EnemyDead() = 0;
    /// A dialog holds the game: the hero, the enemy and the camera stand still until resumed.
    virtual void GamePause() = 0;
    virtual void GameResume() = 0;
    /// The lost duel goes on: the hero stands up again with full health.
    virtual void PlayerReborn() = 0;
    /// The level is played again, or the next one begins, behind the transition mask.
    virtual void BeginRestartLv() = 0;
    virtual void BeginNextLv() = 0;

protected:
    ~StageCalls() = default;
};

} // namespace wendmoor
