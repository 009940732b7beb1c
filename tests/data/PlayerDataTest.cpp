/*
 * Opens the player's record on a data folder, changes it through its setters and compares the
 * getters, the events and the JSON on disk. Progress is reread by building another PlayerData on
 * the same file. The character and element lists of a new player are filled from the tables, so an
 * entry sits at its id minus one: id "6" is at index 5. Setters differ in whether they save, so a
 * change made by one that doesn't reaches the disk with the next one that does.
 */
#include "data/PlayerData.h"

#include "data/BuildSetting.h"
#include "data/CharData.h"
#include "data/DataTestFixture.h"
#include "data/ElementData.h"
#include "data/GameConfigData.h"
#include "platform/log/Log.h"
#include "platform/storage/JsonMapping.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

constexpr const char* kFile = PlayerData::kFileName;

/// Runs against the shipped tables (6 characters, 12 elements) and a fresh data folder.
class PlayerDataTest : public test::ProgressFolderTest {
protected:
    /// The saved record as JSON.
    wm::json::Json saved() const { return wm::json::Json::parse(readData(kFile)); }
};

TEST_F(PlayerDataTest, ANewPlayerStartsWithTheDefaultsAndTheFileHoldsAnEmptyObject) {
    PlayerData data;
    // The defaults checked below live in memory; the file stays an empty object until a setter
    // saves.
    EXPECT_EQ(readData(kFile), "{}\n");
    EXPECT_EQ(data.curGameLv(), 1);
    EXPECT_EQ(data.curJewelCount(), 0);
    EXPECT_EQ(data.damageSkillLv(), 0);
    EXPECT_EQ(data.hpSkillLv(), 0);
    EXPECT_EQ(data.curCharId(), "1");
    EXPECT_EQ(data.selectCharId(), "1");
    EXPECT_EQ(data.curUnlockElementId(), "2");
    EXPECT_TRUE(data.isShowUnlockElement());
    EXPECT_EQ(data.Elementstr(), std::vector<std::string>{"1"});
    EXPECT_EQ(data.HatId(), "1");
    EXPECT_EQ(data.UnlockHatIdList(), std::vector<std::string>{"1"});

    const PlayerInfo& p = data.playerData.playerInfo;
    ASSERT_EQ(p.charList.size(), 6u);
    ASSERT_EQ(p.elementList.size(), 12u);
    EXPECT_TRUE(p.charList[0].isUnlock && p.charList[0].isUnlockShow);
    EXPECT_FALSE(p.charList[1].isUnlock || p.charList[1].isUnlockShow);
    EXPECT_EQ(p.charList[5].id, "6");
    // Element "2" is unlocked from the start along with "1", which is why the next one to unlock
    // is "3".
    EXPECT_EQ(data.GetUnlockElementIdList(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(p.elementList[2].elementType, ElementData::Instance().GetElementType("3"));
    EXPECT_EQ(data.GetNextUnlockCharId().value_or("none"), "2");
    EXPECT_EQ(data.GetNextUnlockElementId().value_or("none"), "3");
    // Base values at skill level 0. The next test raises them to 130 with hp level 2 and to 14
    // with damage level 3.
    EXPECT_EQ(data.PlayerMaxHp(), 100);
    EXPECT_EQ(data.PlayerAttackNum(), 11);
}

TEST_F(PlayerDataTest, TheFirstSaveWritesTheWholeRecordInFieldOrderAndItReadsBack) {
    {
        PlayerData data;
        data.hpSkillLv(2);
        data.damageSkillLv(3);
        data.TotalTime(125);
        // Comes last because TotalTime does not save by itself; this setter writes the whole
        // record and takes the 125 seconds with it.
        data.curGameLv(4);
        EXPECT_EQ(data.PlayerMaxHp(), 130);
        EXPECT_EQ(data.PlayerAttackNum(), 14);
    }
    const std::string text = readData(kFile);
    EXPECT_EQ(text.back(), '\n');
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test that pins the order of the first fields.
    EXPECT_EQ(text.rfind("{\"playerInfo\":{\"curJewelCount\":0,\"curLv\":4,", 0), 0u) << text;
    // The minutes are still 0 beside 125 seconds because they are worked out when
    // PlayGameTotalTime is read, and nobody has read it yet.
    EXPECT_NE(text.find(",\"PlayGameTotalTime\":0,\"TotalTime\":125,\"timeEventDict\":{}}"),
              std::string::npos)
        << text;
    PlayerData again;
    EXPECT_EQ(again.curGameLv(), 4);
    EXPECT_EQ(again.hpSkillLv(), 2);
    EXPECT_EQ(again.TotalTime(), 125);
    // Writing the reread record again must give the same text, which would fail if a field were
    // lost or altered on the way in.
    EXPECT_EQ(wm::json::toJsonText(again.playerData) + "\n", text);
}

TEST_F(PlayerDataTest, SettersSaveOrNotAsTheRecordDefines) {
    PlayerData data;
    // One setter call and whether it is expected to reach the disk.
    struct Step {
        const char* name;
        std::function<void()> set;
        bool saves;
    };
    // A save is recognised by a changed file, so the saving steps need values that differ from the
    // current ones, such as level 2 against the default 1. Repeating a default could save and go
    // unnoticed.
    const Step steps[] = {
        {"curJewelCount", [&] { data.curJewelCount(5); }, true},
        {"curGameLv", [&] { data.curGameLv(2); }, true},
        {"curUnlockElementId", [&] { data.curUnlockElementId("3"); }, true},
        {"isShowUnlockElement", [&] { data.isShowUnlockElement(false); }, true},
        {"nextSendLv", [&] { data.nextSendLv(2); }, true},
        {"HatId", [&] { data.HatId("2"); }, true},
        {"NewLevel", [&] { data.NewLevel(true); }, true},
        {"curCharId", [&] { data.curCharId("2"); }, false},
        {"selectCharId", [&] { data.selectCharId("3"); }, false},
        {"Elementstr",
         [&] {
             data.Elementstr({"1", "2"});
         },
         false},
        {"TotalTime", [&] { data.TotalTime(30); }, false},
        {"AddHatId", [&] { data.AddHatId("4"); }, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Read again for each step, since the earlier saving steps have already changed the file.
        const std::string before = readData(kFile);
        s.set();
        EXPECT_EQ(readData(kFile) != before, s.saves);
    }
}

TEST_F(PlayerDataTest, EventsFollowTheRulesOfEachProperty) {
    PlayerData data;
    // All four handlers append to one list, so the order between different events is checked too.
    std::vector<std::string> seen;
    data.CurJewelChange.add([&](int n) { seen.push_back(fmt::format("jewels {}", n)); });
    data.CurCharIdChange.add([&](const std::string& id) { seen.push_back("cur " + id); });
    data.SelectCharIdChange.add([&](const std::string& id) { seen.push_back("select " + id); });
    data.SelectHatIdChange.add([&](const std::string& id) { seen.push_back("hat " + id); });
    data.curJewelCount(7);
    data.curCharId("1");    // already in use: no event
    data.selectCharId("1"); // raised again
    data.curCharId("2");
    // Hat "0" raises nothing, while hat "3" does.
    data.SelectHat("0");
    data.SelectHat("3");
    // Six calls leave four entries: the repeated curCharId("1") and SelectHat("0") are the silent
    // ones.
    EXPECT_EQ(seen, (std::vector<std::string>{"jewels 7", "select 1", "cur 2", "hat 3"}));
    EXPECT_EQ(data.HatId(), "1") << "SelectHat stores nothing";
}

TEST_F(PlayerDataTest, UnlockingCharactersSelectsThemRefreshesTheShopAndSaves) {
    PlayerData data;
    int refreshes = 0;
    data.ShopPageRefreshHandler.add([&] { ++refreshes; });
    // The second argument says whether to select the character too. With false, "3" is unlocked
    // but "1" stays in use; left out, as for "2" below, the character becomes both current and
    // selected.
    data.SetCharUnlockState("3", false);
    EXPECT_TRUE(data.GetCharUnlockState("3"));
    EXPECT_EQ(data.curCharId(), "1");
    data.SetCharUnlockState("2");
    EXPECT_EQ(data.curCharId(), "2");
    EXPECT_EQ(data.selectCharId(), "2");
    // Characters 1, 2 and 3 are unlocked by now, so the next to unlock is "4". Of these, 2 and 3
    // have not been shown yet, and the lower one comes first until it is marked as shown.
    EXPECT_EQ(data.GetNextUnlockCharId().value_or("none"), "4");
    EXPECT_EQ(data.GetNextUnlockShowCharId().value_or("none"), "2");
    data.SetCharUnlockShowState("2");
    EXPECT_TRUE(data.GetCharUnlockShowState("2"));
    EXPECT_EQ(data.GetNextUnlockShowCharId().value_or("none"), "3");
    // Two unlocks and one change of the shown state, each raising the refresh once.
    EXPECT_EQ(refreshes, 3);
    EXPECT_TRUE(saved()["playerInfo"]["charList"][1]["isUnlockShow"].get<bool>());
    // curCharId does not save when set directly, but the unlock that selected "2" has written it.
    EXPECT_EQ(saved()["playerInfo"]["curCharId"], "2");
}

TEST_F(PlayerDataTest, ElementUnlockTakesAListPositionAndPercentTakesAnId) {
    PlayerData data;
    int refreshes = 0;
    data.ElementPageRefreshHandler.add([&] { ++refreshes; });
    // Position 2 is the third entry, so this unlocks id "3". Passing an id here would unlock its
    // neighbour.
    data.SetElementUnlockState("2");
    EXPECT_TRUE(data.GetElementUnlockState("3"));
    EXPECT_FALSE(data.GetElementUnlockState("2") && data.GetElementUnlockState("4"));
    EXPECT_EQ(refreshes, 1);
    // Here "4" is an id and lands at index 3 of the saved list. The value 1.25 is exact in a
    // float, so it can be compared with the JSON number directly.
    data.SetElementUnlockPercent("4", 1.25f);
    EXPECT_FLOAT_EQ(data.GetElementUnlockPercent("4"), 1.25f) << "not capped at 1";
    EXPECT_EQ(saved()["playerInfo"]["elementList"][3]["unlockPercent"], 1.25);
    EXPECT_EQ(data.GetUnlockElementIdList(), (std::vector<std::string>{"1", "2", "3"}));
    // A percentage above 1 does not unlock by itself: "4" is still the first locked element.
    EXPECT_EQ(data.GetNotUnlockElementIdList().front(), "4");
    EXPECT_EQ(data.GetNextUnlockElementId().value_or("none"), "4");
}

TEST_F(PlayerDataTest, RememberedPicksStartFromTheUnlockedElements) {
    PlayerData data;
    // The first read is not passive: with no picks stored it takes the unlocked elements and saves
    // them, as the next check on the file shows.
    EXPECT_EQ(data.GetSelectElementIdList(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(saved()["playerInfo"]["selectElementsIdList"], wm::json::Json::array({"1", "2"}));
    data.SetSelectElementList({"2"});
    EXPECT_EQ(data.GetSelectElementIdList(), std::vector<std::string>{"2"});
}

TEST_F(PlayerDataTest, PlayTimeInMinutesIsRefreshedFromTheSecondsWhenRead) {
    PlayerData data;
    // Whole minutes, rounded down: 119 / 60 gives 1 and 120 / 60 gives 2. The pairs sit on both
    // sides of each boundary.
    for (const auto& [seconds, minutes] : {std::pair{0, 0}, {59, 0}, {60, 1}, {119, 1}, {120, 2}}) {
        SCOPED_TRACE(seconds);
        data.TotalTime(seconds);
        EXPECT_EQ(data.PlayGameTotalTime(), minutes);
        // The getter stores its result in the record, so this field must be checked after the call
        // above.
        EXPECT_EQ(data.playerData.PlayGameTotalTime, minutes);
    }
}

TEST_F(PlayerDataTest, TheUnlockAllSwitchUnlocksEveryCharacterAlsoInAnExistingFile) {
    {
        PlayerData data;
        data.curGameLv(3); // saves a record with characters 2 … 6 locked
    }
    // Set between the two records: the first has written its locked characters, and the second
    // must apply the switch to them while it opens.
    BuildSetting::Instance().AllUnlock = true;
    PlayerData data;
    for (const CharInfo& c : data.playerData.playerInfo.charList)
        EXPECT_TRUE(c.isUnlock) << c.id;
    // With every character unlocked there is no next one, and the optional is empty.
    EXPECT_FALSE(data.GetNextUnlockCharId());
    EXPECT_EQ(data.curGameLv(), 3);
}

TEST_F(PlayerDataTest, ListsFromTheFileAreKeptAndGrowWhenTheTablesGrew) {
    // An older record: three elements, two characters, a hat list without "1".
    writeData(
        kFile,
        R"({"playerInfo":{"curLv":9,"elementList":[{"isUnlock":true,"id":"1"},{"isUnlock":true,"id":"2"},)"
        R"({"isUnlock":true,"unlockPercent":1.0,"id":"3"}],"charList":[{"isUnlock":true,"id":"1"},)"
        R"({"isUnlock":true,"id":"2"}],"unlockHatIdList":["2"]}})");
    PlayerData data;
    EXPECT_EQ(data.curGameLv(), 9);
    EXPECT_EQ(data.playerData.playerInfo.elementList.size(), 3u)
        << "lists from the file are taken as they are";
    // The missing default hat "1" is added behind the hats from the file.
    EXPECT_EQ(data.UnlockHatIdList(), (std::vector<std::string>{"2", "1"}));

    // Id "12" is past the three saved entries but within the table, so the question itself grows
    // the list to 12. The new entries take id and type from the table and start locked.
    EXPECT_FALSE(data.GetElementUnlockState("12"));
    ASSERT_EQ(data.playerData.playerInfo.elementList.size(), 12u);
    EXPECT_EQ(data.playerData.playerInfo.elementList[11].id, "12");
    EXPECT_EQ(data.playerData.playerInfo.elementList[11].elementType,
              ElementData::Instance().GetElementType("12"));
    // The three elements unlocked in the file keep their state through the growth, so the first
    // locked one is "4".
    EXPECT_EQ(data.GetNotUnlockElementIdList().front(), "4");

    // The character list grows in the same way, from two entries to the table's six.
    EXPECT_FALSE(data.GetCharUnlockShowState("5"));
    EXPECT_EQ(data.playerData.playerInfo.charList.size(), 6u);
    EXPECT_EQ(data.GetNextUnlockCharId().value_or("none"), "3");
}

TEST_F(PlayerDataTest, PositionsOutsideTheListsAreLoggedAndChangeNothing) {
    PlayerData data;
    const std::string before = readData(kFile);
    wm::LogCapture log;
    // Below the first id, past the last, negative, not a number and empty. None of them may grow a
    // list, select a character or cause a save.
    for (const char* id : {"0", "13", "-1", "x", ""}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(data.GetElementUnlockState(id));
        EXPECT_FLOAT_EQ(data.GetElementUnlockPercent(id), 0.0f);
        data.SetElementUnlockPercent(id, 0.5f);
        EXPECT_FALSE(data.GetCharUnlockState(id));
        EXPECT_FALSE(data.GetCharUnlockShowState(id));
        data.SetCharUnlockState(id);
        data.SetCharUnlockShowState(id);
    }
    data.SetElementUnlockState("12"); // a position: ids run 1 … 12, positions 0 … 11
    EXPECT_EQ(readData(kFile), before);
    EXPECT_EQ(data.curCharId(), "1");
    EXPECT_EQ(data.playerData.playerInfo.elementList.size(), 12u);
    // Seven calls for each of the five ids, plus the single position 12 after the loop, make 36
    // lines.
    EXPECT_EQ(log.count("PlayerData."), 5 * 7 + 1);
}

TEST_F(PlayerDataTest, ASaveCutShortLeavesTheLastSavedProgressInPlace) {
    PlayerData data;
    data.curGameLv(6);
    const std::string good = readData(kFile);
    // Must come right before the save under test, as it makes the next write fail; armed earlier,
    // it would hit the save of level 6.
    wm::testing::failNextWriteAfter(12);
    wm::LogCapture log;
    data.curGameLv(7);
    EXPECT_TRUE(log.contains("PlayerData: cannot write"));
    EXPECT_EQ(readData(kFile), good);
    // A new record reads from disk, so this shows what a restart would find: level 6, not the 7
    // that failed to be written.
    EXPECT_EQ(PlayerData().curGameLv(), 6);
}

// One kind of damage: a label for the trace and the text put in place of the file.
struct DamagedCase {
    const char* name;
    const char* file;
};

TEST_F(PlayerDataTest, ADamagedFileNeverWipesTheProgress) {
    PlayerData first;
    first.curGameLv(6);       // backup: "{}"
    first.curJewelCount(250); // file: level 6, backup: level 6 with no jewels
    const std::string good = readData(kFile);
    for (const DamagedCase& c : {DamagedCase{"truncated", "{\"playerInfo\":{\"curJewelCount\":250,\"cu"},
                                 DamagedCase{"garbage", "\x01\x02garbage"}, DamagedCase{"empty", ""}}) {
        SCOPED_TRACE(c.name);
        writeData(kFile, c.file);
        // The backup left by the setters is one save behind and has no jewels, so the full text is
        // put there for the check on 250 to hold.
        writeData(std::string(kFile) + ".bak", good);
        wm::LogCapture log;
        PlayerData data;
        EXPECT_EQ(data.curGameLv(), 6);
        EXPECT_EQ(data.curJewelCount(), 250);
        EXPECT_TRUE(log.contains("restoring the last good copy"));
        // Restoring also repairs the main file, byte for byte from the backup.
        EXPECT_EQ(readData(kFile), good);
    }
}

} // namespace
} // namespace wendmoor
