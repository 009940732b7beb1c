/*
 * Sends advert requests through the manager and checks what the button's callback hears and which
 * show and analytics calls reach the host. A result comes from the host's scripted answer, from a
 * message the test delivers itself, or at once inside the request; the listener test instead feeds
 * close and fail events in directly. The waiting callback is kept in the shared ADInterface
 * instance, so it outlasts the request and can be superseded by the next one.
 */
#include "host/AdManager.h"

#include "HostFixture.h"

#include <gmock/gmock.h>
#include <optional>

namespace wendmoor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AdManagerTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        boot();
    }
    /// A rewarded button's callback: what it heard, if anything.
    std::function<void(bool)> button(std::optional<bool>& heard) {
        // The callback writes through a reference, so the optional must outlive it. An unset value
        // means it was never called, which differs from hearing false.
        return [&heard](bool rewarded) { heard = rewarded; };
    }
};

TEST_F(AdManagerTest, ARewardedRequestIsAnsweredByTheHostsMessage) {
    struct Case {
        wm::AdAnswer answer;
        std::optional<bool> heard;
    };
    for (const Case& c : {Case{wm::AdAnswer::Reward, true}, Case{wm::AdAnswer::Fail, false},
                          Case{wm::AdAnswer::Never, std::nullopt}}) {
        host->setAdAnswer(c.answer);
        std::optional<bool> heard;
        AdManager::Instance().ShowAD(ADSpot::FreeReborn, button(heard));
        // Runs past the host's own reward delay, so an optional still unset means no answer rather
        // than a late one.
        frames(host->rewardFrames() + 2);
        EXPECT_EQ(heard, c.heard) << wm::nameOf(c.answer);
        // After Never the callback is still waiting and refers to this pass's local variable. Left
        // in place, it would be called with false by the next pass's request, after that variable
        // is gone.
        ADInterface::Instance().adFinishCallBack = nullptr;
    }
}

TEST_F(AdManagerTest, ASupersededCallbackHearsFalseBeforeTheNewRequestGoesOut) {
    host->setAdAnswer(wm::AdAnswer::Never);
    std::optional<bool> first, second;
    std::size_t showsWhenFirstHeard = 0;
    AdManager::Instance().ShowAD(ADSpot::FreeDamageSkillUpgrade, [&](bool r) {
        first = r;
        // Counting inside the callback fixes the order: 1 means just the first advert had gone
        // out, while 2 would mean the new request went ahead of the answer.
        showsWhenFirstHeard = shown().size();
    });
    AdManager::Instance().ShowAD(ADSpot::FreeHpSkillUpgrade, button(second));
    EXPECT_EQ(first, false);
    EXPECT_EQ(showsWhenFirstHeard, 1u) << "answered before the second showAd";
    EXPECT_EQ(second, std::nullopt);
    message("ADInterface", "FinishAdvertisement", "");
    EXPECT_EQ(second, true);
    EXPECT_EQ(first, false) << "each callback hears once";
}

TEST_F(AdManagerTest, WithAdvertsOnByDefaultEveryRewardedButtonRewardsAtOnce) {
    message("PlatformSetting", "SetAdsDefaultEnable", "true");
    std::optional<bool> heard;
    AdManager::Instance().ShowAD(ADSpot::FreeUseElement, button(heard));
    // No frame has run since the request, so the reward was given inside ShowAD. The analytics are
    // still sent although no advert is shown.
    EXPECT_EQ(heard, true);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_THAT(named("SendEvent"), ElementsAre("ADEvent adSpot_adType-FreeUseElement_RewardVideoAD"));
    ASSERT_EQ(host->countOf("gameEvent"), 1);
    EXPECT_EQ(host->callsNamed("gameEvent")[0].args[1], "FreeUseElement.RewardVideoAD");
}

TEST_F(AdManagerTest, ASpotWithoutAnAdvertSendsOnlyTheAnalytics) {
    // The fixture has already booted, so the channel changes under a running interface. The first
    // request carries no callback, and the second hears false without a frame being run.
    BuildSetting::Instance().adChannel = AdChannelsType::IOS;
    std::optional<bool> heard;
    AdManager::Instance().ShowAD(ADSpot::GameHomePanel);
    AdManager::Instance().ShowAD(ADSpot::OpenChest, button(heard));
    EXPECT_EQ(heard, false);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_EQ(host->countOf("SendEvent"), 2);
    EXPECT_EQ(host->countOf("gameEvent"), 2);
}

TEST_F(AdManagerTest, ListenerEventsFollowLargeAdvertsAndFailedSmallOnes) {
    struct Case {
        const char* event;
        const char* type;
        const char* spot;
        std::vector<std::string> shows;
    };
    // A closed NativeAD_L is followed by NativeAD_M at the same spot, and a failed NativeAD_S by
    // BannerStartAD. Unknown kind or spot names must lead to no show.
    const Case cases[] = {
        {"close", "NativeStartAD", "GameHomePanel", {}},
        {"close", "NativeAD_L", "OpenChest", {"NativeAD_M OpenChest"}},
        {"close", "SceneVideoAD", "GameWinPanel", {}},
        {"fail", "NativeAD_S", "Banner", {"BannerStartAD Banner"}},
        {"fail", "NoSuchKind", "Banner", {}},
        {"fail", "NativeAD_S", "NoSuchSpot", {}},
    };
    // Follow-up adverts stay unanswered, so they cannot fail in turn and add shows to the lists
    // compared below.
    host->setAdAnswer(wm::AdAnswer::Never);
    const std::shared_ptr<wm::AdEventListener> listener = host->listener();
    ASSERT_TRUE(listener);
    for (const Case& c : cases) {
        host->clearCalls();
        if (std::string(c.event) == "close")
            listener->onAdClose(c.type, c.spot);
        else
            listener->onAdShowFail(c.type, c.spot);
        frames(1);
        EXPECT_EQ(shown(), c.shows) << c.event << " " << c.type << " " << c.spot;
    }
}

TEST_F(AdManagerTest, TheAdvertSwitchGatesIsEnableOnly) {
    host->setAdEnable("OpenChest", false);
    EXPECT_FALSE(AdManager::Instance().IsEnable(ADSpot::OpenChest));
    EXPECT_TRUE(AdManager::Instance().IsEnable(ADSpot::GameWinPanel));
    host->failCalls("IsADEnable", "activity gone");
    EXPECT_TRUE(AdManager::Instance().IsEnable(ADSpot::OpenChest)) << "a failing host counts as true";
    // The global switch overrides the single spots: GameWinPanel, enabled a moment ago, now reads
    // as disabled.
    message("PlatformSetting", "SetAllAdsEnable", "False");
    EXPECT_FALSE(AdManager::Instance().IsEnable(ADSpot::GameWinPanel));
}

} // namespace
} // namespace wendmoor::test
