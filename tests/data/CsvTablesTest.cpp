/*
 * Covers the path from CSV text to typed values: splitting into rows, indexing them by id,
 * converting cells, and the tables built on top. The first tests feed text straight into a table,
 * and the later ones go through the data folder and the shared table instances. Missing data reads
 * as an empty string, zero or false, while malformed data is also logged. Shared tables keep their
 * contents between tests, so a test that changes the files has to reload before it reads.
 */
#include "data/AdConfigData.h"
#include "data/BuildSetting.h"
#include "data/CharData.h"
#include "data/DataTestFixture.h"
#include "data/ElementData.h"
#include "data/ICSVDataBase.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

/// A table filled from text, to exercise the splitting rules without files.
struct TextTable : ICSVDataBase {
    // The name "Test" turns up in the log messages as Data/CSV/Test, which the tests below search
    // for.
    explicit TextTable(std::string_view text) { InitDataFromText("Test", text); }
};

struct SplitCase {
    const char* name;
    const char* text;
};

// The same two data rows in every line-end style, each under a Chinese description row.
const SplitCase kSplitCases[] = {
    {"CR LF with a final line break",
     "ID,ElementType,ElementName\r\n编号,类型,名称\r\n1,Fire,火\r\n3,Ice,冰\r\n"},
    {"CR LF without a final line break",
     "ID,ElementType,ElementName\r\n编号,类型,名称\r\n1,Fire,火\r\n3,Ice,冰"},
    {"LF only", "ID,ElementType,ElementName\n编号,类型,名称\n1,Fire,火\n3,Ice,冰\n"},
    {"CR only", "ID,ElementType,ElementName\r编号,类型,名称\r1,Fire,火\r3,Ice,冰\r"},
};

TEST(CsvTable, SplitsEveryLineEndStyleAndSkipsTheDescriptionRow) {
    for (const SplitCase& c : kSplitCases) {
        SCOPED_TRACE(c.name);
        wm::LogCapture log;
        TextTable t(c.text);
        // Four lines less the header and the description row leave two. A final line break must
        // not add an empty third.
        EXPECT_EQ(t.GetDataRow(), 2);
        EXPECT_EQ(t.GetIDList(), (std::vector<std::string>{"1", "3"}));
        EXPECT_EQ(t.GetProperty("ElementType", "3"), "Ice");
        // An id can be given as a number or as text; 1 finds the row whose id is "1".
        EXPECT_EQ(t.GetProperty("ElementName", 1), "火");
        // The description row is not kept as data, so its first cell is not a valid id.
        EXPECT_EQ(t.GetProperty("ElementType", "编号"), "");
        EXPECT_TRUE(t.LoadProblems().empty());
        EXPECT_FALSE(log.hasErrors());
    }
}

TEST(CsvTable, IdsAreTrimmedButHeaderNamesAndCellsAreNot) {
    TextTable t("ID,Name, Spaced\n  7 ,seven , x\n");
    EXPECT_EQ(t.GetIDList(), std::vector<std::string>{"7"});
    EXPECT_EQ(t.GetProperty("Name", "7"), "seven ");
    EXPECT_EQ(t.GetProperty(" Spaced", "7"), " x");
    // The header keeps its leading space, so the name without it is a different, missing column.
    EXPECT_EQ(t.GetProperty("Spaced", "7"), "");
}

TEST(CsvTable, MissingColumnsAndRowsReadAsEmptyAndZero) {
    TextTable t("ID,Count,Rate,Flag\n1,42,0.5,True\n2,,,\n3,-3,1e2,false\n");
    EXPECT_EQ(t.GetProperty("NoSuchColumn", "1"), "");
    EXPECT_EQ(t.GetPropertyToInt("NoSuchColumn", "1"), 0);
    EXPECT_EQ(t.GetPropertyToInt("Count", 99), 0);
    EXPECT_EQ(t.GetPropertyToInt("Count", 1), 42);
    EXPECT_EQ(t.GetPropertyToInt("Count", "3"), -3);
    EXPECT_FLOAT_EQ(t.GetPropertyToFloat("Rate", "1"), 0.5f);
    // Exponent notation is accepted: 1e2 reads as 100.
    EXPECT_FLOAT_EQ(t.GetPropertyToFloat("Rate", "3"), 100.0f);
    EXPECT_TRUE(t.GetPropertyToBool("Flag", "1"));
    EXPECT_FALSE(t.GetPropertyToBool("Flag", "3"));
    EXPECT_EQ(t.GetPropertyToInt("Count", "2"), 0);
    EXPECT_FLOAT_EQ(t.GetPropertyToFloat("Rate", "2"), 0.0f);
    EXPECT_FALSE(t.GetPropertyToBool("Flag", "2"));
}

TEST(CsvTable, CellsThatDoNotParseAreLoggedAndReadAsZero) {
    TextTable t("ID,Count,Rate,Flag\n1,4x,fast,yes\n");
    // Capturing starts after the table is loaded, so the three messages counted are those of the
    // three reads.
    wm::LogCapture log;
    // A number followed by other characters is rejected as a whole: "4x" gives 0, not 4.
    EXPECT_EQ(t.GetPropertyToInt("Count", "1"), 0);
    EXPECT_FLOAT_EQ(t.GetPropertyToFloat("Rate", "1"), 0.0f);
    EXPECT_FALSE(t.GetPropertyToBool("Flag", "1"));
    EXPECT_EQ(log.count("Data/CSV/Test: column"), 3);
}

