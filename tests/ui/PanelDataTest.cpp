/*
 * Reads the list of panels for the main scene and runs the content check on it, first with the
 * shipped file and then with replaced ones. useContent swaps the files, check() reports on them,
 * and Instance() after a Release() loads the list again. A test that changes content therefore
 * releases before it reads the list.
 */
#include "data/DataTestFixture.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentReport.h"
#include "ui/UIPanelData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wendmoor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PanelData : public DataFolderTest {
protected:
    // A list read from this test's content would otherwise still be there for the next one.
    void TearDown() override {
        UIPanelData::Release();
        DataFolderTest::TearDown();
    }
    std::vector<std::string> check() {
        wm::ContentReport report;
        checkPanelData(wm::AssetDatabase::instance(), report);
        return report.problems();
    }
};

TEST_F(PanelData, TheShippedListLoadsTheHudUnderTheUiLayer) {
    UIPanelData::Release();
    const std::vector<UIPanelStruct>& list = UIPanelData::Instance().mainSceneUIList;
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().panelType, PanelType::GameUIPanel);
    EXPECT_EQ(list.front().layerType, PanelLayerType::UI);
    EXPECT_TRUE(check().empty());
}

TEST_F(PanelData, ABadListIsReportedLineByLineAndTheGoodLinesAreKept) {
    useContent({{"Config/UIPanelData.json",
                 R"({"mainSceneUIList": [{"panelType": 1, "layerType": 1}, {"panelType": 0, "layerType": 1},
                     {"panelType": 1, "layerType": 2}, {"panelType": 4, "layerType": 7}]})"}});
    // Order and count are both fixed: the faults of the entries come first, then the missing
    // prefabs, as the replaced content holds nothing but the JSON. Entry 1 gets no prefab line.
    EXPECT_THAT(check(), ElementsAre(HasSubstr("mainSceneUIList[1]: panelType 0"),
                                     HasSubstr("mainSceneUIList[2]: GameUIPanel is listed twice"),
                                     HasSubstr("mainSceneUIList[3]: layerType 7 is no layer"),
                                     HasSubstr("mainSceneUIList[0]: no prefab \"GameUIPanel\""),
                                     HasSubstr("mainSceneUIList[2]: no prefab \"GameUIPanel\""),
                                     HasSubstr("mainSceneUIList[3]: no prefab \"GameShopPanel\"")));
    UIPanelData::Release();
    const std::vector<UIPanelStruct>& kept = UIPanelData::Instance().mainSceneUIList;
    ASSERT_EQ(kept.size(), 1u);
    // Entries 0 and 2 name the same panel on layers 1 and 2, and the first one wins.
    EXPECT_EQ(kept[0].layerType, PanelLayerType::UI);
}

TEST_F(PanelData, AMissingOrUnreadableListIsAProblemAndLoadsEmpty) {
    useContent({});
    EXPECT_THAT(check(), ElementsAre(HasSubstr("missing")));
    UIPanelData::Release();
    EXPECT_TRUE(UIPanelData::Instance().mainSceneUIList.empty());
    // Valid JSON, but with a number where the array belongs.
    useContent({{"Config/UIPanelData.json", R"({"mainSceneUIList": 3})"}});
    EXPECT_EQ(check().size(), 1u);
}

} // namespace
} // namespace wendmoor::test
