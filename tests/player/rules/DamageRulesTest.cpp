/*
 * Checks the damage and health arithmetic as plain functions, without a scene. Growth and its
 * ceiling become a display value, that value and the upgrade level select a bonus, and the sum of
 * base and bonus is scaled by a multiplier and cut to a whole number. Further tests cover what a
 * blow does to health and how starting numbers follow from level and upgrades. Most tests are
 * tables whose rows sit on or just beside a boundary.
 */
#include "player/PlayerRules.h"

#include <gtest/gtest.h>
#include <optional>

namespace wendmoor {
namespace {

// Tuning defaults of a new configuration asset.
constexpr int kPlayerOriAttackNum = 11;
constexpr int kEnemyOriAttackNum = 11;
constexpr int kPlayerOriMaxHp = 100;

// 0.125, 0.375, 0.625 and 0.875 are exact in binary, so times 100 they are true ties: 12.5 goes
// down to 12, but 37.5 goes up to 38. Rounding halves upward would give 0.13 for the first.
TEST(DamageBands, RoundingToTwoDecimalsSendsHalvesToEven) {
    const struct {
        float in;
        double out;
    } cases[] = {{0.125f, 0.12}, {0.375f, 0.38}, {0.625f, 0.62}, {0.875f, 0.88},
                 {0.5f, 0.5},    {1.1f, 1.1},    {0.505f, 0.5},  {0.506f, 0.51}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_DOUBLE_EQ(roundHalfEven2(c.in), c.out);
    }
}

// An empty bonus means that no band matches, which is not the same as a bonus of 0: the damage
// then keeps its previous value.
struct BandCase {
    int skillLv;
    float effect;
    std::optional<int> bonus;
};

// The tested levels split the range more finely as they rise: at 0 and 1 the first band ends at
// 0.5, at 2 and 6 at 0.33, at 7 at 0.25, and from 12 on at 0.2. Up to level 22 the value is
// rounded to two decimals first; from 23 on it is compared as it is, and (level − 13) div 10 is
// added.
TEST(DamageBands, BonusByUpgradeLevelWithInclusiveUpperBounds) {
    const BandCase cases[] = {
        {-1, 0.5f, std::nullopt}, // below 0: no change
        {0, 0.0f, 1},
        {0, 0.5f, 1},
        {0, 0.505f, 1}, // rounds to 0.5
        {0, 0.506f, 2},
        {1, 1.1f, 2},
        {0, 1.2f, 2},
        {0, 1.21f, std::nullopt},
        {0, -0.01f, std::nullopt},
        {2, 0.33f, 1},
        {2, 0.334f, 1},
        {2, 0.336f, 2},
        {6, 0.66f, 2},
        {6, 0.67f, 3},
        {6, 1.1f, 3},
        {7, 0.25f, 1},
        {7, 0.5f, 2},
        {11, 0.75f, 3},
        {11, 0.76f, 4},
        {11, 1.1f, 4},
        {12, 0.2f, 1},
        {12, 0.5f, 3},
        {12, 0.8f, 4},
        {22, 0.81f, 5},
        {22, 1.1f, 5},
        {23, 1.1f, 6},             // 5 + (23 − 13) div 10
        {23, 0.2f, 2},             // unrounded value on its bound
        {23, 0.204f, 3},           // rounded it would be 0.2, unrounded it is above
        {22, 0.204f, 1},           // the same value rounded below level 23
        {32, 1.1f, 6},             // (32 − 13) div 10 = 1
        {33, 1.1f, 7},             // (33 − 13) div 10 = 2
        {43, 0.1f, 4},             // 1 + 3
        {23, 1.25f, std::nullopt}, // outside every band
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.skillLv << " value " << c.effect);
        // Both sides are optionals, so a row with nullopt passes only if the function returns no
        // bonus either.
        EXPECT_EQ(growthAttackBonus(c.skillLv, c.effect), c.bonus);
    }
}

TEST(DamageBands, GrowthDisplayOfCeiling16AtLevel12) {
    // 0.825 in single precision is just above 0.825 and rounds up to 0.83.
    const float effect = effectControlValue(12, 16);
    // 12 of 16 shows as 0.75 × 1.1 = 0.825. An exact tie would go to the even 0.82, so the tiny
    // single-precision excess decides the result.
    EXPECT_DOUBLE_EQ(roundHalfEven2(effect), 0.83);
    // 0.83 lies above the 0.75 bound at level 7 and above the 0.8 bound at level 12, so each lands
    // in its level's top band.
    EXPECT_EQ(growthAttackBonus(7, effect), 4);
    EXPECT_EQ(growthAttackBonus(12, effect), 5);
}

// The limit is strict: 18 of 20 is exactly 90 percent and earns nothing, 19 of 20 does. The chest
// adds 0.2 instead of multiplying, so both together give 1.7, not 1.8.
TEST(DamageFactor, OnePointFiveOnlyAboveNinetyPercent) {
    const struct {
        int n;
        int max;
        bool chest;
        float m;
    } cases[] = {
        {9, 10, false, 1.0f},   {18, 20, false, 1.0f}, {90, 100, false, 1.0f}, {19, 20, false, 1.5f},
        {91, 100, false, 1.5f}, {40, 16, false, 1.5f}, {9, 10, true, 1.2f},    {10, 10, true, 1.7f},
        {5, 0, false, 1.0f},    {5, 0, true, 1.2f}, // a ceiling of 0 earns no 1.5
        {0, 0, false, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " of " << c.max << " chest " << c.chest);
        EXPECT_FLOAT_EQ(attackMultiplier(c.n, c.max, c.chest), c.m);
    }
}

// Level 16 of 16 shows as 1.1, which at upgrade level 0 means a bonus of 2. curPlayerAttackNum is
// not set here and keeps its default.
AttackInput fullGrowth(int base, int skillLv, bool chest) {
    return {.playerAttackNum = base,
            .damageSkillLv = skillLv,
            .effectControlValue = effectControlValue(16, 16),
            .playerLvNum = 16,
            .playerLvMaxNum = 16,
            .getAdditionalPower = chest};
}

TEST(DuelDamage, BaseElevenAtFullGrowthWithAndWithoutTheChest) {
    // Base 11 plus bonus 2 makes 13. The scaled product is cut, not rounded, so 19.5 becomes 19.
    EXPECT_EQ(playerAttackNumFor(fullGrowth(11, 0, false)), 19) << "13 × 1.5 = 19.5";
    EXPECT_EQ(playerAttackNumFor(fullGrowth(11, 0, true)), 22) << "13 × 1.7 = 22.1";
}

TEST(DuelDamage, TableOfRuns) {
    // The first row, traced: at upgrade level 7 a display of 0.5 gives a bonus of 2, so 18 + 2 =
    // 20, and half growth leaves the factor at 1. In the row without a band the base of 11 plays
    // no part: 10 × 1.5 = 15.
    const struct {
        const char* what;
        AttackInput in;
        int expected;
    } cases[] = {
        {"level 7 upgrade at half growth",
         {.playerAttackNum = 18,
          .damageSkillLv = 7,
          .effectControlValue = 0.5f,
          .playerLvNum = 8,
          .playerLvMaxNum = 16},
         20},
        {"half growth with the chest: 13 × 1.2 = 15.6",
         {.playerAttackNum = 11,
          .effectControlValue = 0.55f,
          .playerLvNum = 8,
          .playerLvMaxNum = 16,
          .getAdditionalPower = true},
         15},
        {"an integral product is not truncated below itself: 15 × 1.2 = 18",
         {.playerAttackNum = 14,
          .damageSkillLv = 2,
          .effectControlValue = 0.3f,
          .playerLvNum = 4,
          .playerLvMaxNum = 16,
          .getAdditionalPower = true},
         18},
        {"upgrade level 23 at full growth: (34 + 6) × 1.5",
         {.playerAttackNum = 34,
          .damageSkillLv = 23,
          .effectControlValue = 1.1f,
          .playerLvNum = 16,
          .playerLvMaxNum = 16},
         60},
        {"no band applies: the previous damage is kept and scaled",
         {.playerAttackNum = 11,
          .damageSkillLv = -1,
          .effectControlValue = 1.1f,
          .playerLvNum = 16,
          .playerLvMaxNum = 16,
          .curPlayerAttackNum = 10},
         15},
        {"ceiling 0: empty display, lowest band, no 1.5",
         {.playerAttackNum = 11,
          .effectControlValue = effectControlValue(4, 0),
          .playerLvNum = 4,
          .playerLvMaxNum = 0},
         12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(playerAttackNumFor(c.in), c.expected);
    }
}

TEST(DuelDamage, RevivalRecomputesAtFullPower) {
    // The run ended at a quarter of the ceiling; revival sets the level to the ceiling.
    const AttackInput ended{.playerAttackNum = 11,
                            .effectControlValue = effectControlValue(4, 16),
                            .playerLvNum = 4,
                            .playerLvMaxNum = 16};
    const int before = playerAttackNumFor(ended);
    // 4 of 16 falls in the lowest band: 11 + 1 = 12, with a factor of 1.
    EXPECT_EQ(before, 12);
    AttackInput revived = fullGrowth(11, 0, false);
    // The old damage is passed in to show that it is ignored when a band matches: the result is 13
    // × 1.5 cut to 19, whereas scaling the old 12 would give 18.
    revived.curPlayerAttackNum = before;
    EXPECT_EQ(playerAttackNumFor(revived), 19);
}

// Death needs a blow larger than the health left. 11 minus 11 leaves 0 and the hero lives; 5 minus
// 11 would be −6, which is reported as 0 and dead.
TEST(BeingHit, HealthNeverShownBelowZeroAndExactlyZeroSurvives) {
    const struct {
        int hp;
        int blow;
        HitResult out;
    } cases[] = {
        {11, 11, {0, false}},   {0, 11, {0, true}}, {18, 18, {0, false}},
        {100, 18, {82, false}}, {5, 11, {0, true}}, {19, 18, {1, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " hit for " << c.blow);
        const HitResult r = playerBeHit(c.hp, c.blow);
        EXPECT_EQ(r.hp, c.out.hp);
        EXPECT_EQ(r.dead, c.out.dead);
    }
}

TEST(BeingHit, ElevenHitTwiceForElevenEndsOnTheSecondBlow) {
    HitResult r = playerBeHit(11, 11);
    EXPECT_FALSE(r.dead);
    // The first result is fed back in, so this blow meets a health of 0.
    r = playerBeHit(r.hp, 11);
    EXPECT_TRUE(r.dead);
    EXPECT_EQ(r.hp, 0);
}

TEST(FightNumbers, FromLevelAndUpgrades) {
    const FightNumbers level7 =
        fightNumbers(kEnemyOriAttackNum, kPlayerOriMaxHp, kPlayerOriAttackNum, 7, 2, 3);
    // The enemy gains one point per level: 11 + 7 = 18.
    EXPECT_EQ(level7.enemyAttackNum, 18);
    EXPECT_EQ(level7.playerMaxHp, 130);
    EXPECT_EQ(level7.playerAttackNum, 14);
    const FightNumbers fresh =
        fightNumbers(kEnemyOriAttackNum, kPlayerOriMaxHp, kPlayerOriAttackNum, 1, 0, 0);
    // Level 1 already counts as one step, so the enemy starts at 12, while the player without
    // upgrades keeps the base values.
    EXPECT_EQ(fresh.enemyAttackNum, 12);
    EXPECT_EQ(fresh.playerMaxHp, 100);
    EXPECT_EQ(fresh.playerAttackNum, 11);
}

} // namespace
} // namespace wendmoor
