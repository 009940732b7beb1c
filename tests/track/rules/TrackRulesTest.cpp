/*
 * Checks the rules that prepare a level: which template is loaded, the base jewel reward, the
 * power ceiling, which elements fill the correct and incorrect slots, and how far objects are
 * raised off the ground. The rules are free functions that take their random generator as an
 * argument, so a fixed seed makes draws repeatable. Bad input is expected to give a usable
 * fallback or an empty optional together with a logged warning, and LogCapture has to exist before
 * the call to catch it.
 */
#include "track/TrackRules.h"

#include "platform/log/Log.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace wendmoor {
namespace {

using Ids = std::vector<std::string>;

TEST(LevelTemplate, KeyByLevelAndNewLevelSwitch) {
    const struct {
        int lv;
        bool newLevel;
        const char* key;
    } cases[] = {
        {1, false, "Level_1"},      {2, false, "Level_2"},      {3, false, "Level_3"},
        {10, false, "Level_10"},    {25, true, "New/Level_25"}, {3, true, "New/Level_3"},
        {40, true, "New/Level_40"}, // no cap and no draw with the switch set
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lv);
        // A new generator for each case, so no case depends on draws made by an earlier one.
        wm::Random rng(1);
        EXPECT_EQ(levelTemplateKey(c.lv, c.newLevel, rng), c.key);
    }
}

TEST(LevelTemplate, LevelsAboveTenReuseTemplatesThreeToNine) {
    wm::Random rng(5);
    std::set<std::string> seen;
    // The levels run from 11 to 50, with 50 draws for each. Comparing whole sets shows both that
    // nothing outside 3 to 9 comes up and that each of the seven templates does.
    for (int i = 0; i < 2000; ++i)
        seen.insert(levelTemplateKey(11 + i % 40, false, rng));
    EXPECT_EQ(seen, (std::set<std::string>{"Level_3", "Level_4", "Level_5", "Level_6", "Level_7", "Level_8",
                                           "Level_9"}));
    // Two generators with the same seed must lead to the same template.
    wm::Random a(77), b(77);
    EXPECT_EQ(levelTemplateKey(12, false, a), levelTemplateKey(12, false, b)) << "seeded draws repeat";
}

TEST(LevelTemplate, EachLevelLoadsATemplateOfItsRange) {
    // Level 10 is the last one with a template of its own; from 11 on only 3 … 9 are drawn.
    const struct {
        int lv;
        int lowest;
        int highest;
    } cases[] = {{1, 1, 1}, {2, 2, 2}, {10, 10, 10}, {11, 3, 9}, {17, 3, 9}, {30, 3, 9}, {1000, 3, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lv);
        // Seeded by level so that a failure can be reproduced from the level in the trace alone.
        wm::Random rng(static_cast<std::uint64_t>(c.lv));
        for (int load = 0; load < 200; ++load) {
            const std::string key = levelTemplateKey(c.lv, false, rng);
            // Searching backwards from position 0 can match only at the very start, so this also
            // rules out a "New/" prefix. It must hold before the next line, which cuts off the six
            // characters of "Level_" and would throw if no number followed.
            ASSERT_EQ(key.rfind("Level_", 0), 0u) << key;
            const int number = std::stoi(key.substr(6));
            EXPECT_GE(number, c.lowest) << key;
            EXPECT_LE(number, c.highest) << key;
        }
    }
}

TEST(LevelTemplate, ALevelBelowOneLoadsTheFirstTemplateAndWarns) {
    for (bool newLevel : {false, true}) {
        wm::LogCapture log;
        wm::Random rng(2);
        // Zero and negative levels both fall back to template 1, and the newLevel switch still
        // decides the folder.
        EXPECT_EQ(levelTemplateKey(0, newLevel, rng), newLevel ? "New/Level_1" : "Level_1");
        EXPECT_EQ(levelTemplateKey(-4, newLevel, rng), newLevel ? "New/Level_1" : "Level_1");
        EXPECT_TRUE(log.contains("below 1"));
    }
}

TEST(LevelJewels, BaseRewardGrowsEveryFourLevels) {
    // The values follow 30 × (level / 4 + 1) with integer division: level 11 gives 11 / 4 = 2 and
    // so 90, level 12 gives 3 and so 120. The pairs sit on both sides of a step.
    const std::map<int, int> cases{{1, 30}, {3, 30},  {4, 60},   {7, 60},
                                   {8, 90}, {11, 90}, {12, 120}, {40, 330}};
    for (const auto& [lv, jewels] : cases)
        EXPECT_EQ(levelJewelBase(lv), jewels) << "level " << lv;
}

TEST(PowerCeiling, FromTheNumberOfCorrectSlots) {
    const std::map<int, int> cases{{1, 1}, {5, 8}, {7, 11}, {10, 16}, {15, 24}, {20, 32}};
    for (const auto& [slots, ceiling] : cases)
        EXPECT_EQ(powerCeiling(slots), ceiling) << slots << " slots";
    for (int slots = 1; slots <= 20; ++slots)
        EXPECT_EQ(powerCeiling(slots), 16 * slots / 10) << "equals the integer part of 1.6 × " << slots;
}

