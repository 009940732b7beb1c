/*
 * Pins down the home screen's rules as plain functions of level and jewels, with no scene or
 * engine running. The marker strip gets the most attention: markerStrip works out its target, size
 * and current marker from the level, and look then turns a marker index into its appearance. The
 * remaining tests probe both sides of each threshold for upgrades, level screens and the power
 * bar.
 */
#include "ui/panels/HomeRules.h"

#include <gtest/gtest.h>
#include <vector>

namespace wendmoor::home_rules {
namespace {

// One level and the strip expected for it. current is a marker index that counts down towards the
// target, or -1 when no marker is current: level 3 with target 6 gives 6 - 3 - 1 = 2, and level 6
// gives -1.
struct StripCase {
    int level;
    int target, count, current;
    float width;
    bool boss;
};

TEST(MarkerStrip, LeadsToTheNextCharacterUnlock) {
    const StripCase cases[] = {
        {3, 6, 4, 2, 300, true},                              // 2–5 before 6: short gap, short strip
        {5, 6, 4, 0, 300, true},   {6, 6, 4, -1, 300, true},  // at the unlock level every marker is passed
        {7, 11, 4, 3, 300, true},  {12, 17, 5, 4, 350, true}, // gap 6: five markers, the long strip
        {16, 17, 5, 0, 350, true}, {23, 23, 5, -1, 350, true},
        {24, 6, 5, 3, 350, false}, // past the list: cycles of five, no boss
        {27, 6, 5, 0, 350, false}, {28, 6, 5, 4, 350, false},
        {33, 6, 5, 4, 350, false},
    };
    for (const StripCase& c : cases) {
        SCOPED_TRACE(c.level);
        const MarkerStrip strip = markerStrip(c.level);
        EXPECT_EQ(strip.target, c.target);
        EXPECT_EQ(strip.count, c.count);
        EXPECT_EQ(strip.current, c.current);
        EXPECT_FLOAT_EQ(strip.width, c.width);
        EXPECT_EQ(strip.showBoss, c.boss);
    }
}

TEST(MarkerStrip, MarkersBeforeTheCurrentOneLieAheadAndTheRestArePassed) {
    const MarkerStrip strip = markerStrip(24); // marker 3 of 5 is current
    const std::vector<MarkerLook> looks = {strip.look(0), strip.look(1), strip.look(2),
                                           strip.look(3), strip.look(4), strip.look(5)};
    // Index 0 is the marker nearest the target, so lower indexes are still to come and higher ones
    // are behind the player. Index 5 is beyond the count of five and is hidden.
    EXPECT_EQ(looks, (std::vector<MarkerLook>{MarkerLook::Ahead, MarkerLook::Ahead, MarkerLook::Ahead,
                                              MarkerLook::Current, MarkerLook::Passed, MarkerLook::Hidden}));
    EXPECT_EQ(markerStrip(6).look(0), MarkerLook::Passed);
    EXPECT_EQ(markerStrip(3).look(4), MarkerLook::Hidden) << "a four-marker strip hides its fifth";
}

TEST(MarkerStrip, AnUnusualListStaysWithinItsMarkers) {
    const std::vector<int> single = {10};
    const MarkerStrip strip = markerStrip(4, single);
    EXPECT_FALSE(strip.showBoss) << "no gap before the first unlock level";
    EXPECT_EQ(strip.count, 5);
}

TEST(Upgrades, PriceGrowsByTenAndTheAdvertStandsInForMissingJewels) {
    // The cost is 20 plus 10 for each level already bought: 20 + 5 * 10 = 70. At level 1 it is 30,
    // so 25 jewels need the advert while exactly 30 do not.
    EXPECT_EQ(upgradeCost(0), 20);
    EXPECT_EQ(upgradeCost(5), 70);
    EXPECT_TRUE(upgradeByAdvert(25, upgradeCost(1)));
    EXPECT_FALSE(upgradeByAdvert(30, upgradeCost(1)));
}

TEST(LevelScreens, WhatEachLevelShowsBeforeItsRun) {
    EXPECT_EQ(levelRowId(7), "7");
    // Row ids start again at "0" on level 30, so level 31 shares row "1" with level 1.
    EXPECT_EQ(levelRowId(30), "0");
    EXPECT_EQ(levelRowId(31), "1");
    EXPECT_FALSE(hasElementChoice(2));
    EXPECT_TRUE(hasElementChoice(3));
    EXPECT_FALSE(showsUpgradeButtons(1));
    EXPECT_TRUE(showsUpgradeButtons(2));
    EXPECT_FALSE(showsUpgradeScreen(true, 3));
    EXPECT_TRUE(showsUpgradeScreen(true, 4));
    EXPECT_FALSE(showsUpgradeScreen(false, 9)) << "the first level after launch gets the home panel";
}

TEST(PowerBar, FullFromNinetyPercent) {
    EXPECT_TRUE(isFullLevel(9.0f / 10.0f));
    EXPECT_TRUE(isFullLevel(1.3f));
    EXPECT_FALSE(isFullLevel(8.0f / 9.0f));
}

} // namespace
} // namespace wendmoor::home_rules
