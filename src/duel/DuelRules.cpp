/*
 * Computes the duel's numbers and state changes without touching the scene. The functions take
 * state by value and return the new state, so the caller has to store the result. advanceRhythm is
 * the per-frame entry and leaves the decision at each wake to rhythmWake, while playerBlowLands
 * resets the same countdown from outside the rhythm.
 */
#include "duel/DuelRules.h"

#include "platform/math/Saturating.h"

#include <algorithm>

namespace wendmoor {
namespace {

/// From this level on the enemy model is drawn from the rows of `kUnlockEnemyLvList`.
constexpr int kFirstReusedEnemyLevel = 30;
/// Time left on a wait that counts as over, so frame times that add up to a second in
/// floating point do not slip a frame.
constexpr double kWakeTolerance = 1e-9;

} // namespace

// With a base of 100, level 5 gives 100 + 10 × 5 = 150. Saturating arithmetic stops at the int
// limit, where a wrapped sum could turn health negative.
int enemyMaxHp(int enemyOriMaxHp, int lv) {
    return wm::saturatingAdd(enemyOriMaxHp, wm::saturatingMul(10, lv));
}

int enemyAttackNum(int enemyOriAttackNum, int lv) {
    return wm::saturatingAdd(enemyOriAttackNum, lv);
}

int enemyRowForLevel(int lv, wm::Random& rng) {
    if (lv < kFirstReusedEnemyLevel) return lv;
    const int index = rng.range(0, static_cast<int>(kUnlockEnemyLvList.size()));
    return kUnlockEnemyLvList[static_cast<std::size_t>(index)];
}

bool enemyWearsElementSkin(int lv) {
    return std::find(kUnlockEnemyLvList.begin(), kUnlockEnemyLvList.end(), lv) == kUnlockEnemyLvList.end();
}

HitResult enemyBeHit(int enemyHp, int curPlayerAttackNum) {
    const int hp = wm::saturatingSub(enemyHp, curPlayerAttackNum);
    if (hp <= 0) return {0, true};
    return {hp, false};
}

RhythmWake rhythmWake(int attackCountDownTime, int attackInterval, bool isAutoFighting) {
    // Tested before the countdown, so a finished fight cannot trigger one last attack.
    if (!isAutoFighting) return {attackCountDownTime, false, true};
    if (attackCountDownTime <= 0) return {attackInterval, true, false};
    return {attackCountDownTime, false, false};
}

EnemyRhythm startRhythm() {
    return {.running = true, .inLeadIn = true, .untilWake = kRhythmLeadIn, .attackCountDownTime = 0};
}

EnemyRhythm stopRhythm(EnemyRhythm rhythm) {
    rhythm.running = false;
    return rhythm;
}

// With an interval of 3, the lead-in ends at 2 s and sets the countdown to 3; the wakes at 3, 4
// and 5 s make it 2, 1 and 0, so the first attack is asked for at 5 s and then every 3 s.
RhythmStep advanceRhythm(EnemyRhythm rhythm, double dt, int attackInterval, bool isAutoFighting) {
    RhythmStep out{rhythm};
    if (!rhythm.running) return out;
    out.rhythm.untilWake -= dt;
    if (out.rhythm.untilWake > kWakeTolerance) return out;
    if (out.rhythm.inLeadIn) {
        out.rhythm.inLeadIn = false;
        out.rhythm.attackCountDownTime = attackInterval;
    } else {
        out.rhythm.attackCountDownTime -= 1;
    }
    const RhythmWake wake = rhythmWake(out.rhythm.attackCountDownTime, attackInterval, isAutoFighting);
    out.rhythm.attackCountDownTime = wake.attackCountDownTime;
    out.rhythm.running = !wake.ended;
    out.rhythm.untilWake = kRhythmTick;
    out.attack = wake.attack;
    return out;
}

EnemyBlow playerBlowLands(EnemyDuel enemy, int curPlayerAttackNum, int attackInterval, bool fighting) {
    if (!fighting) return {enemy};
    enemy.chain.isAttackFinish = true;
    // Only the countdown restarts, not the running one-second wait: with an interval of 3 and 0.4
    // s left to the next wake, the next attack is due after 2.4 s.
    enemy.rhythm.attackCountDownTime = attackInterval;
    const HitResult hit = enemyBeHit(enemy.hp, curPlayerAttackNum);
    enemy.hp = hit.hp;
    enemy.blowsLanded += 1;
    return {enemy, true, hit.dead};
}

} // namespace wendmoor
