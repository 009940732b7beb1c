/*
 * Boots the advert interface on a parameter document from the host, then checks the parsed channel
 * record or the adverts it asks the host to show and close. Tests that need another channel set it
 * before booting, and the host's scripted answer is set before the request it should affect.
 * Frames are then run so that answers, loop timers and spacing limits can take effect, and the
 * recorded calls and captured log show the outcome.
 */
#include "HostFixture.h"

#include <gmock/gmock.h>

namespace wendmoor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ADInterfaceTest = HostFixture;

TEST_F(ADInterfaceTest, TheHostsDocumentReplacesWholeChannelsAndKeepsTheLocalSwitch) {
    ADInterface& ads = boot(R"({"vivo": {"loop_S": "1,12"}})");
    EXPECT_EQ(ads._ydk, "99") << "a host document without ydk keeps the local one";
    const AdVodmData& vivo = ads.CurrentRecord();
    EXPECT_EQ(vivo._Channels, AdChannelsType::VIVO);
    EXPECT_TRUE(vivo._isLoopS);
    EXPECT_FLOAT_EQ(vivo._loopTimeS, 12);
    EXPECT_FALSE(vivo._isLimitAd) << "keys the new object lacks take their defaults";
    EXPECT_FALSE(vivo._isLoopL);
    EXPECT_THAT(vivo.largeAdPointList, IsEmpty());
    EXPECT_THAT(vivo.largeAdLoopList, IsEmpty());
    EXPECT_EQ(ads._AdVodmDataDict.at(AdChannelsType::XIAOMI).largeAdPointList.size(), 4u) << "others stay";
}

// Taking just the first two parts of "1,30,5" would give a limit of 30; the expected time of 0
// shows that the whole value is dropped.
TEST_F(ADInterfaceTest, ALimitWithThreePartsIsIgnored) {
    ADInterface& ads = boot(R"({"vivo": {"limit_AD": "1,30,5"}})");
    EXPECT_FALSE(ads.CurrentRecord()._isLimitAd);
    EXPECT_FLOAT_EQ(ads.CurrentRecord()._limitTime, 0);
}

TEST_F(ADInterfaceTest, MalformedHostParametersAreLoggedAndTheLocalOnesApply) {
    // The strings fail at different depths: text that does not parse, an array at the root, a
    // channel holding a string instead of an object. Hence the log check accepts one of several
    // messages.
    const std::string bad[] = {"{not json", "[1,2]", R"({"vivo": "1,30"})", ""};
    for (const std::string& params : bad) {
        // A new capture for each pass keeps a message logged for an earlier string from satisfying
        // this one's check.
        wm::LogCapture log;
        wm::Engine fresh;
        fresh.makeCurrent();
        host->setParams(params);
        ADInterface& ads = ADInterface::Instance();
        ads.Init();
        EXPECT_TRUE(ads.CurrentRecord()._isLimitAd) << params << ": the shipped vivo record stands";
        EXPECT_TRUE(log.contains("解析失败") || log.contains("ignored") ||
                    log.contains("---安卓加载配置失败"))
            << params;
    }
    // Each pass destroys its own engine on leaving the loop body, so the fixture's engine has to
    // be made current again.
    engine.makeCurrent();
}

TEST_F(ADInterfaceTest, ALargeAdvertWalksThePointListOnEachHostFailure) {
    // The list's first entry replaces the requested kind, so SceneVideoAD never reaches the host.
    // Each failure moves one entry on, and the failure of L, the last, ends the request.
    ADInterface& ads = boot(R"({"vivo": {"largeAd_point": "y,L"}})");
    host->setAdAnswer("GameWinPanel", wm::AdAnswer::Fail);
    wm::LogCapture log;
    ads.ShowAd(ADType::SceneVideoAD, ADSpot::GameWinPanel);
    frames(5);
    EXPECT_THAT(shown(), ElementsAre("NativeStartAD GameWinPanel", "NativeAD_L GameWinPanel"));
    EXPECT_TRUE(log.contains("替换广告类型: SceneVideoAD -> NativeStartAD"));
    EXPECT_TRUE(log.contains("替换广告类型: NativeStartAD -> NativeAD_L"));
    EXPECT_TRUE(log.contains("adSpot - GameWinPanel   兜底全都失败"));
}

TEST_F(ADInterfaceTest, AnEmptyListShowsTheRequestedKindAndAFailureEndsAtOnce) {
    ADInterface& ads = boot(R"({"vivo": {}})");
    host->setAdAnswer("GameWinPanel", wm::AdAnswer::Fail);
    wm::LogCapture log;
    ads.ShowAd(ADType::SceneVideoAD, ADSpot::GameWinPanel);
    frames(5);
    EXPECT_THAT(shown(), ElementsAre("SceneVideoAD GameWinPanel"));
    EXPECT_TRUE(log.contains("adSpot - GameWinPanel   兜底全都失败"));
}

