// End-to-end, in process: the game booted as the simulator boots it and played by its bots on
// the shop, the element collection and the unlock screens, as a player reaches them: from the
// HUD's buttons at the home panel and from the win panel. What they unlock is then played with.

#include "SimSession.h"
#include "core/GameDataMgr.h"
#include "data/PlayerData.h"
#include "e2e/SimRun.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioOutput.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "player/PlayerCtrl.h"
#include "ui/UIMgr.h"
#include "ui/panels/ElementItem.h"
#include "ui/panels/GameElementPanel.h"
#include "ui/panels/GameShopPanel.h"
#include "ui/panels/PageView.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wendmoor {
namespace {

bool holds(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

class ShopVisitPlay : public ::testing::Test {
protected:
    void SetUp() override {
        wm::random::seed(1);
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        wm::setDataDir(test::freshDataDir("e2e-visit", info->name()).string());
        ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(WM_SOURCE_DIR "/content"));
        wm::audio_output::setClipFolders({WM_BINARY_DIR "/content-gen"});
    }
    void TearDown() override {
        session.reset();
        wm::audio_output::setClipFolders({});
    }

    void start(const sim::PlayConfig& config) {
        session = std::make_unique<sim::SimSession>(config);
        ASSERT_TRUE(session->boot());
    }

    /// Plays on into the next attempt's run; false when it does not start.
    bool playOnToTheRun() {
        for (int i = 0; i < 30 * 60; ++i) {
            session->step();
            if (GameDataMgr::Instance().gameStage == GameStage::Running) return true;
        }
        return false;
    }

    /// The name of the hero's model in the scene.
    static std::string heroModel() {
        const PlayerCtrl* player = PlayerCtrl::Instance;
        const wm::SceneObject* model = player ? player->charGO.get() : nullptr;
        return model ? model->name() : "";
    }

    std::unique_ptr<sim::SimSession> session;
};

/// The screen a visit opens, and the pages its pager shows one after another while it is up.
struct Visit {
    const char* name;
    sim::BotChoices::Visit visit;
    PanelType panel;
    std::vector<int> pages;
};

class VisitPlay : public ShopVisitPlay, public ::testing::WithParamInterface<Visit> {};

// Level 3 is the first home panel with the HUD's buttons in view (they slide in with the element
// choice). The bot opens the screen there, drags through its pages and back, taps its cells,
// closes it and plays the level on.
TEST_P(VisitPlay, TheBotOpensTheScreenFromTheHudPagesThroughItAndPlaysOn) {
    const Visit v = GetParam();
    sim::PlayConfig config;
    config.startLevel = 3;
    config.choices.visit = v.visit;
    config.choices.advertsPay = true;
    start(config);
    std::vector<int> pages;
    bool hats = false;
    session->setHooks({.ran = [&](long) {
        const PageView* pager = nullptr;
        if (const GameShopPanel* shop = GameShopPanel::Instance; shop && shop->object().activeInHierarchy()) {
            pager = shop->charItemContainer.get();
            hats = hats || shop->hatItemContainer->object().activeSelf();
        }
        if (const GameElementPanel* elements = GameElementPanel::Instance;
            elements && elements->object().activeInHierarchy())
            pager = elements->elementPageView.get();
        if (pager && pager->object().activeInHierarchy() &&
            (pages.empty() || pages.back() != pager->currentPageIndex))
            pages.push_back(pager->currentPageIndex);
    }});
    const std::vector<sim::AttemptReport> reports = session->play();
    ASSERT_EQ(reports.size(), 1u);
    const sim::AttemptReport& attempt = reports[0];
    SCOPED_TRACE(attempt.jsonLine());
    EXPECT_TRUE(attempt.won) << "the level is played on after the visit";
    EXPECT_TRUE(holds(attempt.panels, panelTypeText(v.panel)));
    EXPECT_EQ(pages, v.pages);
    EXPECT_FALSE(UIMgr::Instance->panel(v.panel)->object().activeSelf()) << "closed again";
    if (v.panel == PanelType::GameShopPanel) {
        EXPECT_TRUE(hats) << "the hat tab was opened too";
        // Character 2 (level 1) is locked: its cell's tap asked for the advert, which paid.
        EXPECT_TRUE(holds(attempt.ads, "FreeUnlock"));
        EXPECT_TRUE(PlayerData::Instance().GetCharUnlockState("2"));
    } else {
        EXPECT_FALSE(holds(attempt.ads, "FreeUnlock"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, VisitPlay,
    ::testing::Values(
        // Six characters make one page: the drag snaps back to it.
        Visit{"shop", sim::BotChoices::Visit::Shop, PanelType::GameShopPanel, {0}},
        // Twelve elements make two pages: forward by a drag and back.
        Visit{"elements", sim::BotChoices::Visit::Elements, PanelType::GameElementPanel, {0, 1, 0}}),
    [](const ::testing::TestParamInfo<Visit>& p) { return std::string(p.param.name); });

// Level 1 offers character 2 on its unlock screen: the bot watches the advert, and the next
// attempt is run with it.
TEST_F(ShopVisitPlay, ACharacterUnlockedOnItsLevelsScreenIsTheOneTheNextRunIsPlayedWith) {
    sim::PlayConfig config;
    config.choices.unlock = sim::BotChoice::Yes;
    start(config);
    EXPECT_EQ(PlayerData::Instance().curCharId(), "1");
    const std::vector<sim::AttemptReport> reports = session->play();
    ASSERT_EQ(reports.size(), 1u);
    SCOPED_TRACE(reports[0].jsonLine());
    EXPECT_TRUE(holds(reports[0].panels, "GameUnlockPanel"));
    EXPECT_TRUE(holds(reports[0].ads, "FreeGet"));
    EXPECT_EQ(PlayerData::Instance().curCharId(), "2");
    ASSERT_TRUE(playOnToTheRun());
    EXPECT_EQ(PlayerData::Instance().curGameLv(), 2);
    EXPECT_EQ(heroModel().rfind("Char_2", 0), 0u) << heroModel();
}

// The bot passes character 2 by on level 1's unlock screen; at the first home panel with the
// HUD's buttons (level 3) it goes to the shop, unlocks it there by advert and takes it into use.
TEST_F(ShopVisitPlay, ACharacterPassedByIsUnlockedInTheShopLaterAndPlayedWith) {
    sim::PlayConfig config;
    config.attempts = 3;
    config.choices.unlock = sim::BotChoice::No;
    config.choices.advertsPay = true;
    start(config);
    const std::vector<sim::AttemptReport> reports = session->play();
    ASSERT_EQ(reports.size(), 3u);
    for (const sim::AttemptReport& r : reports)
        ASSERT_TRUE(r.won) << r.jsonLine();
    EXPECT_TRUE(holds(reports[0].panels, "GameUnlockPanel"));
    EXPECT_FALSE(holds(reports[0].ads, "FreeGet")) << "declined on its level";
    EXPECT_FALSE(holds(reports[1].panels, "GameShopPanel")) << "level 2 shows no HUD buttons";
    SCOPED_TRACE(reports[2].jsonLine());
    EXPECT_TRUE(holds(reports[2].panels, "GameShopPanel"));
    EXPECT_TRUE(holds(reports[2].ads, "FreeUnlock"));
    EXPECT_TRUE(PlayerData::Instance().GetCharUnlockState("2"));
    EXPECT_EQ(PlayerData::Instance().curCharId(), "2");
    ASSERT_TRUE(playOnToTheRun());
    EXPECT_EQ(heroModel().rfind("Char_2", 0), 0u) << heroModel();
}

// Without paying adverts the bot does not go to the shop for the character it passed by.
TEST_F(ShopVisitPlay, WithoutPayingAdvertsThePassedByCharacterStaysLockedAndNoShopIsVisited) {
    sim::PlayConfig config;
    config.attempts = 3;
    config.choices.unlock = sim::BotChoice::No;
    config.host.ads = wm::AdAnswer::Fail;
    start(config);
    const std::vector<sim::AttemptReport> reports = session->play();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_FALSE(holds(reports[2].panels, "GameShopPanel")) << reports[2].jsonLine();
    EXPECT_FALSE(PlayerData::Instance().GetCharUnlockState("2"));
    EXPECT_EQ(PlayerData::Instance().curCharId(), "1");
}

// Level 2's win fills element 3's bar: the element-unlock screen hands it over, the collection
// shows it owned, and level 3's home panel offers it first.
TEST_F(ShopVisitPlay, AnElementUnlockedByAFullBarIsOfferedFirstOnTheNextHomePanel) {
    sim::PlayConfig config;
    config.attempts = 2;
    start(config);
    ASSERT_FALSE(PlayerData::Instance().GetElementUnlockState("3"));
    const std::vector<sim::AttemptReport> reports = session->play();
    ASSERT_EQ(reports.size(), 2u);
    SCOPED_TRACE(reports[1].jsonLine());
    ASSERT_EQ(reports[1].panels.back(), "GameElementUnlockPanel");
    EXPECT_TRUE(PlayerData::Instance().GetElementUnlockState("3"));
    EXPECT_EQ(PlayerData::Instance().curUnlockElementId(), "3");
    if (const GameElementPanel* elements = GameElementPanel::Instance) {
        ASSERT_GE(elements->_elementItemsList.size(), 4u);
        EXPECT_EQ(elements->_elementItemsList[2]->elementState, ElementState::UnLock);
        EXPECT_EQ(elements->_elementItemsList[3]->elementState, ElementState::Lock) << "the next to unlock";
    }
    std::vector<sim::ScreenButton> offered;
    for (int i = 0; i < 30 * 60 && offered.empty(); ++i) {
        session->step();
        offered = sim::lookAtScene(session->engine()).home.elementButtons;
    }
    ASSERT_FALSE(offered.empty()) << "level 3's home panel offers elements";
    EXPECT_EQ(offered.front().elementId, "3");
}

} // namespace
} // namespace wendmoor
