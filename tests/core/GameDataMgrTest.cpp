/*
 * Pins down the starting values of the run's shared state, which property writes are accepted and
 * announced, and what Reset leaves alone. Apart from the check that Instance returns one object,
 * the tests work on local GameDataMgr objects, so neither values nor subscribers carry over from
 * one test to the next. Level and speed drop negative values without an event, while the attack
 * count takes any value. An accepted write raises its handler even if the value is unchanged.
 */
#include "core/GameDataMgr.h"

#include <gtest/gtest.h>
#include <vector>

namespace wendmoor {
namespace {

TEST(GameDataMgr, StartsAsANewRunAndIsOneInstance) {
    const GameDataMgr d;
    EXPECT_EQ(d.gameStage, GameStage::Loading);
    EXPECT_EQ(d.playerSpeed(), 0);
    EXPECT_EQ(d.playerLvNum(), 0);
    EXPECT_EQ(d.playerMoveType, PlayerMoveType::Run);
    EXPECT_TRUE(d.curLvElementID.empty());
    EXPECT_TRUE(d._elementMaterials.empty());
    EXPECT_EQ(&GameDataMgr::Instance(), &GameDataMgr::Instance());
}

TEST(GameDataMgr, PropertiesStoreAndRaiseOnlyWhatTheyAccept) {
    struct Case {
        const char* what;
        int start;
        int set;
        int stored;
        bool raised;
    };
    const Case levels[] = {
        {"pill at level 0", 0, -1, 0, false}, {"barrel at level 1", 1, -2, 1, false},
        {"crystal", 3, 4, 4, true},           {"no upper clamp", 5, 999, 999, true},
        {"same value again", 2, 2, 2, true},  {"down to zero", 1, 0, 0, true},
    };
    for (const Case& c : levels) {
        SCOPED_TRACE(c.what);
        GameDataMgr d;
        // The starting level is set before the handler is added, so `raised` holds only the events
        // of the write under test.
        d.playerLvNum(c.start);
        std::vector<int> raised;
        d.playerLvChangeHandler.add([&](int v) { raised.push_back(v); });
        d.playerLvNum(c.set);
        EXPECT_EQ(d.playerLvNum(), c.stored);
        // Comparing whole lists also catches a handler raised twice, or raised with the rejected
        // value instead of the stored one.
        EXPECT_EQ(raised, c.raised ? std::vector<int>{c.stored} : std::vector<int>{});
    }

    GameDataMgr d;
    std::vector<float> speeds;
    d.playerSpeedChangeHandler.add([&](float v) { speeds.push_back(v); });
    d.playerSpeed(6.5f);
    d.playerSpeed(-1);
    d.playerSpeed(0);
    // The -1 in the middle leaves no trace, while 0 is accepted: the limit lies below zero, not at
    // it.
    EXPECT_EQ(speeds, (std::vector<float>{6.5f, 0}));
    EXPECT_EQ(d.playerSpeed(), 0);

    std::vector<int> blows;
    d.curLvPlayerAttackCountChangeHandler.add([&](int v) { blows.push_back(v); });
    d.curLvPlayerAttackCount(1);
    d.curLvPlayerAttackCount(1);
    d.curLvPlayerAttackCount(-4);
    EXPECT_EQ(blows, (std::vector<int>{1, 1, -4})) << "any value, raised every time";
    EXPECT_EQ(d.curLvPlayerAttackCount(), -4);
}

TEST(GameDataMgr, EventsWithoutSubscribersAndRemovedSubscribersAreSilent) {
    GameDataMgr d;
    d.playerHpChangeHandler.raise(3, 10); // nobody listens: nothing happens
    int calls = 0;
    const wm::EventToken token = d.enemyHpChangeHandler.add([&](int cur, int max) {
        EXPECT_LE(cur, max);
        ++calls;
    });
    d.enemyHpChangeHandler.raise(5, 10);
    // The token returned by add is what identifies the subscriber here. The raise that follows
    // must not reach it, which leaves the count at 1.
    d.enemyHpChangeHandler.remove(token);
    d.enemyHpChangeHandler.raise(4, 10);
    EXPECT_EQ(calls, 1);
}

TEST(GameDataMgr, ResetClearsTheLevelCountersOnlyAndRaisesNothing) {
    GameDataMgr d;
    d.gameStage = GameStage::Finish;
    d.playerSpeed(8);
    d.playerLvNum(7);
    d.playerLvMaxNum = 12;
    d.curLvPlayerAttackCount(9);
    d.curLvJewelCount = 40;
    d.curLvElementID = "2";
    d.elementNum = 2;
    d.curLvIncorrectElementID = "3";
    d.GetAdditionalPower = true;
    d.playerMoveType = PlayerMoveType::Fly;
    d.enemyAttackNum = 5;
    d.Element1 = 4;
    d.Element2 = -1;
    d._elementMaterials["Element_Skin_Material_Wind"] = std::make_shared<wm::Material>();
    // The counters are subscribed after the fields are filled, so any event counted comes from
    // Reset itself.
    int events = 0;
    d.playerLvChangeHandler.add([&](int) { ++events; });
    d.playerSpeedChangeHandler.add([&](float) { ++events; });
    d.curLvPlayerAttackCountChangeHandler.add([&](int) { ++events; });

    d.Reset();

    // The level falls from 7 to 0 without an event, so a subscriber that shows it has to read the
    // value again after a Reset.
    EXPECT_EQ(events, 0);
    EXPECT_EQ(d.playerLvNum(), 0);
    EXPECT_EQ(d.curLvPlayerAttackCount(), 0);
    EXPECT_EQ(d.curLvJewelCount, 0);
    EXPECT_EQ(d.playerMoveType, PlayerMoveType::Run);
    EXPECT_FALSE(d.GetAdditionalPower);
    // Untouched:
    EXPECT_EQ(d.gameStage, GameStage::Finish);
    EXPECT_EQ(d.playerSpeed(), 8);
    EXPECT_EQ(d.playerLvMaxNum, 12);
    EXPECT_EQ(d.curLvElementID, "2");
    EXPECT_EQ(d.elementNum, 2);
    EXPECT_EQ(d.curLvIncorrectElementID, "3");
    EXPECT_EQ(d.enemyAttackNum, 5);
    EXPECT_EQ(d.Element1, 4);
    EXPECT_EQ(d.Element2, -1);
    EXPECT_EQ(d._elementMaterials.size(), 1u);
}

// Inserting or reordering enumerators ahead of these would shift their numbers and fail here.
TEST(GameStageAndMoveType, KeepTheirIntegerValues) {
    EXPECT_EQ(static_cast<int>(GameStage::Loading), 0);
    EXPECT_EQ(static_cast<int>(GameStage::Finish), 4);
    EXPECT_EQ(static_cast<int>(GameStage::None), 5);
    EXPECT_EQ(static_cast<int>(PlayerMoveType::Fly), 1);
    EXPECT_EQ(static_cast<int>(PlayerMoveType::HardRun), 2);
}

} // namespace
} // namespace wendmoor
