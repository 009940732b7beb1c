/*
 * Checks what the analytics events send to the host. Most events go out in two shapes, a plain
 * SendEvent and a gameEvent whose name also carries the level and the play time, and the recording
 * host keeps both for comparison. Play time and the record of milestones already sent live in the
 * PlayerData singleton, so the fixture saves them, starts each test with an empty record and puts
 * them back afterwards.
 */
#include "HostFixture.h"
#include "data/PlayerData.h"

#include <gmock/gmock.h>

namespace wendmoor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Event = CollectInfoEvent::EventType;

class CollectInfoEventTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        PlayerData& data = PlayerData::Instance();
        // The singleton outlives the test, so its values are kept here for TearDown to restore.
        savedTime_ = data.TotalTime();
        savedDict_ = data.playerData.timeEventDict;
        data.playerData.timeEventDict.clear();
        // Some tests compare the whole call list, so nothing recorded during set-up may remain in
        // it.
        host->clearCalls();
    }
    void TearDown() override {
        PlayerData& data = PlayerData::Instance();
        data.TotalTime(savedTime_);
        data.playerData.timeEventDict = savedDict_;
        HostFixture::TearDown();
    }
    /// The milestone names sent in the plain shape when play time reaches `seconds`.
    std::vector<std::string> milestonesAt(int seconds) {
        PlayerData::Instance().TotalTime(seconds);
        // Clearing before the send makes the returned names belong to this send alone. The calls
        // stay recorded afterwards, so a test can still look at the matching gameEvent.
        host->clearCalls();
        CollectInfoEvent::SendAndGameEvent(Event::Time, {});
        std::vector<std::string> names;
        for (const auto& call : host->callsNamed("SendEvent"))
            names.push_back(call.args[0]);
        return names;
    }

private:
    int savedTime_ = 0;
    std::map<std::string, std::string> savedDict_;
};

TEST_F(CollectInfoEventTest, BothShapesCarryTheSamePairs) {
    PlayerData& data = PlayerData::Instance();
    // 734 minutes is 44040 seconds. The game shape prints the time in minutes with one decimal,
    // which gives the "734.0" in the expected suffix.
    data.TotalTime(734 * 60);
    CollectInfoEvent::SendAndGameEvent(Event::LevelSuccess, {"a", "1", "b", "2"});
    CollectInfoEvent::SendAndGameEvent(Event::FirstPlayGameAndLoadAllUIPanel, {});
    const std::string extra = std::to_string(data.curGameLv()) + ".734.0";
    // The same pairs are joined differently: "a-1|b-2" in the plain shape and "a.1_b.2" in the
    // game shape. Without pairs both shapes still pass an empty text.
    EXPECT_THAT(
        host->calls(),
        ElementsAre(wm::RecordingHost::Call{"SendEvent", {"LevelSuccess", "a-1|b-2"}},
                    wm::RecordingHost::Call{"gameEvent", {"A_LevelSuccess_" + extra, "a.1_b.2"}},
                    wm::RecordingHost::Call{"SendEvent", {"FirstPlayGameAndLoadAllUIPanel", ""}},
                    wm::RecordingHost::Call{"gameEvent", {"A_FirstPlayGameAndLoadAllUIPanel_" + extra, ""}}));
}

TEST_F(CollectInfoEventTest, TheMilestoneNamesFollowThePlayTime) {
    struct Case {
        int seconds;
        std::vector<std::string> names;
    };
    // The minute milestones hold for their whole minute: 959 / 60 is still 15, while 960 is minute
    // 16 and gives nothing. The hour ones hold for their whole hour, so 14399 is still hour 3 and
    // 14400 is not.
    const Case cases[] = {
        {9, {}},
        {10, {"Time10s"}},
        {30, {"Time30s"}},
        {59, {}},
        {60, {"Time1m"}},
        {900, {"Time15m"}},
        {959, {"Time15m"}},
        {960, {}},
        {1799, {}},
        {1800, {"Time30m"}},
        {1859, {"Time30m"}},
        {1860, {}},
        {3600, {"Time1h"}},
        {14399, {"Time3h"}},
        {14400, {}},
        {21600, {"Time6h"}},
        {25199, {"Time6h"}},
        {25200, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CollectInfoEvent::TimeMilestones(c.seconds), c.names) << c.seconds;
}

TEST_F(CollectInfoEventTest, EachMilestoneGoesOutOncePerRecordInBothShapes) {
    EXPECT_THAT(milestonesAt(900), ElementsAre("Time15m"));
    // A search from position 0 that returns 0 means the name starts with this prefix. The rest
    // depends on level and time, so it is left open.
    EXPECT_EQ(host->callsNamed("gameEvent").at(0).args[0].rfind("A_Time15m_", 0), 0u);
    EXPECT_THAT(milestonesAt(901), IsEmpty());
    // Steps of 37 seconds, from 960 up to 1774, land on different seconds of the minute across the
    // whole gap between the two milestones.
    for (int t = 960; t < 1800; t += 37)
        EXPECT_THAT(milestonesAt(t), IsEmpty()) << t;
    EXPECT_THAT(milestonesAt(1800), ElementsAre("Time30m"));
    EXPECT_THAT(milestonesAt(1801), IsEmpty());
    EXPECT_EQ(PlayerData::Instance().playerData.timeEventDict.at("Time30m"), "Time30m");

    // Only this dictionary remembers what was sent, so emptying it lets the 15 minute milestone go
    // out again.
    PlayerData::Instance().playerData.timeEventDict.clear();
    EXPECT_THAT(milestonesAt(900), ElementsAre("Time15m")) << "a fresh record hears them again";
}

TEST_F(CollectInfoEventTest, AFailingHostIsLoggedAndTheGameGoesOn) {
    // Only the plain event and the level start are made to fail; gameEvent keeps working, so the
    // count below shows that one failure does not stop the other shape.
    host->failCalls("SendEvent", "analytics down");
    host->failCalls("StartLevel", "analytics down");
    wm::LogCapture log;
    CollectInfoEvent::SendAndGameEvent(Event::LevelStart, {"level", "3"});
    CollectInfoEvent::StartLevel(3);
    EXPECT_TRUE(log.contains("analytics down"));
    EXPECT_TRUE(log.contains("Send Start Level Info Fail"));
    EXPECT_EQ(host->countOf("gameEvent"), 1) << "the game shape still goes out";
}

TEST_F(CollectInfoEventTest, TheOtherOperationsPassTheirValuesOn) {
    CollectInfoEvent::SendGiftEvent(Event::ADEvent, CollectInfoEvent::GiftEventType::Click, {"5"});
    CollectInfoEvent::SendEventWithCount(Event::ADJewelShow, "3", {"level", "2"});
    CollectInfoEvent::PayEvent(6, "gem", 2, 3.5f, 1);
    // The list must match exactly, so it also shows that none of these three operations sends a
    // gameEvent. The count is appended straight to the event name, giving "ADJewelShow3".
    EXPECT_THAT(host->calls(),
                ElementsAre(wm::RecordingHost::Call{"SendEvent", {"ADEvent", "State-确认次数(购买)|Level-5"}},
                            wm::RecordingHost::Call{"SendEvent", {"ADJewelShow3", "level-2"}},
                            wm::RecordingHost::Call{"PayEvent", {"6", "gem", "2", "3.5", "1"}}));
}

} // namespace
} // namespace wendmoor::test
