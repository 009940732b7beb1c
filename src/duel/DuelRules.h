#pragma once
/// The duel's rules as small step functions: the enemy's numbers by level, which enemy model a
/// level uses, the enemy's attack rhythm and a player blow landing on the enemy. `EnemyCtrl`
/// calls them; the player's side is in player/PlayerRules.h and player/MovementRules.h.

#include "platform/random/Random.h"
#include "player/MovementRules.h"
#include "player/PlayerRules.h"

#include <array>

namespace wendmoor {

/// Levels whose enemy wears no element skin; also the enemy rows used from level 30 on.
inline constexpr std::array<int, 5> kUnlockEnemyLvList{1, 6, 11, 17, 23};

/// Enemy health of level `lv`: base + 10 × level. Set when the level loads.
int enemyMaxHp(int enemyOriMaxHp, int lv);

/// Damage of one enemy blow at level `lv`: base + level.
int enemyAttackNum(int enemyOriAttackNum, int lv);

/// Row of the level table that gives the enemy model: the level itself below 30, else one of
/// `kUnlockEnemyLvList` drawn uniformly (pass a fresh generator). Called by `EnemyCtrl.CreateEnemy`.
int enemyRowForLevel(int lv, wm::Random& rng);

/// Whether the enemy created for level `lv` wears the wrong element's skin (decided by the
/// level, not by the row, so enemies from level 30 on always do).
bool enemyWearsElementSkin(int lv);

/// The enemy takes a player blow (`EnemyCtrl.EnemyBeHit`, stage `Fighting` only): health 0 or
/// less ends the duel and is shown as 0.
HitResult enemyBeHit(int enemyHp, int curPlayerAttackNum);

/// Seconds between the rhythm's start and its first look at the countdown.
inline constexpr double kRhythmLeadIn = 2.0;
/// Seconds between two looks at the countdown.
inline constexpr double kRhythmTick = 1.0;

/// The enemy's attack rhythm: a 2 s lead-in, then once a second the countdown is checked and
/// counted down. Every landed player blow puts the countdown back to `attackInterval`.
struct EnemyRhythm {
    /// The rhythm runs (started by `BeginFight` or `PlayerReborn`, not yet ended or stopped).
    bool running = false;
    bool inLeadIn = true;
    /// Seconds until the rhythm next wakes.
    double untilWake = 0;
    /// `_attackCountDownTime`: whole seconds left until the next attack attempt.
    int attackCountDownTime = 0;
};

/// What one wake of the rhythm decides.
struct RhythmWake {
    int attackCountDownTime = 0;
    /// Try an enemy attack now (`EnemyAttack`, which may drop it while an attack runs).
    bool attack = false;
    /// The fight is over (`_isAutoFighting` false): the rhythm ends.
    bool ended = false;
};

/// One wake of the rhythm, with the countdown as it stands after the wait: ends when the enemy
/// no longer fights; at 0 it asks for an attack and restarts the countdown. A countdown below 0
/// (only an interval of 0 or less gives one) also asks, so such an enemy attacks every second
/// instead of falling silent after its first attack.
RhythmWake rhythmWake(int attackCountDownTime, int attackInterval, bool isAutoFighting);

/// A rhythm started now (`BeginFight`, `PlayerReborn`): it first wakes after the lead-in.
EnemyRhythm startRhythm();

/// The rhythm stopped by name (`EnemyCtrl.PlayerDead`).
EnemyRhythm stopRhythm(EnemyRhythm rhythm);

/// A rhythm advanced by one frame.
struct RhythmStep {
    EnemyRhythm rhythm;
    bool attack = false;
};

/// Advances the rhythm by `dt` seconds of game time, every frame while the duel runs. Like a
/// routine's wait it wakes at most once per call and starts its next wait at the frame it woke,
/// so a frame's overshoot is not carried. After the lead-in the countdown is set to
/// `attackInterval`; after each later wait it is counted down by one; then `rhythmWake` decides.
RhythmStep advanceRhythm(EnemyRhythm rhythm, double dt, int attackInterval, bool isAutoFighting);

/// The enemy's side of the duel while it fights.
struct EnemyDuel {
    int hp = 0;
    int maxHp = 0;
    AttackChain chain;
    EnemyRhythm rhythm;
    /// Player blows that landed in this level (`GameDataMgr.curLvPlayerAttackCount`), the
    /// finishing blow included.
    int blowsLanded = 0;
};

/// A player blow reaching the enemy.
struct EnemyBlow {
    EnemyDuel enemy;
    /// The blow counted (stage `Fighting`): the hit animation plays, health and the blow count change.
    bool landed = false;
    bool dead = false;
};

/// `EnemyCtrl.EnemyBeHit`: outside stage `Fighting` nothing happens. Otherwise the enemy may
/// start a new attack at once, its countdown restarts at `attackInterval`, it loses health and
/// the blow is counted.
EnemyBlow playerBlowLands(EnemyDuel enemy, int curPlayerAttackNum, int attackInterval, bool fighting);

} // namespace wendmoor
