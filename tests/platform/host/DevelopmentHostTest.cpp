/*
 * Runs the development host, which plays the part of the phone around the game: adverts, toasts,
 * the question before quitting, analytics and vibration. Requests go straight to the host; its
 * advert answers travel back through HostBridge into the engine's inbox and arrive as method calls
 * on an object named "Ads" when the engine runs a frame. Taps use fractions of the screen, and
 * time passes only through update(). The bridge is global, so each test connects it at the start
 * and disconnects it at the end.
 */
#include "platform/host/DevelopmentHost.h"

#include "ListenerLog.h"
#include "platform/host/HostBridge.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Files.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace wm {
namespace {

using ::testing::ElementsAre;

// Every type of advert fills the screen, and only "Video" sets the last flag, which decides
// whether watching it counts as rewarded. The object and method names must match what the fixture
// creates in the engine, or no answer arrives.
AdProtocol fullScreenOnly() {
    AdProtocol p;
    p.lookOf = [](std::string_view type) { return AdLook{AdLook::Kind::FullScreen, 0, type == "Video"}; };
    p.answerObject = "Ads";
    p.finishedMethod = "Finished";
    p.failedMethod = "Failed";
    return p;
}

// Wires a host to an engine of its own and records the advert answers in the order they arrive.
class DevelopmentHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of each test's own: ctest runs the tests of this file side by side.
        folder = std::filesystem::path(WM_BINARY_DIR) / "test-data" / "DevelopmentHost" /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Analytics are appended to the file, so lines from an earlier run would mix with those of
        // this test.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        HostBridge::connect(engine.hostInbox());
        host = std::make_unique<DevelopmentHost>(fullScreenOnly(), folder / "analytics.jsonl");
        // The receiver of the answers: each method only notes its own name, so the list shows both
        // which answer came and how often.
        Component& ads = engine.createObject("Ads").addComponent<Component>();
        ads.defineMethod("Finished", [this](const std::string&) { answers.push_back("Finished"); });
        ads.defineMethod("Failed", [this](const std::string&) { answers.push_back("Failed"); });
    }
    // The engine is a member and dies after this, so the bridge must let go of its inbox first.
    void TearDown() override { HostBridge::connect(nullptr); }
    // The host moves first, so an answer it sends in a step can be delivered by the engine's frame
    // in the same step. Adding up 0.1 is not exact, so one step more than expected is possible;
    // the callers leave a margin for that.
    void seconds(double total) {
        for (double t = 0; t < total; t += 0.1) {
            host->update(0.1);
            engine.frame(0.1f);
        }
    }

    Engine engine;
    std::filesystem::path folder;
    std::unique_ptr<DevelopmentHost> host;
    std::vector<std::string> answers;
};

TEST_F(DevelopmentHostTest, AnAdvertWatchedToItsEndIsFinishedAndOneClosedEarlyFailed) {
    host->showAd("Video", "Spot", "");
    // Half a second past the end leaves time for the advert to close and its answer to be
    // delivered.
    seconds(DevelopmentHost::kAdvertSeconds + 0.5);
    EXPECT_FALSE(host->screen().fullScreen());
    host->showAd("Video", "Spot", "");
    seconds(1);
    EXPECT_TRUE(host->tap(0.5f, 0.5f)) << "the advert takes every touch";
    EXPECT_TRUE(host->screen().fullScreen()) << "one beside the close button closes nothing";
    const AdScreen::Rect& close = AdScreen::kCloseButton;
    // The button's rectangle gives its corner, so a small step inwards lands inside it.
    EXPECT_TRUE(host->tap(close.x + 0.01f, close.y + 0.01f));
    seconds(0.2);
    // One answer for each advert and no more: the tap beside the button must not have sent any.
    EXPECT_THAT(answers, ElementsAre("Finished", "Failed"));
    ASSERT_FALSE(host->toasts().empty());
    EXPECT_EQ(host->toasts().back().text, "advert closed early: no reward");
    seconds(DevelopmentHost::kToastSeconds + 0.2);
    EXPECT_TRUE(host->toasts().empty()) << "toasts go after a few seconds";
}

// Both types run to their end and differ only in the reward flag of fullScreenOnly(), so the toast
// text depends on that flag alone.
TEST_F(DevelopmentHostTest, OnlyAnAdvertThatRewardsSaysSoWhenItEnds) {
    const struct {
        const char* type;
        const char* toast;
    } cases[] = {{"Video", "advert watched: rewarded"}, {"Interstitial", "advert watched to its end"}};
    for (const auto& c : cases) {
        host->showAd(c.type, "Spot", "");
        seconds(DevelopmentHost::kAdvertSeconds + 0.5);
        ASSERT_FALSE(host->toasts().empty()) << c.type;
        EXPECT_EQ(host->toasts().back().text, c.toast);
    }
}

TEST_F(DevelopmentHostTest, TheExitRequestAsksAndQuitsOnlyOnYes) {
    host->onExitGame();
    EXPECT_TRUE(host->quitAsked());
    host->tap(DevelopmentHost::kQuitNo.x + 0.01f, DevelopmentHost::kQuitNo.y + 0.01f);
    EXPECT_FALSE(host->quitAsked());
    EXPECT_FALSE(host->quitConfirmed());
    host->onExitGame();
    // Asking while the question is already open closes it, so the two requests together leave
    // nothing asked and nothing confirmed.
    host->onExitGame();
    EXPECT_FALSE(host->quitAsked()) << "a second back press answers no";
    host->onExitGame();
    host->tap(DevelopmentHost::kQuitYes.x + 0.01f, DevelopmentHost::kQuitYes.y + 0.01f);
    EXPECT_TRUE(host->quitConfirmed());
}

TEST_F(DevelopmentHostTest, AnalyticsGoToTheDataFolderAsJsonLinesAcrossSessions) {
    host->sendEvent("LevelStart", "level-1");
    host->gameEvent("A_LevelStart_1.0.0", "level.1");
    // A second host on the same file stands for the next session; it has to add to the file, not
    // start it over.
    host = std::make_unique<DevelopmentHost>(fullScreenOnly(), folder / "analytics.jsonl");
    host->finishLevel("1");
    // Read while the host is still alive, so each event must be on disk already and not wait for
    // the host to close.
    const std::string text = readFileText(folder / "analytics.jsonl").value_or("");
    std::vector<std::string> names;
    std::istringstream lines(text);
    // Each line is parsed by itself, so an event broken over two lines, or two events on one line,
    // would throw.
    for (std::string line; std::getline(lines, line);)
        names.push_back(nlohmann::json::parse(line).at("name").get<std::string>());
    EXPECT_THAT(names, ElementsAre("LevelStart", "A_LevelStart_1.0.0", "1"));
}

TEST_F(DevelopmentHostTest, AVibrationPulseShakesThePictureForItsLength) {
    EXPECT_EQ(host->shakeX(), 0);
    // The length is in milliseconds while update() takes seconds: after 0.05 s the pulse of 0.3 s
    // is still running, and after 0.35 s it is over and the picture must be back at exactly 0.
    host->shakePhone(300, 255);
    host->update(0.05);
    EXPECT_NE(host->shakeX(), 0);
    EXPECT_LE(std::abs(host->shakeX()), 0.011f) << "slightly";
    host->update(0.3);
    EXPECT_EQ(host->shakeX(), 0);
}

} // namespace
} // namespace wm
