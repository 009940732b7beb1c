/*
 * Checks how the company notice is built from its fields and how an entry is chosen from a JSON
 * text, including input that must yield no entry.
 */
#include "ui/CompanyInfo.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

TEST(CompanyInfoText, CopyrightAndOperatingUnitAloneGiveTwoLines) {
    CompanyInfoParam entry;
    entry.copyright = "A";
    entry.operatingUnit = "B";
    EXPECT_EQ(CompanyInfo::text(entry), "著作权： A \n 运营单位：B\n");
}

TEST(CompanyInfoText, EachFilledOptionalFieldAddsItsLine) {
    CompanyInfoParam entry;
    entry.copyright = "A";
    entry.operatingUnit = "B";
    entry.approvalNo = "C";
    entry.publicationNumber = "D";
    EXPECT_EQ(CompanyInfo::text(entry), "著作权： A \n 运营单位：B\n审批文号：C\n出版号：D\n");
    // Set last, yet printed third: the order of lines is fixed by the formatter and not by which
    // fields were filled first.
    entry.publishingUnit = "E";
    EXPECT_EQ(CompanyInfo::text(entry), "著作权： A \n 运营单位：B\n出版单位：E\n审批文号：C\n出版号：D\n");
}

TEST(CompanyInfoEntry, PlanNamePicksTheEntry) {
    // The plan number counts from zero, so 1 selects the second entry.
    const char* text = R"({"planName": 1, "companyInfoParams": [{"gameName": "Other"},
        {"gameName": "Wendmoor", "copyright": "X"}]})";
    const auto entry = CompanyInfo::entryInUse(text);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->copyright, "X");
    EXPECT_TRUE(CompanyInfo::showsLogo(*entry));
}

TEST(CompanyInfoEntry, APlanBeyondTheEntriesOrBadTextGivesNone) {
    // In turn: an index past the single entry, a negative index, a missing list, an empty text,
    // and a plan that is not a number. Each must give an empty result rather than throw.
    EXPECT_FALSE(CompanyInfo::entryInUse(R"({"planName": 2, "companyInfoParams": [{}]})"));
    EXPECT_FALSE(CompanyInfo::entryInUse(R"({"planName": -1, "companyInfoParams": [{}]})"));
    EXPECT_FALSE(CompanyInfo::entryInUse(R"({"planName": 0})"));
    EXPECT_FALSE(CompanyInfo::entryInUse(""));
    EXPECT_FALSE(CompanyInfo::entryInUse(R"({"planName": "One"})"));
}

} // namespace
} // namespace wendmoor
