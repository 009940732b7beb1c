/*
 * Drives a RecordingHost as a game would: adverts are requested from it, frames pass, and its
 * events and answers come back through the bridge. The fixture collects both in one log, so their
 * order relative to each other is checked too. Other tests look at the host's record of calls,
 * which must keep names, arguments and order exactly, and at the failures a test can script.
 */
#include "platform/host/RecordingHost.h"

#include "ListenerLog.h"
#include "platform/host/HostBridge.h"
#include "platform/scene/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wm {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The advert rules the host works by in these tests: how each type looks, which close code ends
// which type, and where the answers go. A type other than the two named gets a default AdLook.
AdProtocol protocol() {
    AdProtocol p;
    p.lookOf = [](std::string_view type) {
        if (type == "Video") return AdLook{AdLook::Kind::FullScreen, 0};
        if (type == "Strip") return AdLook{AdLook::Kind::Strip, 0.1f};
        return AdLook{};
    };
    // A close code is a name of its own, distinct from the type it closes. No code closes "Video"
    // here, so tests take it down through the screen.
    p.closes = [](std::string_view close, std::string_view shown) {
        return close == "StripEnd" && shown == "Strip";
    };
    p.answerObject = "Ads";
    p.finishedMethod = "Finished";
    p.failedMethod = "Failed";
    return p;
}

/// A game side of one engine: the listener's events and the answers, in one log.
class RecordingHostTest : public ::testing::Test {
protected:
    // Connects the inbox first, then sets up both receivers: the "Ads" object's methods take the
    // answers named in protocol(), and the queued listener takes the events.
    void SetUp() override {
        HostBridge::connect(engine.hostInbox());
        host = std::make_shared<RecordingHost>(protocol());
        HostBridge::setHost(host);
        Component& ads = engine.createObject("Ads").addComponent<Component>();
        ads.defineMethod("Finished", [this](const std::string&) { log.push_back("Finished"); });
        ads.defineMethod("Failed", [this](const std::string&) { log.push_back("Failed"); });
        host->setAdInterface(HostBridge::queued(std::make_shared<test::ListenerLog>(&log)));
        // Three frames keep a rewarded advert well within the ten that the tests let pass.
        host->setRewardFrames(3);
    }
    void TearDown() override {
        HostBridge::setHost(nullptr);
        HostBridge::connect(nullptr);
    }
    // The engine's frame comes before the host's, so what the host sends while advancing waits for
    // the next engine frame. Whatever it sends in the last round stays queued until frames is
    // called again.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.frame(1.0f / 30);
            host->advanceFrame();
        }
    }

    Engine engine;
    std::shared_ptr<RecordingHost> host;
    std::vector<std::string> log;
};

TEST_F(RecordingHostTest, EachAnswerPlaysItsPartOfTheAdvert) {
    struct Case {
        AdAnswer answer;
        std::vector<std::string> events;
    };
    // Never yields no event at all, not even a load. Decline stops after the show, with neither a
    // close nor an answer, because it waits for the player.
    const Case cases[] = {
        {AdAnswer::Reward,
         {"onAdLoad Video S", "onAdShow Video S", "onUserReward Video S", "onAdClose Video S", "Finished"}},
        {AdAnswer::Fail, {"onAdLoad Video S", "onAdShowFail Video S", "Failed"}},
        {AdAnswer::Never, {}},
        {AdAnswer::Decline, {"onAdLoad Video S", "onAdShow Video S"}},
    };
    for (const Case& c : cases) {
        log.clear();
        host->setAdAnswer("S", c.answer);
        host->showAd("Video", "S", "");
        frames(10);
        EXPECT_EQ(log, c.events) << nameOf(c.answer);
        // Takes down an advert that is still up, so that nothing stays on the screen after the
        // case.
        host->screen().close("Video", "S");
    }
}

TEST_F(RecordingHostTest, ADeclinedAdvertWaitsForThePlayersCloseAndIsAnsweredFailed) {
    host->setAdAnswer(AdAnswer::Decline);
    host->showAd("Video", "S", "");
    // Far more than the three reward frames, to show that a declined advert does not close by
    // itself.
    frames(100);
    ASSERT_TRUE(host->screen().fullScreen());
    EXPECT_TRUE(host->screen().closeFullScreen());
    // The player's close only queues the event and the answer; this frame delivers them.
    frames(1);
    EXPECT_THAT(log, ElementsAre("onAdLoad Video S", "onAdShow Video S", "onAdClose Video S", "Failed"));
    EXPECT_FALSE(host->screen().fullScreen());
}

