/*
 * Runs checkTables over the shipped content and then over copies with one file broken at a time.
 * The shipped files are read from the source tree and installed as test content, with the changed
 * text put in place of the original. Problems are gathered in a ContentReport and joined into one
 * string, which is searched for the expected message and printed when a check fails.
 */
#include "data/TableChecks.h"

#include "data/DataTestFixture.h"
#include "platform/assets/ContentReport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace wendmoor {
namespace {

class TableChecksTest : public test::DataFolderTest {
protected:
    // Reads in binary, so the line endings stay as stored; the case with eleven elements depends
    // on finding "\r\n". A file that cannot be opened gives an empty text.
    static std::string shipped(const std::string& path) {
        std::ifstream in(std::filesystem::path(WM_SOURCE_DIR) / "content" / "resources" / path,
                         std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    /// The shipped content with some files replaced (or removed, for an empty text).
    void useShippedWith(const std::map<std::string, std::string>& changes) {
        std::vector<std::pair<std::string, std::string>> files;
        // Only paths on this list are installed. A change under another path would be ignored
        // without notice, so a newly checked table has to be added here.
        for (const char* f :
             {"Data/CSV/CharData.csv", "Data/CSV/ElementData.csv", "Data/CSV/HatData.csv",
              "Data/CSV/LevelData.csv", "Data/CSV/AdConfigData.csv", "Config/BuildSetting.json",
              "Config/GameConfigData.json", "Data/Json/CompanyInfo.json", "Data/Json/vodm.json"}) {
            auto it = changes.find(f);
            if (it == changes.end())
                files.emplace_back(f, shipped(f));
            else if (!it->second.empty())
                files.emplace_back(f, it->second);
        }
        useContent(files);
    }
    // One problem per line, so that a failed check prints them all.
    static std::string problems(const wm::ContentReport& report) {
        std::string all;
        for (const std::string& p : report.problems())
            all += p + "\n";
        return all;
    }
};

TEST_F(TableChecksTest, TheShippedContentPasses) {
    wm::ContentReport report;
    checkTables(report);
    EXPECT_TRUE(report.ok()) << problems(report);
}

// One broken file and a part of the message that must be reported for it.
struct BrokenCase {
    const char* name;
    const char* file;
    std::string text; // "" removes the file
    const char* expected;
};

TEST_F(TableChecksTest, EachBrokenRuleIsReportedWithItsFile) {
    // The case without a level row cuts this text at the last "29,", which drops that row and
    // whatever follows it.
    const std::string levels = shipped("Data/CSV/LevelData.csv");
    const BrokenCase cases[] = {
        {"a duplicate id", "Data/CSV/HatData.csv",
         "ID,HatName,PrefabName,SpriteName\n1,a,Hat_1,UI_Hat_1\n1,b,Hat_2,UI_Hat_2\n",
         "Data/CSV/HatData: line 3 repeats the id \"1\""},
        {"a short row", "Data/CSV/CharData.csv",
         "ID,CharName,PrefabName,SpriteName,UnlockLv\n1,a,Char_1,UI_Char_1,1\n2,b,Char_2\n",
         "Data/CSV/CharData: line 3"},
        {"ids that are not the row numbers", "Data/CSV/CharData.csv",
         "ID,CharName,PrefabName,SpriteName,UnlockLv\n1,a,Char_1,UI_Char_1,1\n3,b,Char_3,UI_Char_3,6\n",
         "row 2 has the id \"3\""},
        {"a missing level row", "Data/CSV/LevelData.csv", levels.substr(0, levels.rfind("29,")),
         "Data/CSV/LevelData: no row \"29\""},
        {"a missing table", "Data/CSV/ElementData.csv", "", "Data/CSV/ElementData: missing"},
        {"eleven elements", "Data/CSV/ElementData.csv",
         shipped("Data/CSV/ElementData.csv").substr(0, shipped("Data/CSV/ElementData.csv").find("\r\n12,")),
         "11 elements; expected ids 1 to 12"},
        {"an unknown advert type", "Data/CSV/AdConfigData.csv", "ADSpot,VIVO\nGameHomePanel,Banner\n",
         "\"Banner\" names no advert type"},
        {"an unknown channel", "Data/CSV/AdConfigData.csv", "ADSpot,VIVO,MARS\nGameHomePanel,,\n",
         "column \"MARS\" names no channel"},
        {"an unknown setting", "Config/BuildSetting.json", R"({"AllUnlok": true})",
         "unknown field \"AllUnlok\""},
        {"a plan without an entry", "Data/Json/CompanyInfo.json",
         R"({"planName": 2, "companyInfoParams": []})", "planName 2 has no entry"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The other files stay as shipped, so the expected problem comes from the one that was
        // changed.
        useShippedWith({{c.file, c.text}});
        wm::ContentReport report;
        checkTables(report);
        // Looks for a part of the text, because one broken file may violate several rules and
        // report more than this line.
        EXPECT_NE(problems(report).find(c.expected), std::string::npos) << problems(report);
    }
}

} // namespace
} // namespace wendmoor
