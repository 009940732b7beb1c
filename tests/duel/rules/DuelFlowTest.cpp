/*
 * Plays whole duels on the pure rules, with no engine, to check that attack chains, rhythm and
 * damage work together over time. Each frame handles the tap, then the enemy's rhythm, then both
 * running clips, whose blow and end times feed back into the rules. A clip's end frees its
 * fighter's chain for the next attack, and a player blow also refills the enemy's countdown. The
 * tests pick level, health and damage, run for some seconds and compare blows and health with
 * numbers worked out by hand.
 */
#include "duel/DuelRules.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

constexpr double kFrame = 1.0 / 30.0;
constexpr int kInterval = 2;
// Clip timings of the test fighters: when the blow lands and when the clip ends, in seconds.
constexpr double kPlayerBlowAt = 0.3, kPlayerClipEnd = 0.6;
// Both clips end well within the 2 s interval, so an undisturbed enemy has its chain free again at
// the next try.
constexpr double kEnemyBlowAt = 0.4, kEnemyClipEnd = 0.8;

/// A duel stepped in 1/30 s frames, with the rules wired the way the duel's components wire
/// them: a tap starts the player's next attack, the rhythm starts the enemy's, and the blows
/// land through the clips' damage events.
struct Duel {
    int playerHp = 0;
    int playerMaxHp = 0;
    int enemyAttack = 0;
    int playerAttack = 0;
    AttackChain playerChain;
    EnemyDuel enemy;
    double playerClip = -1; // seconds into the running clip, −1 for none
    double enemyClip = -1;
    bool playerBlowDone = false;
    bool enemyBlowDone = false;
    bool autoFighting = true;
    bool playerDead = false;
    bool enemyDead = false;
    int playerBlows = 0;
    int enemyBlows = 0;
    int frames = 0;

    // The bases are 11 damage and 100 health, so level 7 gives an enemy with 18 damage and 170
    // health. The rhythm's lead-in starts here, at time 0.
    Duel(int level, int playerHpAtStart, int damagePerBlow) {
        playerHp = playerMaxHp = playerHpAtStart;
        enemyAttack = enemyAttackNum(11, level);
        playerAttack = damagePerBlow;
        enemy.hp = enemy.maxHp = enemyMaxHp(100, level);
        enemy.rhythm = startRhythm();
    }

    bool over() const { return playerDead || enemyDead; }

    // The order matters when both blows fall in one frame: the player's clip is advanced first,
    // and if its blow kills, the enemy's no longer lands.
    void frame(bool tap) {
        ++frames;
        if (tap && !over()) {
            const AttackStart s = startAttack(playerChain);
            playerChain = s.chain;
            // Attack 0 means the last attack has not ended. The tap is lost and the running clip
            // goes on untouched.
            if (s.attack != 0) {
                playerClip = 0;
                playerBlowDone = false;
            }
        }
        const RhythmStep r = advanceRhythm(enemy.rhythm, kFrame, kInterval, autoFighting);
        enemy.rhythm = r.rhythm;
        if (r.attack) {
            const AttackStart s = startAttack(enemy.chain);
            enemy.chain = s.chain;
            if (s.attack != 0) {
                enemyClip = 0;
                enemyBlowDone = false;
            }
        }
        advancePlayerClip();
        advanceEnemyClip();
    }

    void advancePlayerClip() {
        if (playerClip < 0) return;
        playerClip += kFrame;
        // The time is compared with >= because frame steps need not hit 0.3 exactly, and the flag
        // keeps the later frames of the clip from landing the blow again.
        if (!playerBlowDone && playerClip >= kPlayerBlowAt) {
            playerBlowDone = true;
            // The result replaces the whole enemy state, since a landed blow changes health, chain
            // and countdown together. The last argument stands in for the fighting stage.
            const EnemyBlow b = playerBlowLands(enemy, playerAttack, kInterval, !over());
            enemy = b.enemy;
            playerBlows += b.landed ? 1 : 0;
            enemyDead = enemyDead || b.dead;
        }
        if (playerClip >= kPlayerClipEnd) {
            playerClip = -1;
            playerChain.isAttackFinish = true;
        }
    }

    void advanceEnemyClip() {
        if (enemyClip < 0) return;
        enemyClip += kFrame;
        // A clip that was already running when the duel ended deals no damage.
        if (!enemyBlowDone && enemyClip >= kEnemyBlowAt && !over()) {
            enemyBlowDone = true;
            const HitResult h = playerBeHit(playerHp, enemyAttack);
            playerHp = h.hp;
            // Being hit breaks off the player's attack, so the next tap can start a new one before
            // the old clip has ended.
            playerChain.isAttackFinish = true;
            ++enemyBlows;
            if (h.dead) {
                playerDead = true;
                autoFighting = false;
                enemy.rhythm = stopRhythm(enemy.rhythm);
            }
        }
        if (enemyClip >= kEnemyClipEnd) {
            enemyClip = -1;
            enemy.chain.isAttackFinish = true;
        }
    }

    // Stops early once someone is dead. A second call carries on the same duel from where the
    // first one stopped.
    void run(double seconds, bool tapping) {
        for (int i = 0; i < seconds * 30 && !over(); ++i)
            frame(tapping);
    }
};

TEST(DuelFlow, AFastTapperAtFullGrowthWinsLevelSevenUntouched) {
    Duel duel(7, 100, 19); // 19: base damage 11 at full growth
    ASSERT_EQ(duel.enemy.hp, 170);
    ASSERT_EQ(duel.enemyAttack, 18);
    // Eight blows make 152 and leave 18 health, so the ninth is needed. At one clip per 0.6 s it
    // lands more than 5 s in, past the 4 s at which an idle player's enemy first attacks.
    duel.run(30, true);
    EXPECT_TRUE(duel.enemyDead);
    EXPECT_EQ(duel.playerBlows, 9) << "170 health at 19 a blow";
    EXPECT_EQ(duel.enemy.blowsLanded, 9);
    EXPECT_EQ(duel.enemyBlows, 0) << "blows faster than once a second keep the enemy's countdown up";
    EXPECT_EQ(duel.playerHp, 100);
}

TEST(DuelFlow, AnIdlePlayerIsStruckEveryIntervalUntilBelowZero) {
    Duel duel(7, 100, 19);
    // Each blow lands 0.4 s after its attack starts, and five of them leave 100 - 5 × 18 = 10. The
    // sixth, due at 14.4 s, would give -8 and kills.
    duel.run(14, false);
    EXPECT_EQ(duel.enemyBlows, 5) << "blows at 4.4, 6.4, 8.4, 10.4 and 12.4 s";
    EXPECT_EQ(duel.playerHp, 10);
    EXPECT_FALSE(duel.playerDead);
    duel.run(30, false);
    EXPECT_TRUE(duel.playerDead);
    EXPECT_EQ(duel.enemyBlows, 6);
    EXPECT_EQ(duel.playerHp, 0) << "shown as 0, never below";
    EXPECT_FALSE(duel.enemy.rhythm.running);
}

TEST(DuelFlow, HealthExactlyZeroStillFights) {
    // 36 is exactly two blows of 18. The player falls only below zero, unlike the enemy, who is
    // defeated at zero, so it takes the third blow.
    Duel duel(7, 36, 19);
    duel.run(8, false);
    EXPECT_EQ(duel.enemyBlows, 2);
    EXPECT_EQ(duel.playerHp, 0);
    EXPECT_FALSE(duel.playerDead);
    duel.run(30, false);
    EXPECT_TRUE(duel.playerDead);
    EXPECT_EQ(duel.enemyBlows, 3);
}

} // namespace
} // namespace wendmoor
