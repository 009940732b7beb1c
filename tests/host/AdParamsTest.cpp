/*
 * Checks the text side of the advert parameters: reading a "flag,seconds" pair, picking known
 * letters out of a list, and printing a filled record. The parsing tests hand literal texts to
 * free functions and share no state, so they run without an engine or a host.
 */
#include "host/AdVodmData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wendmoor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(AdParams, FlagAndSecondsNeedExactlyTwoParts) {
    struct Case {
        const char* text;
        bool read;
        // Empty when the first part yields no flag, as for "x" or a number too large, although the
        // text as a whole still counts as read. A plain 2 gives false, not empty.
        std::optional<bool> flag;
        float seconds;
    };
    const Case cases[] = {
        {"1,30", true, true, 30},
        {"0,60", true, false, 60},
        {"2,5", true, false, 5},
        {" 1 , 2.5 ", true, true, 2.5f},
        {"x,5", true, std::nullopt, 5},
        {"1,abc", true, true, 0},
        {"1,30,5", false, {}, 0},
        {"1", false, {}, 0},
        {"", false, {}, 0},
        {"1,nan", true, true, 0},
        {"99999999999,5", true, std::nullopt, 5},
    };
    for (const Case& c : cases) {
        const std::optional<AdFlagSeconds> parsed = ParseFlagSeconds(c.text);
        ASSERT_EQ(parsed.has_value(), c.read) << c.text;
        // A refused text holds no value, so the field checks below must not dereference it.
        if (!parsed) continue;
        EXPECT_EQ(parsed->flag, c.flag) << c.text;
        EXPECT_FLOAT_EQ(parsed->seconds, c.seconds) << c.text;
    }
}

TEST(AdParams, LettersDropSpacesAndStrangersAndKeepOrderAndRepeats) {
    const std::vector<std::string> known = {"L", "k", "q", "y"};
    // The result follows the order of the text, y before q, although the known list has q first.
    EXPECT_THAT(ParseLetters(" y , q , x", known), ElementsAre("y", "q"));
    EXPECT_THAT(ParseLetters("L,L, k", known), ElementsAre("L", "L", "k"));
    EXPECT_THAT(ParseLetters("", known), IsEmpty());
    EXPECT_THAT(ParseLetters("Q,yy", known), IsEmpty()) << "letters are exact";
}

TEST(AdParams, TheSummaryListsEveryField) {
    AdVodmData record;
    record._Channels = AdChannelsType::XIAOMI;
    record._isLimitAd = true;
    record._limitTime = 30;
    record._loopTimeS = 2.5f;
    record.largeAdPointList = {"y", "q"};
    // Each letter is followed by a space, so the line for y and q ends in one. The loop time shows
    // as 2.5 while its flag stays False, as the two fields are independent.
    EXPECT_EQ(record.Summary(),
              "channelsType - XIAOMI\nLimitAd - True,30\nLoopS - False,2.5\nLoopL - False,0\n"
              "largeAd_point - y q \nlargeAd_loop - ");
}

} // namespace
} // namespace wendmoor
