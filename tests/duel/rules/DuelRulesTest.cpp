/*
 * Checks the duel's rules one by one as plain functions: the enemy's numbers per level, its model
 * and skin, hits, and the attack rhythm. State goes in as values and comes back in a result, so a
 * test carries it on by hand or lets RhythmRun step it frame by frame. The rhythm waits 2 s, then
 * wakes once a second, lowers a countdown that starts at the interval, and asks for an attack when
 * it reaches zero. A player blow sets the countdown back to the full interval.
 */
#include "duel/DuelRules.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace wendmoor {
namespace {

constexpr double kFrame = 1.0 / 30.0;
constexpr int kInterval = 2;

TEST(EnemyNumbers, LevelSevenWithTheDefaults) {
    // With these bases the enemy gains 10 health and 1 damage per level: 100 + 70 and 11 + 7 at
    // level 7, 11 + 30 at level 30.
    EXPECT_EQ(enemyMaxHp(100, 7), 170);
    EXPECT_EQ(enemyAttackNum(11, 7), 18);
    EXPECT_EQ(enemyMaxHp(100, 1), 110);
    EXPECT_EQ(enemyAttackNum(11, 30), 41);
}

TEST(EnemyModel, RowIsTheLevelBelowThirtyAndFromTheListAbove) {
    // A fixed seed keeps the draws the same from run to run.
    wm::Random rng(4);
    for (int lv : {1, 7, 29})
        EXPECT_EQ(enemyRowForLevel(lv, rng), lv);
    std::set<int> rows;
    // Covers levels 30 to 49 with 25 draws each. Comparing the whole set shows that no other row
    // is drawn and that each of the five turns up.
    for (int i = 0; i < 500; ++i)
        rows.insert(enemyRowForLevel(30 + i % 20, rng));
    EXPECT_EQ(rows, (std::set<int>{1, 6, 11, 17, 23}));
}

TEST(EnemyModel, SkinByTheLevelNotTheRow) {
    for (int lv : {1, 6, 11, 17, 23})
        EXPECT_FALSE(enemyWearsElementSkin(lv)) << lv;
    // Levels from 30 on get their model from rows 1, 6, 11, 17 and 23, which as levels go without
    // a skin. Passing the row instead of the level would therefore leave them bare.
    for (int lv : {2, 7, 22, 30, 31, 36})
        EXPECT_TRUE(enemyWearsElementSkin(lv)) << lv;
}

TEST(EnemyHit, ZeroOrLessDefeats) {
    const struct {
        int hp;
        int blow;
        HitResult out;
    } cases[] = {{20, 20, {0, true}}, {21, 20, {1, false}}, {5, 20, {0, true}}, {170, 19, {151, false}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " hit for " << c.blow);
        const HitResult r = enemyBeHit(c.hp, c.blow);
        EXPECT_EQ(r.hp, c.out.hp);
        EXPECT_EQ(r.dead, c.out.dead);
    }
}

TEST(RhythmWake, DecidesOnTheCountdown) {
    const struct {
        int countDown;
        bool fighting;
        RhythmWake out;
    } cases[] = {
        {2, true, {2, false, false}},        {1, true, {1, false, false}},
        {0, true, {kInterval, true, false}}, {-1, true, {kInterval, true, false}},
        {0, false, {0, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.countDown);
        const RhythmWake w = rhythmWake(c.countDown, kInterval, c.fighting);
        EXPECT_EQ(w.attackCountDownTime, c.out.attackCountDownTime);
        EXPECT_EQ(w.attack, c.out.attack);
        EXPECT_EQ(w.ended, c.out.ended);
    }
}

/// Steps a rhythm in 1/30 s frames and records when it asked for an attack (seconds, to the
/// nearest frame). `blowAt` lands a player blow in the frames whose time it accepts.
struct RhythmRun {
    int interval = kInterval;
    EnemyRhythm rhythm = startRhythm();
    std::vector<double> attacks;
    // Runs on across calls, so attack times count from the first run and not from the latest.
    int frame = 0;

    template <class BlowAt> void run(double seconds, BlowAt blowAt) {
        // Rounded and not cut off, because dividing by 1/30 may come out just under a whole number
        // and lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            ++frame;
            const double t = frame * kFrame;
            const RhythmStep s = advanceRhythm(rhythm, kFrame, interval, true);
            rhythm = s.rhythm;
            // Rounding to the frame removes the error of the multiplication, so the tests can
            // compare whole seconds exactly.
            if (s.attack) attacks.push_back(std::round(t * 30.0) / 30.0);
            // Applied after the step, so a blow cannot take back an attack asked for in the same
            // frame.
            if (blowAt(frame)) rhythm.attackCountDownTime = interval;
        }
    }
    void run(double seconds) {
        run(seconds, [](int) { return false; });
    }
};

TEST(EnemyRhythm, FirstTryAfterFourSecondsThenEveryInterval) {
    RhythmRun r;
    r.run(10.5);
    // The first wake at 2 s finds the countdown at 2. It falls to 1 at 3 s and to 0 at 4 s, where
    // the enemy attacks and the countdown is refilled for 6 s.
    EXPECT_EQ(r.attacks, (std::vector<double>{4, 6, 8, 10}));
}

TEST(EnemyRhythm, ABlowEverySecondKeepsTheEnemyFromStriking) {
    RhythmRun r;
    // Blows half a second after each whole second, from 2.5 s on.
    r.run(30, [](int frame) { return frame >= 75 && frame % 30 == 15; });
    EXPECT_TRUE(r.attacks.empty());
    EXPECT_TRUE(r.rhythm.running);
}

TEST(EnemyRhythm, BlowsEveryTwoSecondsDoNotKeepItAway) {
    RhythmRun r;
    // After the blow at 2.5 s the countdown still falls to 1 at 3 s and 0 at 4 s, the same times
    // as without blows.
    r.run(10.5, [](int frame) { return frame % 60 == 15; }); // 0.5 s, 2.5 s, 4.5 s …
    EXPECT_EQ(r.attacks, (std::vector<double>{4, 6, 8, 10}));
}

TEST(EnemyRhythm, ABlowDelaysTheNextTry) {
    RhythmRun r;
    // At 3 s the countdown was down to 1. The blow sets it back to 2, so zero is reached at 5 s
    // instead of 4 s.
    r.run(10.5, [](int frame) { return frame == 105; }); // 3.5 s
    EXPECT_EQ(r.attacks, (std::vector<double>{5, 7, 9}));
}

TEST(EnemyRhythm, EndsWhenTheFightIsOverAndRestartsWithItsLeadIn) {
    RhythmRun r;
    r.run(4.5);
    ASSERT_EQ(r.attacks.size(), 1u);
    // A step of a whole second is sure to reach the next wake, which is where the rhythm notices
    // that the fight is over.
    const RhythmStep ended = advanceRhythm(r.rhythm, 1.0, kInterval, false);
    EXPECT_FALSE(ended.attack);
    EXPECT_FALSE(ended.rhythm.running);
    EXPECT_FALSE(advanceRhythm(ended.rhythm, 10.0, kInterval, true).attack) << "an ended rhythm stays ended";

    // Revival: started anew, first try 2 s + interval later.
    r.rhythm = startRhythm();
    r.attacks.clear();
    // Attack times are counted from the first run, so the frame of the revival is kept to measure
    // the new lead-in: 8.5 s - 4.5 s = 4 s.
    const int revivedAt = r.frame;
    r.run(4.5);
    ASSERT_EQ(r.attacks.size(), 1u);
    EXPECT_NEAR(r.attacks[0] - revivedAt * kFrame, 4.0, 1e-6);
}

TEST(EnemyRhythm, StoppedByNameAsksForNothing) {
    RhythmRun r;
    // Stopped one second before the first attack would have come.
    r.run(3);
    r.rhythm = stopRhythm(r.rhythm);
    r.run(10);
    EXPECT_TRUE(r.attacks.empty());
}

TEST(EnemyRhythm, ZeroIntervalKeepsAttackingEverySecond) {
    RhythmRun r;
    r.interval = 0;
    // With an interval of 0 the countdown is already used up at the first wake at 2 s, and each
    // wake after that attacks again.
    r.run(5.5);
    EXPECT_EQ(r.attacks, (std::vector<double>{2, 3, 4, 5}));
}

TEST(EnemyBlow, OnlyInTheFightingStage) {
    EnemyDuel enemy{.hp = 40, .maxHp = 170};
    // An unfinished attack and a countdown of 1 are both things a landed blow changes, so the
    // ignored blow can be seen to leave them alone.
    enemy.chain.isAttackFinish = false;
    enemy.rhythm.attackCountDownTime = 1;
    const EnemyBlow early = playerBlowLands(enemy, 19, kInterval, false);
    EXPECT_FALSE(early.landed);
    EXPECT_EQ(early.enemy.hp, 40);
    EXPECT_FALSE(early.enemy.chain.isAttackFinish);
    EXPECT_EQ(early.enemy.rhythm.attackCountDownTime, 1);
    EXPECT_EQ(early.enemy.blowsLanded, 0) << "a blow before the stage switches is not counted";

    // The same blow in the fighting stage: 40 - 19 = 21 health, a free chain and the countdown
    // back at 2.
    const EnemyBlow blow = playerBlowLands(enemy, 19, kInterval, true);
    EXPECT_TRUE(blow.landed);
    EXPECT_FALSE(blow.dead);
    EXPECT_EQ(blow.enemy.hp, 21);
    EXPECT_TRUE(blow.enemy.chain.isAttackFinish) << "the enemy may start a new attack at once";
    EXPECT_EQ(blow.enemy.rhythm.attackCountDownTime, kInterval);
    EXPECT_EQ(blow.enemy.blowsLanded, 1);

    // Continues from the returned state. 21 damage on 21 health gives exactly zero, which defeats
    // the enemy.
    const EnemyBlow last = playerBlowLands(blow.enemy, 21, kInterval, true);
    EXPECT_TRUE(last.dead);
    EXPECT_EQ(last.enemy.hp, 0);
    EXPECT_EQ(last.enemy.blowsLanded, 2) << "the finishing blow counts";

    const EnemyBlow afterTheEnd = playerBlowLands(last.enemy, 21, kInterval, false);
    EXPECT_FALSE(afterTheEnd.landed) << "a clip event after the duel ended deals nothing";
    EXPECT_EQ(afterTheEnd.enemy.blowsLanded, 2);
}

} // namespace
} // namespace wendmoor