TEST_F(ADInterfaceTest, CompetingKindsAtTheSpotCloseFirst) {
    ADInterface& ads = boot();
    ads.ShowAd(ADType::NativeAD_M, ADSpot::OpenChest);
    EXPECT_THAT(closed(),
                ElementsAre("NativeAD_L_End OpenChest", "NativeAD_S_End OpenChest", "BannerEndAD OpenChest"));
    // Forgets the chest's calls, so the empty close list below speaks for the rewarded request
    // alone.
    host->clearCalls();
    ads.ShowAd(ADType::RewardVideoAD, ADSpot::FreeGet);
    EXPECT_THAT(closed(), IsEmpty());
    EXPECT_THAT(shown(), ElementsAre("RewardVideoAD FreeGet"));
}

TEST_F(ADInterfaceTest, OnXiaomiLargeAdvertsKeepTheirSpacing) {
    BuildSetting::Instance().adChannel = AdChannelsType::XIAOMI;
    ADInterface& ads = boot(R"({"mi": {"limit_AD": "1,30"}})");
    host->setAdAnswer(wm::AdAnswer::Never);
    ads.ShowAd(ADType::SceneVideoAD, ADSpot::GameWinPanel);
    // 300 frames of 1/30 s make 10 s, short of the 30 s limit, so the second large advert is
    // refused and the log names both figures. The rewarded one asked for at the same moment still
    // goes out.
    frames(300, 1.0f / 30);
    wm::LogCapture log;
    ads.ShowAd(ADType::SceneVideoAD, ADSpot::GameLosePanel);
    ads.ShowAd(ADType::RewardVideoAD, ADSpot::FreeReborn);
    EXPECT_THAT(shown(), ElementsAre("SceneVideoAD GameWinPanel", "RewardVideoAD FreeReborn"));
    EXPECT_TRUE(log.contains("展示失败 SceneVideoAD  未达30秒 10"));
    frames(601);
    ads.ShowAd(ADType::SceneVideoAD, ADSpot::GameLosePanel);
    EXPECT_EQ(shown().back(), "SceneVideoAD GameLosePanel") << "30 s later it passes";
}

TEST_F(ADInterfaceTest, ALoopTimeOfZeroRequestsEveryFrame) {
    ADInterface& ads = boot(R"({"vivo": {"loop_S": "1,0"}})");
    host->setAdAnswer(wm::AdAnswer::Never);
    frames(3);
    EXPECT_THAT(shown(), IsEmpty()) << "the loop waits for the run HUD";
    // The three frames spent waiting are not made up for: three more frames give three requests,
    // not six.
    ads.canLoopBanner = true;
    frames(3);
    EXPECT_THAT(shown(), ElementsAre("NativeAD_S Banner", "NativeAD_S Banner", "NativeAD_S Banner"));
}

TEST_F(ADInterfaceTest, TheLargeLoopFreezesWhileTheGameBegins) {
    ADInterface& ads = boot(R"({"vivo": {"loop_L": "1,1", "largeAd_loop": "L"}})");
    host->setAdAnswer(wm::AdAnswer::Never);
    ads.IsBeginGame = true;
    // 90 frames are nearly three times the 31 that later suffice for a request, so the silence
    // comes from IsBeginGame and not from a timer still running.
    frames(90);
    EXPECT_THAT(shown(), IsEmpty());
    ads.IsBeginGame = false;
    frames(31);
    EXPECT_THAT(shown(), ElementsAre("NativeAD_L LoopNative_L"));
}

TEST_F(ADInterfaceTest, AWrongSwitchTurnsTheLoopsAndTheLimitOff) {
    BuildSetting::Instance().adChannel = AdChannelsType::XIAOMI;
    ADInterface& ads = boot(R"({"ydk": 98, "mi": {"limit_AD": "1,30", "loop_S": "1,0"}})");
    EXPECT_EQ(ads._ydk, "98") << "a number is read as its text";
    ads.canLoopBanner = true;
    host->setAdAnswer(wm::AdAnswer::Never);
    // With the limit in force the second of these back-to-back requests would be refused, and a
    // banner loop of zero seconds would add a show per frame. Exactly two shows rule out both.
    ads.ShowAd(ADType::SceneVideoAD, ADSpot::GameWinPanel);
    ads.ShowAd(ADType::SceneVideoAD, ADSpot::GameWinPanel);
    frames(2);
    EXPECT_EQ(shown().size(), 2u);
}

} // namespace
} // namespace wendmoor::test
