// End-to-end: the simulator plays a level with the recording host answering adverts each way
// the command line offers, and reports the placements asked for and the analytics sent.

#include "e2e/SimRun.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using wendmoor::test::runSim;
using wendmoor::test::SimRun;

std::vector<std::string> listOf(const nlohmann::json& attempt, const char* key) {
    return attempt.value(key, std::vector<std::string>{});
}

long countOf(const std::vector<std::string>& list, const std::string& item) {
    return std::count(list.begin(), list.end(), item);
}

/// Host parameters that bring the large native advert outside the game view every 15 s, with
/// a fallback letter, so that each answer meets a full-screen advert during the run.
fs::path loopParams(const fs::path& file) {
    std::ofstream(file) << R"({"ydk": "99", "vivo": {"loop_L": "1,15", "largeAd_loop": "L,y"}})";
    return file;
}

struct AdsCase {
    const char* answer;
    /// LoopNative_L requests for each loop advert: a failure takes the fallback letter too.
    int requestsPerLoop;
};

class HostAdsPlay : public ::testing::TestWithParam<AdsCase> {};

TEST_P(HostAdsPlay, TheLevelIsPlayedThroughWithTheAdvertsAndEventsOfTheAttempt) {
    const AdsCase c = GetParam();
    const fs::path data = wendmoor::test::freshDataDir("e2e-ads", c.answer);
    const fs::path params = loopParams(data.parent_path() / (std::string(c.answer) + "-params.json"));
    const SimRun run = runSim(data, std::string("--levels 1 --seed 1 --bot good --ads ") + c.answer +
                                        " --ad-params '" + params.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.attempts.size(), 1u) << run.output;
    EXPECT_TRUE(run.errorLines.empty()) << run.errorLines.front();
    const nlohmann::json& attempt = run.attempts[0];
    const std::vector<std::string> ads = listOf(attempt, "ads");
    const std::vector<std::string> events = listOf(attempt, "events");

    ASSERT_FALSE(ads.empty()) << run.output;
    EXPECT_EQ(countOf(ads, "GameHomePanel"), std::string(c.answer) == "fail" ? 2 : 1)
        << "the home advert, and its banner fallback when it fails";
    // The home view freezes the large-native loop until the victory: none within the attempt.
    EXPECT_EQ(countOf(ads, "LoopNative_L") % c.requestsPerLoop, 0) << run.output;
    EXPECT_EQ(countOf(ads, "LoopNative_L"), 0) << run.output;

    for (const char* event : {"LevelStart", "LevelStartOnce", "Time10s", "Time30s"})
        EXPECT_EQ(countOf(events, event), 1) << event << " in " << run.output;
    // One request reported for each advert the game asks for: the home panel's, and the chest
    // dialog's when a chest was met.
    EXPECT_EQ(countOf(events, "ADEvent"), 1 + countOf(ads, "OpenChest")) << run.output;
    EXPECT_EQ(countOf(events, attempt["result"] == "win" ? "LevelSuccess" : "LevelFail"), 1) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Answers, HostAdsPlay,
                         ::testing::Values(AdsCase{"reward", 1}, AdsCase{"fail", 2}, AdsCase{"never", 1},
                                           AdsCase{"decline", 1}),
                         [](const ::testing::TestParamInfo<AdsCase>& p) {
                             return std::string(p.param.answer);
                         });

TEST(HostMessagesPlay, UnknownTargetsAreLoggedAndASettingTakesEffect) {
    const fs::path data = wendmoor::test::freshDataDir("e2e-ads", "messages");
    const SimRun run = runSim(data, "--levels 1 --seed 1 --bot good --host-message Nobody.Listen=1 "
                                    "--host-message PlatformSetting.SetNothing=2 "
                                    "--host-message PlatformSetting.SetAdsDefaultEnable=True");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.attempts.size(), 1u) << run.output;
    const nlohmann::json& attempt = run.attempts[0];
    // Every advert the game asks for rewards at once; only the scheduler's own small-native
    // loop, switched on by the HUD, still reaches the host.
    const std::vector<std::string> ads = listOf(attempt, "ads");
    EXPECT_EQ(countOf(ads, "Banner"), static_cast<long>(ads.size())) << "none of the game's adverts is shown";
    EXPECT_EQ(countOf(listOf(attempt, "events"), "ADEvent"), attempt["chest"].is_null() ? 1 : 2)
        << "the requests (the home panel's, the chest's) are still reported";

    std::ifstream log(data.parent_path() / "messages.stderr");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("no active object \"Nobody\""), std::string::npos);
    EXPECT_NE(text.find("PlatformSetting.SetNothing: no such method"), std::string::npos);
}

