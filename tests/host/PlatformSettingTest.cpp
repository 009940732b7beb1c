/*
 * Checks the bridge through which the host changes settings by text message and the game sends
 * requests back. A message names an object, a method and a text; the test helper sends it and runs
 * one frame, after which the effect is read from BuildSetting, the advert table or the scheduler's
 * current record. Every test starts from a booted game with fresh settings, and log captures show
 * which texts were refused.
 */
#include "HostFixture.h"
#include "data/AdConfigData.h"

#include <gmock/gmock.h>

namespace wendmoor::test {
namespace {

class PlatformSettingTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        boot();
    }
};

TEST_F(PlatformSettingTest, BoolMessagesParseAnyCaseAndLeaveBadTextsAlone) {
    struct Case {
        const char* text;
        // Empty means the text is refused, which leaves the setting alone and logs an error.
        std::optional<bool> value;
    };
    const Case cases[] = {{"True", true}, {"false", false}, {" TRUE ", true}, {"yes", {}},
                          {"1", {}},      {"", {}},         {"Truee", {}}};
    for (const Case& c : cases) {
        // The switch starts at false, so a refused text and a valid "false" leave the same value;
        // the error check at the end of the loop tells them apart.
        BuildSetting::Instance().showMoreGame = false;
        wm::LogCapture log;
        message("PlatformSetting", "SetIsShowMoreGame", c.text);
        EXPECT_EQ(BuildSetting::Instance().showMoreGame, c.value.value_or(false)) << c.text;
        EXPECT_TRUE(log.contains(std::string("SetIsShowMoreGame:") + c.text))
            << "the received text is logged";
        EXPECT_EQ(log.hasErrors(), !c.value) << c.text;
    }
}

TEST_F(PlatformSettingTest, EachSettingReachesItsBuildSwitch) {
    int companyEvents = 0;
    // The handler captures a local counter by reference while BuildSetting outlives the test, so
    // the token has to be removed before the test ends.
    const wm::EventToken token = BuildSetting::Instance().IsShowCopyrightEvent.add([&](bool shown) {
        EXPECT_TRUE(shown);
        ++companyEvents;
    });
    message("PlatformSetting", "SetAllAdsEnable", "false");
    message("PlatformSetting", "IsShowCompanyInfo", "true");
    message("PlatformSetting", "IsShowGameToast", "true");
    message("PlatformSetting", "SetExchangeCodeState", "true");
    const BuildSetting& settings = BuildSetting::Instance();
    EXPECT_FALSE(settings.adEnable);
    EXPECT_TRUE(settings.showCompanyInfo);
    EXPECT_TRUE(settings.isGameShowToast);
    EXPECT_EQ(companyEvents, 1);
    BuildSetting::Instance().IsShowCopyrightEvent.remove(token);

    // The toast is sent after the toast switch was turned on above, and its text must reach the
    // host unchanged.
    ADInterface::Instance().ShowToast("hello");
    ASSERT_EQ(host->countOf("showToast"), 1);
    EXPECT_EQ(host->callsNamed("showToast")[0].args[0], "hello");
}

TEST_F(PlatformSettingTest, TheChannelSwitchesTheTableColumnAndTheSchedulersRecord) {
    message("PlatformSetting", "SetAdChannel", "4");
    EXPECT_EQ(BuildSetting::Instance().adChannel, AdChannelsType::XIAOMI);
    // The record follows the message by itself; no update is called here. Its limit time of 60
    // comes from the shipped table.
    EXPECT_EQ(ADInterface::Instance().CurrentRecord()._Channels, AdChannelsType::XIAOMI);
    EXPECT_FLOAT_EQ(ADInterface::Instance().CurrentRecord()._limitTime, 60);
    // The spaces around the number are ignored, so this selects channel 3.
    message("PlatformSetting", "SetAdChannel", " 3 ");
    EXPECT_EQ(AdConfigData::Instance().GetADType(ADSpot::GameWinPanel), ADType::InsertAD)
        << "DOUYIN's column";
}

TEST_F(PlatformSettingTest, AChannelOutsideTheListFindsNoAdvertsAndKeepsTheRecord) {
    struct Case {
        const char* text;
        bool taken;
    };
    // 17 and -1 are whole numbers that fit, so they are taken although no channel has them.
    // 4294967296 is 2 to the power 32, which a 32-bit integer cannot hold and which would become 0
    // if cut down. "4.0" is refused because the text must be a whole number.
    for (const Case& c : {Case{"17", true}, Case{"-1", true}, Case{"4294967296", false}, Case{"four", false},
                          Case{"4.0", false}}) {
        // An earlier case may have left channel 17 or -1 behind, so each one starts again from
        // VIVO, with the record brought in line.
        BuildSetting::Instance().adChannel = AdChannelsType::VIVO;
        ADInterface::Instance().UpdateCurAdVodmData();
        wm::LogCapture log;
        message("PlatformSetting", "SetAdChannel", c.text);
        EXPECT_EQ(BuildSetting::Instance().adChannel != AdChannelsType::VIVO, c.taken) << c.text;
        EXPECT_EQ(log.hasErrors(), !c.taken) << c.text;
        // Even when the channel is taken, the scheduler keeps its old record because the table has
        // none for the new number; looking up a spot then gives NoAd.
        EXPECT_EQ(ADInterface::Instance().CurrentRecord()._Channels, AdChannelsType::VIVO) << c.text;
        if (c.taken) {
            EXPECT_EQ(AdConfigData::Instance().GetADType(ADSpot::FreeReborn), ADType::NoAd) << c.text;
        }
    }
}

TEST_F(PlatformSettingTest, UnknownMethodsAndHugeTextsAreLoggedAndPlayGoesOn) {
    wm::LogCapture log;
    message("PlatformSetting", "SetEverything", "true");
    // The method and text are valid and would switch adverts off; only the object's name is wrong.
    // The adEnable check below shows that the message went nowhere.
    message("PlatformSettings", "SetAllAdsEnable", "false");
    // A text of 1048576 characters goes over the limit on message size and is refused as a whole.
    message("PlatformSetting", "SetAllAdsEnable", std::string(1 << 20, 'x'));
    EXPECT_TRUE(BuildSetting::Instance().adEnable);
    EXPECT_TRUE(log.contains("SetEverything: no such method"));
    EXPECT_TRUE(log.contains("no active object \"PlatformSettings\""));
    EXPECT_TRUE(log.contains("byte limit"));
}

TEST_F(PlatformSettingTest, RequestsReachTheHostActivity) {
    PlatformSetting& bridge = PlatformSetting::Instance();
    bridge.ExitGame();
    bridge.MoreGame();
    bridge.AboutInfo();
    // The failure is set up after the first MoreGame, so that call succeeds and the next one
    // fails. The host records failed calls too, hence the count of 2.
    host->failCalls("MoreGame", "no store");
    wm::LogCapture log;
    bridge.MoreGame();
    EXPECT_TRUE(log.contains("no store"));
    EXPECT_EQ(host->countOf("OnExitGame"), 1);
    EXPECT_EQ(host->countOf("MoreGame"), 2);
    EXPECT_EQ(host->countOf("OnAboutInfo"), 1);
}

} // namespace
} // namespace wendmoor::test