TEST(CsvTable, ShortRowsAndRepeatedIdsAreLoggedAndHandled) {
    // Here the capture has to come before the table, because these problems are logged while the
    // text is being split.
    wm::LogCapture log;
    TextTable t("ID,A,B\n1,a1,b1\n2,a2\n1,again,again\n3,a3,b3\n");
    // The short row is kept with its missing cell absent; the repeated id is skipped (first wins).
    EXPECT_EQ(t.GetIDList(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(t.GetDataRow(), 3);
    EXPECT_EQ(t.GetProperty("A", "2"), "a2");
    EXPECT_EQ(t.GetProperty("B", "2"), "");
    EXPECT_EQ(t.GetProperty("A", "1"), "a1");
    ASSERT_EQ(t.LoadProblems().size(), 2u);
    EXPECT_NE(t.LoadProblems()[0].find("line 3"), std::string::npos) << t.LoadProblems()[0];
    EXPECT_NE(t.LoadProblems()[1].find("repeats the id \"1\""), std::string::npos) << t.LoadProblems()[1];
    EXPECT_EQ(log.count("Data/CSV/Test: line"), 2);
}

TEST(CsvTable, EmptyTextGivesAnEmptyTable) {
    TextTable t("");
    EXPECT_EQ(t.GetDataRow(), 0);
    EXPECT_TRUE(t.GetIDList().empty());
    EXPECT_EQ(t.GetProperty("A", "1"), "");
}

class CsvTableFileTest : public test::DataFolderTest {};

TEST_F(CsvTableFileTest, TablesLoadTheirFileAndReloadRebuildsThem) {
    useContent({{"Data/CSV/CharData.csv", "ID,CharName,UnlockLv\r\n编号,名称,解锁\r\n1,甲,1\r\n2,乙,6\r\n"}});
    CharData& chars = CharData::Instance();
    // The instance is shared and may hold the rows of an earlier test; Reload replaces them with
    // the file just written.
    chars.Reload();
    EXPECT_EQ(chars.GetDataRow(), 2);
    EXPECT_EQ(chars.GetCharName("2"), "乙");
    EXPECT_EQ(chars.GetPropertyToInt("UnlockLv", "2"), 6);

    useContent({{"Data/CSV/CharData.csv", "ID,CharName\n1,丙\n"}});
    chars.Reload();
    EXPECT_EQ(chars.GetDataRow(), 1);
    EXPECT_EQ(chars.GetCharName("1"), "丙");
    EXPECT_EQ(chars.GetCharName("2"), "") << "entries of the earlier load are gone";
}

TEST_F(CsvTableFileTest, AMissingFileIsLoggedAndGivesAnEmptyTable) {
    // An empty content set leaves no file for CharData to find.
    useContent({});
    wm::LogCapture log;
    CharData::Instance().Reload();
    EXPECT_EQ(CharData::Instance().GetDataRow(), 0);
    EXPECT_FALSE(CharData::Instance().FileFound());
    EXPECT_TRUE(log.contains("Data/CSV/CharData load fail"));
}

TEST_F(CsvTableFileTest, ElementSlotsAreColumnsNamedAfterTheSlots) {
    ElementData& elements = ElementData::Instance();
    elements.Reload();
    EXPECT_EQ(elements.GetElementType("1"), "Fire");
    EXPECT_EQ(elements.GetSlotName("1", CharSlotType::Slot_Head_01), "Fire_Slot_Head_01");
    // The expected name is put together from the type that the table itself gives for id 12, so
    // only the slot part is fixed here.
    EXPECT_EQ(elements.GetSlotName("12", CharSlotType::Slot_Spine2_Back_02),
              elements.GetElementType("12") + "_Slot_Spine2_Back_02");
}

TEST_F(CsvTableFileTest, AdvertKindsComeFromTheChannelColumn) {
    useContent({{"Data/CSV/AdConfigData.csv",
                 "ADSpot,VIVO,XIAOMI\r\nGameWinPanel,SceneVideoAD,InsertAD\r\nFreeReborn,RewardVideoAD,\r\n"
                 "GameLosePanel,sceneVideoAD,Nothing\r\n"}});
    AdConfigData& ads = AdConfigData::Instance();
    // The table instance is shared as well, so it is refreshed before anything is read from the
    // new file.
    ads.RefreshData();
    // Dropping the shared setting makes the next use start from its default channel, whatever an
    // earlier test had chosen.
    BuildSetting::Release();
    EXPECT_EQ(ads.GetADType(ADSpot::GameWinPanel), ADType::SceneVideoAD) << "the build's channel is VIVO";
    BuildSetting::Instance().adChannel = AdChannelsType::XIAOMI;
    EXPECT_EQ(ads.GetADType(ADSpot::GameWinPanel), ADType::InsertAD);
    EXPECT_EQ(ads.GetADType(ADSpot::FreeReborn), ADType::NoAd) << "empty cell";
    EXPECT_EQ(ads.GetADType(ADSpot::GameHomePanel, AdChannelsType::VIVO), ADType::NoAd) << "missing row";
    // The file has columns for VIVO and XIAOMI only.
    EXPECT_EQ(ads.GetADType(ADSpot::FreeReborn, AdChannelsType::OPPO), ADType::NoAd) << "missing column";
    // The capture begins after the empty cell, the missing row and the missing column have been
    // read, so only the two unknown names are counted.
    wm::LogCapture log;
    // The cell reads "sceneVideoAD", which differs from SceneVideoAD only in the case of its first
    // letter and still does not match.
    EXPECT_EQ(ads.GetADType("GameLosePanel", "VIVO"), ADType::NoAd) << "names are exact";
    EXPECT_EQ(ads.GetADType("GameLosePanel", "XIAOMI"), ADType::NoAd);
    EXPECT_EQ(log.count("names no advert type"), 2);
    // Released again so that the XIAOMI channel set above does not reach later tests.
    BuildSetting::Release();
}

} // namespace
} // namespace wendmoor
