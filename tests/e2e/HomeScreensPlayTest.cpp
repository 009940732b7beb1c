// End-to-end: the game boots through its loading screen to the home panel, and the bots play
// on the real buttons of the home panel and the upgrade screen.

#include "SimSession.h"
#include "data/DataTestFixture.h"
#include "e2e/SimRun.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"
#include "ui/panels/GameUIPanel.h"
#include "ui/panels/HomeRules.h"
#include "ui/panels/IdlePanel.h"
#include "ui/panels/LoadingPanel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;
using wendmoor::test::runSim;
using wendmoor::test::SimRun;

using BootToHome = wendmoor::test::DataFolderTest;

// Steps one in-process session a fixed number of frames, noting what the loading panel showed on
// the way, then checks which panels are left active.
TEST_F(BootToHome, TheGameBootsThroughTheLoadingBarToTheHomePanel) {
    wendmoor::sim::SimSession session({});
    ASSERT_TRUE(session.boot());
    float bar = 0;
    bool loadingSeen = false;
    // The loop never stops early, so the frames after loading are stepped too and the home panel
    // has time to come up before the checks below.
    for (int frame = 0; frame < 200; ++frame) {
        session.step();
        // The panel may not exist yet or may already be hidden, so the slider is read only while
        // it is on screen. `bar` therefore keeps the last value shown.
        if (wendmoor::LoadingPanel* loading = wendmoor::LoadingPanel::Instance;
            loading && loading->object().activeInHierarchy()) {
            loadingSeen = true;
            bar = loading->loadingSlider->value();
        }
    }
    EXPECT_TRUE(loadingSeen);
    EXPECT_FLOAT_EQ(bar, 1.0f) << "the bar reached 100 %";
    wendmoor::GameUIPanel* hud = wendmoor::GameUIPanel::Instance;
    // Must be an ASSERT, since the next lines dereference `hud`.
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->object().activeInHierarchy());
    EXPECT_TRUE(hud->idlePanel->object().activeInHierarchy()) << "the home panel shows";
    EXPECT_FALSE(wendmoor::LoadingPanel::Instance->object().activeInHierarchy());
}

/// The saved progress record of a run.
nlohmann::json savedRecord(const fs::path& data) {
    std::ifstream file(data / "PlayerData");
    // With exceptions turned off, a missing or malformed file gives a discarded value here instead
    // of a throw.
    return nlohmann::json::parse(file, nullptr, false);
}

TEST(HomeScreens, TheGoodBotPlaysLevelsOneToTenOnTheRealButtons) {
    const fs::path data = wendmoor::test::freshDataDir("e2e", "ten");
    const SimRun run = runSim(data, "--levels 10 --seed 1 --bot good");
    int paid = 0;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Stops the test here when attempts are missing, because the loop indexes ten of them.
    ASSERT_EQ(run.attempts.size(), 10u) << run.output;
    for (int i = 0; i < 10; ++i) {
        const nlohmann::json& attempt = run.attempts[static_cast<std::size_t>(i)];
        SCOPED_TRACE(attempt.dump());
        EXPECT_EQ(attempt["level"], i + 1);
        EXPECT_EQ(attempt["result"], "win");
        // Builds the expected list in the order the panels must appear; only the first attempt
        // after launch begins with the HUD.
        nlohmann::json panels = i == 0 ? nlohmann::json{"GameUIPanel"} : nlohmann::json::array();
        if (!attempt["chest"].is_null()) panels.push_back("ChestUIPanel");
        // A win that unlocks a character shows it before the reward page.
        const auto& shown = attempt["panels"];
        // Whether this panel is expected is read from the attempt itself, so the check is on its
        // place in the order, not on when a character unlocks.
        if (std::find(shown.begin(), shown.end(), "GameUnlockPanel") != shown.end())
            panels.push_back("GameUnlockPanel");
        panels.push_back("GameEndingPanel");
        // A win that fills the element bar hands over to the element-unlock screen.
        if (attempt["panels"].back() == "GameElementUnlockPanel") panels.push_back("GameElementUnlockPanel");
        // Whole lists are compared, so an extra, repeated or misplaced panel fails. A first level
        // with a chest could give GameUIPanel, ChestUIPanel, GameEndingPanel.
        EXPECT_EQ(attempt["panels"], panels);
        paid += attempt["jewels_paid"].get<int>();
        const int earned = attempt["jewels"].get<int>();
        // With 20 jewels earned, a tripled attempt must pay 60 and any other 20.
        EXPECT_EQ(attempt["jewels_paid"], attempt["tripled"].get<bool>() ? 3 * earned : earned);
    }
    // Every jewel the win panel paid reached the record, less what the upgrades cost.
    const nlohmann::json saved = savedRecord(data);
    // A skill key absent from the record counts as level 0.
    const int hp = saved["playerInfo"].value("hpSkillLv", 0);
    const int damage = saved["playerInfo"].value("damageSkillLv", 0);
    // Without this, a run that bought nothing would pass the balance check below with no spending
    // to test.
    EXPECT_GT(hp + damage, 0) << "the bot bought upgrades with what it was paid";
    EXPECT_EQ(saved["playerInfo"].value("curJewelCount", 0),
              paid - wendmoor::test::spentOnUpgrades(hp) - wendmoor::test::spentOnUpgrades(damage));
}

TEST(HomeScreens, TheGoodBotBuysUpgradesOnTheUpgradeScreenWhenItCanPay) {
    const fs::path data = wendmoor::test::freshDataDir("e2e", "upgrades");
    {
        // The inner scope closes the stream, so the record is on disk before the simulator starts
        // and reads it.
        std::ofstream record(data / "PlayerData");
        record << R"({"playerInfo": {"curLv": 4, "curJewelCount": 100}})";
    }
    const SimRun run = runSim(data, "--levels 2 --seed 1 --bot good --triple no");
    ASSERT_EQ(run.attempts.size(), 2u) << run.output;
    EXPECT_EQ(run.attempts[0]["upgrades"], 0) << "the first level after launch gets the home panel";
    const nlohmann::json saved = savedRecord(data);
    const int hp = saved["playerInfo"].value("hpSkillLv", 0);
    const int damage = saved["playerInfo"].value("damageSkillLv", 0);
    // The record starts with no skill levels and the first attempt bought none, so every saved
    // level must come from the second.
    EXPECT_EQ(run.attempts[1]["upgrades"], hp + damage) << run.attempts[1];
    // Those three prices add up to 90, which the starting 100 covers even before the first win's
    // pay.
    EXPECT_GE(hp + damage, 3) << "100 jewels and the first win's pay buy at least 20 + 30 + 40";
    const int paid = run.attempts[0]["jewels_paid"].get<int>() + run.attempts[1]["jewels_paid"].get<int>();
    // If the wins paid 30 and 40 and the upgrades cost 90, the record must hold 100 + 70 - 90 =
    // 80.
    EXPECT_EQ(saved["playerInfo"]["curJewelCount"],
              100 + paid - wendmoor::test::spentOnUpgrades(hp) - wendmoor::test::spentOnUpgrades(damage));
}

} // namespace