TEST(PowerCeiling, NoCorrectSlotGivesZeroAndAWarning) {
    wm::LogCapture log;
    // Zero slots is accepted input: the caller gets a ceiling of 0 and has to cope with it.
    EXPECT_EQ(powerCeiling(0), 0);
    EXPECT_TRUE(log.contains("no correct element slot"));
}

TEST(FixedPicks, LevelsOneAndTwoOnly) {
    EXPECT_EQ(fixedPickForLevel(1), "1");
    EXPECT_EQ(fixedPickForLevel(2), "2");
    // From level 3 on there is no prescribed pick, and the empty optional tells the caller so.
    EXPECT_EQ(fixedPickForLevel(3), std::nullopt);
}

/// Draws the wrong element many times and returns every id that came up.
std::set<std::string> drawMany(const Ids& unlocked, const Ids& picks, const Ids& all, int draws = 500) {
    // The fixed seed makes the set the same on every run, so a passing case does not fail by
    // chance later.
    wm::Random rng(11);
    std::set<std::string> seen;
    for (int i = 0; i < draws; ++i) {
        const std::optional<std::string> id = chooseIncorrectElement(unlocked, picks, all, rng);
        // Draws without a result add nothing, so they would show up as missing ids in the set.
        if (id) seen.insert(*id);
    }
    return seen;
}

TEST(IncorrectElement, NeverOneOfThePicks) {
    const Ids all{"1", "2", "3", "4", "5"};
    // Ids that are in the full list but not unlocked, such as 3 to 5 here, must not come up while
    // an unlocked candidate remains. The last case gives the picks out of order to show that their
    // order does not matter.
    EXPECT_EQ(drawMany({"1", "2"}, {"1"}, all), (std::set<std::string>{"2"}));
    EXPECT_EQ(drawMany({"1", "2", "3", "4"}, {"1", "2"}, all), (std::set<std::string>{"3", "4"}));
    EXPECT_EQ(drawMany({"1", "2", "3", "4"}, {"3", "1"}, all), (std::set<std::string>{"2", "4"}));
}

TEST(IncorrectElement, AllUnlockedPickedDrawsALockedOneInsteadOfSpinning) {
    wm::LogCapture log;
    // With both unlocked ids picked, drawing again until a non-pick appears would not end. The
    // choice falls back to the rest of the full list instead, and a warning records it.
    EXPECT_EQ(drawMany({"1", "2"}, {"1", "2"}, {"1", "2", "3", "4", "5"}),
              (std::set<std::string>{"3", "4", "5"}));
    EXPECT_TRUE(log.contains("locked"));
}

TEST(IncorrectElement, NoCandidateAtAllGivesNoneAndAWarning) {
    wm::LogCapture log;
    wm::Random rng(3);
    // Here the picks cover the full list as well, so even the fallback has nothing to offer and
    // the result is empty.
    EXPECT_EQ(chooseIncorrectElement(Ids{"1", "2"}, Ids{"1", "2"}, Ids{"1", "2"}, rng), std::nullopt);
    EXPECT_TRUE(log.contains("incorrect slots stay empty"));
}

TEST(IncorrectElement, SeededDrawsRepeat) {
    const Ids unlocked{"1", "2", "3", "4", "5", "6"};
    // The generators advance side by side over 20 draws, so both must use up the same amount of
    // randomness per call, not just agree on the first.
    wm::Random a(21), b(21);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(chooseIncorrectElement(unlocked, Ids{"2"}, unlocked, a),
                  chooseIncorrectElement(unlocked, Ids{"2"}, unlocked, b));
}

// The flag selects the first or the second of two picks. With a single pick both values give that
// pick, and with none the result is empty.
TEST(SlotFilling, OnePickIgnoresIsFristAndTwoPicksFollowIt) {
    const Ids one{"4"};
    const Ids two{"4", "7"};
    EXPECT_EQ(correctSlotElementId(one, true), "4");
    EXPECT_EQ(correctSlotElementId(one, false), "4");
    EXPECT_EQ(correctSlotElementId(two, true), "4");
    EXPECT_EQ(correctSlotElementId(two, false), "7");
    EXPECT_EQ(correctSlotElementId(Ids{}, true), std::nullopt);
    EXPECT_TRUE(isDoubleElementPick(two));
    EXPECT_FALSE(isDoubleElementPick(one));
    EXPECT_EQ(modifierAssetKey("Fire"), "Modifier_Element_Fire");
}

TEST(GroundSnap, RaisedAboveTheHitOrSwitchedOff) {
    const std::optional<wm::Vec3> placed = groundSnap(wm::Vec3{1, 2, 3}, 1.0f);
    ASSERT_TRUE(placed);
    // Only y is raised, 2 + 1 = 3, while x and z stay as hit. Without a hit there is no position
    // to give back.
    EXPECT_EQ(*placed, wm::Vec3(1, 3, 3));
    EXPECT_EQ(groundSnap(std::nullopt, 1.0f), std::nullopt);
}

} // namespace
} // namespace wendmoor