TEST_F(RecordingHostTest, StripsStayUntilTheirCloseCodeAndAreNeverAnswered) {
    host->showAd("Strip", "Bottom", "");
    frames(50);
    ASSERT_EQ(host->screen().strips().size(), 1u);
    // The right code at the wrong spot: type and spot must both match before a strip goes.
    host->closeAd("StripEnd", "Elsewhere", "");
    EXPECT_EQ(host->screen().strips().size(), 1u) << "a close code acts at its own spot only";
    host->closeAd("StripEnd", "Bottom", "");
    EXPECT_THAT(host->screen().strips(), IsEmpty());
    EXPECT_THAT(log, ElementsAre("onAdLoad Strip Bottom", "onAdShow Strip Bottom"));
}

TEST_F(RecordingHostTest, CallsAreRecordedInOrderAndScriptedFailuresAnswerFailed) {
    // Starts the record afresh, so the list below holds nothing from SetUp.
    host->clearCalls();
    host->failCalls("showAd", "no advert network");
    EXPECT_EQ(host->showAd("Video", "S", "").error, "no advert network");
    bool enable = false;
    host->setAdEnable("S", false);
    EXPECT_TRUE(host->isADEnable("S", enable).ok());
    EXPECT_FALSE(enable);
    host->shakePhone(30, 2);
    // The failed showAd is recorded like a call that worked, while setAdEnable and failCalls are
    // absent: they steer the host and are not calls made to it.
    EXPECT_THAT(host->calls(), ElementsAre(RecordingHost::Call{"showAd", {"Video", "S", ""}},
                                           RecordingHost::Call{"IsADEnable", {"S"}},
                                           RecordingHost::Call{"ShakePhone", {"30", "2"}}));
    frames(5);
    EXPECT_THAT(log, IsEmpty()) << "a failed call shows nothing";
}

TEST_F(RecordingHostTest, TheRecordGivesBackEveryArgumentAsSentAndOutgrowsItsRoom) {
    host->clearCalls();
    const std::string longParams(300, 'p');
    host->sendEvent("LevelEnd", longParams);
    host->payEvent(1.5f, "Gem Pack", 3, 0.25f, -7);
    host->showToast("");
    // Far outside the 32-bit range, so a narrowed value would come back as other digits.
    host->shakePhoneSequence(-9000000000000000000, 2, 3);
    // Numbers are recorded as their shortest plain text, such as 1.5 and -7, and an empty text
    // still counts as an argument.
    const std::vector<RecordingHost::Call> start = {
        {"SendEvent", {"LevelEnd", longParams}},
        {"PayEvent", {"1.5", "Gem Pack", "3", "0.25", "-7"}},
        {"showToast", {""}},
        {"ShakePhoneSequence", {"-9000000000000000000", "2", "3"}},
    };
    EXPECT_EQ(host->calls(), start);

    // Many more calls than the record first made room for: the first ones stay as they were.
    for (int i = 0; i < 20000; ++i)
        host->gameEvent("Tick", std::to_string(i));
    const std::vector<RecordingHost::Call> all = host->calls();
    ASSERT_EQ(all.size(), start.size() + 20000);
    // The four calls made before the flood must compare equal after it, the 300-character argument
    // included.
    EXPECT_EQ(std::vector<RecordingHost::Call>(all.begin(), all.begin() + 4), start);
    EXPECT_EQ(all.back(), (RecordingHost::Call{"gameEvent", {"Tick", "19999"}}));
    EXPECT_EQ(host->countOf("gameEvent"), 20000);
    EXPECT_EQ(host->callCount(), all.size());
    EXPECT_EQ(host->callsNamed("PayEvent"), std::vector<RecordingHost::Call>{start[1]});

    // After all that growth, clearing must leave nothing behind: the next call is the only entry.
    host->clearCalls();
    host->startLevel("3");
    EXPECT_EQ(host->calls(), (std::vector<RecordingHost::Call>{{"StartLevel", {"3"}}}));
}

} // namespace
} // namespace wm