TEST(HostMessagesPlay, AMalformedMessageOrParametersFileIsACommandLineError) {
    const fs::path data = wendmoor::test::freshDataDir("e2e-ads", "malformed");
    EXPECT_NE(runSim(data, "--levels 1 --host-message NoMethod").exitCode, 0);
    EXPECT_NE(runSim(data, "--levels 1 --ad-params /nonexistent/params.json").exitCode, 0);
    EXPECT_NE(runSim(data, "--levels 1 --ads sometimes").exitCode, 0);
}

} // namespace

#include "Bots.h"
#include "SimSession.h"
#include "data/DataTestFixture.h"
#include "platform/input/InputEvent.h"
#include "ui/panels/GameUIPanel.h"
#include "ui/panels/IdlePanel.h"

#include <fmt/format.h>

namespace {

/// A level 8 player with the first three of the twelve elements unlocked: the home panel offers
/// a locked element behind an advert.
std::string threeElementsAtLevel8() {
    const char* types[] = {"Fire", "Ice",   "Water", "Thunder", "Wind",  "Earth",
                           "Wood", "Light", "Dark",  "Poison",  "Metal", "Lava"};
    std::string list;
    for (int i = 0; i < 12; ++i)
        list += fmt::format(R"({}{{"isUnlock": {}, "id": "{}", "elementType": "{}"}})", i ? ", " : "", i < 3,
                            i + 1, types[i]);
    return R"({"playerInfo": {"curLv": 8, "elementList": [)" + list + "]}}";
}

struct PanelAdvertCase {
    const char* answer;
    bool unlocked;
};

class PanelAdverts : public wendmoor::test::DataFolderTest,
                     public ::testing::WithParamInterface<PanelAdvertCase> {};

// The home panel's own advert: a player taps the locked element's button; the host is asked for
// an advert at its placement, and only a rewarded one lends the element.
TEST_P(PanelAdverts, TheHomePanelsLockedElementAsksTheHostAndOnlyARewardLendsIt) {
    const PanelAdvertCase c = GetParam();
    writeData("PlayerData", threeElementsAtLevel8());
    wendmoor::sim::PlayConfig config;
    wm::parseAdAnswer(c.answer, config.host.ads);
    wendmoor::sim::SimSession session(config);
    // No bot: this player's only touch is the one below.
    std::vector<wm::InputEvent> touches;
    wendmoor::sim::FrameHooks hooks;
    hooks.input = [&](long, wm::Input& input) {
        for (const wm::InputEvent& touch : touches)
            input.report(touch);
        touches.clear();
    };
    session.setHooks(hooks);
    ASSERT_TRUE(session.boot());
    std::optional<wendmoor::sim::ScreenButton> advert;
    for (int frame = 0; frame < 300 && !advert; ++frame) {
        session.step();
        for (const wendmoor::sim::ScreenButton& b :
             wendmoor::sim::lookAtScene(session.engine()).home.elementButtons)
            if (b.advert) advert = b;
    }
    ASSERT_TRUE(advert) << "the home panel offers a locked element";
    // A player reads the panel (it slides in) before tapping.
    for (int frame = 0; frame < 40; ++frame)
        session.step();
    session.host().clearCalls();
    const auto touch = [&](wm::InputEvent::Kind kind) {
        wm::InputEvent event;
        event.kind = kind;
        event.fingerId = 5;
        event.position = advert->at;
        touches.push_back(event);
        session.step();
    };
    touch(wm::InputEvent::Kind::TouchDown);
    touch(wm::InputEvent::Kind::TouchUp);
    for (int frame = 0; frame < wm::RecordingHost::kDefaultRewardFrames + 10; ++frame)
        session.step();

    const std::vector<wm::RecordingHost::Call> shown = session.host().callsNamed("showAd");
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().args.at(1), "FreeUseElement");
    const wendmoor::GameUIPanel* hud = wendmoor::GameUIPanel::Instance;
    ASSERT_TRUE(hud && hud->idlePanel.get());
    EXPECT_EQ(hud->idlePanel->tempUnlockElement == advert->elementId, c.unlocked) << c.answer;
}

INSTANTIATE_TEST_SUITE_P(Answers, PanelAdverts,
                         ::testing::Values(PanelAdvertCase{"reward", true}, PanelAdvertCase{"fail", false},
                                           PanelAdvertCase{"never", false}),
                         [](const ::testing::TestParamInfo<PanelAdvertCase>& p) {
                             return std::string(p.param.answer);
                         });

} // namespace
