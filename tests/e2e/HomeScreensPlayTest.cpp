// End-to-end: the game boots through its loading screen to the home panel, and the bots play
// on the real buttons of the home panel and the upgrade screen.

#include "SimSession.h"
#include "data/DataTestFixture.h"
#include "e2e/SimRun.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"
#include "ui/panels/GameUIPanel.h"
#include "ui/panels/IdlePanel.h"
#include "ui/panels/LoadingPanel.h"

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

TEST_F(BootToHome, TheGameBootsThroughTheLoadingBarToTheHomePanel) {
    wendmoor::sim::SimSession session({});
    ASSERT_TRUE(session.boot());
    float bar = 0;
    bool loadingSeen = false;
    for (int frame = 0; frame < 200; ++frame) {
        session.step();
        if (wendmoor::LoadingPanel* loading = wendmoor::LoadingPanel::Instance;
            loading && loading->object().activeInHierarchy()) {
            loadingSeen = true;
            bar = loading->loadingSlider->value();
        }
    }
    EXPECT_TRUE(loadingSeen);
    EXPECT_FLOAT_EQ(bar, 1.0f) << "the bar reached 100 %";
    wendmoor::GameUIPanel* hud = wendmoor::GameUIPanel::Instance;
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->object().activeInHierarchy());
    EXPECT_TRUE(hud->idlePanel->object().activeInHierarchy()) << "the home panel shows";
    EXPECT_FALSE(wendmoor::LoadingPanel::Instance->object().activeInHierarchy());
}

TEST(HomeScreens, TheGoodBotPlaysLevelsOneToTenOnTheRealButtons) {
    const SimRun run = runSim(wendmoor::test::freshDataDir("e2e", "ten"), "--levels 10 --seed 1 --bot good");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.attempts.size(), 10u) << run.output;
    for (int i = 0; i < 10; ++i) {
        const nlohmann::json& attempt = run.attempts[static_cast<std::size_t>(i)];
        SCOPED_TRACE(attempt.dump());
        EXPECT_EQ(attempt["level"], i + 1);
        EXPECT_EQ(attempt["result"], "win");
        nlohmann::json panels = i == 0 ? nlohmann::json{"GameUIPanel"} : nlohmann::json::array();
        if (!attempt["chest"].is_null()) panels.push_back("ChestUIPanel");
        panels.push_back("GameEndingPanel");
        EXPECT_EQ(attempt["panels"], panels);
        EXPECT_EQ(attempt["upgrades"], 0) << "the win panel pays nothing yet";
    }
}

TEST(HomeScreens, TheGoodBotBuysUpgradesOnTheUpgradeScreenWhenItCanPay) {
    const fs::path data = wendmoor::test::freshDataDir("e2e", "upgrades");
    {
        std::ofstream record(data / "PlayerData");
        record << R"({"playerInfo": {"curLv": 4, "curJewelCount": 100}})";
    }
    const SimRun run = runSim(data, "--levels 2 --seed 1 --bot good");
    ASSERT_EQ(run.attempts.size(), 2u) << run.output;
    EXPECT_EQ(run.attempts[0]["upgrades"], 0) << "the first level after launch gets the home panel";
    EXPECT_EQ(run.attempts[1]["upgrades"], 3) << "20 + 30 + 40 of 100 jewels: " << run.attempts[1];
    std::ifstream file(data / "PlayerData");
    const nlohmann::json saved = nlohmann::json::parse(file, nullptr, false);
    EXPECT_EQ(saved["playerInfo"]["curJewelCount"], 10);
}

} // namespace
