/// Golden shots of the shop, the element collection and the unlock panels, opened through the
/// panel manager over the shipped interface and drawn as the desktop game draws a frame.

#include "core/GameDataMgr.h"
#include "data/PlayerSettingData.h"
#include "gl/GoldenImage.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/SceneDrawList.h"
#include "platform/random/Random.h"
#include "platform/system/SystemInfo.h"
#include "platform/ui/CanvasBatcher.h"
#include "ui/ScreensFixture.h"
#include "ui/panels/GameElementUnlockPanel.h"
#include "ui/panels/GameUIPanel.h"
#include "ui/panels/GameUnlockPanel.h"

#include <functional>

namespace wendmoor::test {
namespace {

constexpr int kWidth = 1080, kHeight = 1920;

struct Shot {
    const char* name;
    std::function<void(PlayerData&)> record;
    std::function<void(ScreensFixture&)> open;
};

class ScreensShot : public ScreensFixture, public ::testing::WithParamInterface<Shot> {
public:
    void openPanel(PanelType type) { open(type); }
    bool tapAt(const std::string& path) { return tap(path); }
    void wait(float seconds) { run(seconds); }
    template <class T> T& panelOf(PanelType type) { return panel<T>(type); }

protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        wm::random::seed(1); // the home panel's element offer under the screens
        std::string error;
        context_ = wm::gl::OffscreenContext::create(kWidth, kHeight, 4, error);
        if (!context_) GTEST_SKIP() << "no offscreen OpenGL ES 3 context: " << error;
        renderer_ = std::make_unique<wm::gl::Renderer>();
        ASSERT_TRUE(renderer_->initialize());
        wm::SystemInfo& system = wm::SystemInfo::current();
        system.screenWidth = kWidth;
        system.screenHeight = kHeight;
        system.safeArea = {0, 0, float(kWidth), float(kHeight)};
    }
    void TearDown() override {
        PlayerSettingData::Instance().SoundState(true); // as a new player has it, for the tests after
        renderer_.reset();
        context_.reset();
        ScreensFixture::TearDown();
    }

    wm::gl::Image draw() {
        wm::gl::DrawList list;
        scene_.fill(engine, float(kWidth) / float(kHeight), list);
        batcher_.build(engine, canvas_);
        list.canvas = &canvas_;
        context_->bind();
        renderer_->render(list, kWidth, kHeight);
        return context_->readPixels();
    }

    std::unique_ptr<wm::gl::OffscreenContext> context_;
    std::unique_ptr<wm::gl::Renderer> renderer_;
    wm::gl::SceneDrawList scene_;
    wm::CanvasBatcher batcher_;
    wm::CanvasMesh canvas_;
};

/// The lose panel as a lost duel opens it: the HUD past its start and its duel, 57 jewels gathered.
void openAfterLostDuel() {
    GameDataMgr::Instance().gameStage = GameStage::Fighting;
    GameDataMgr::Instance().curLvJewelCount = 57;
    if (GameUIPanel* hud = GameUIPanel::Instance) {
        hud->GameStart();
        hud->BeginFight();
        hud->GameLose();
    }
    UIMgr::Instance->ShowPanel(PanelType::GameLosePanel);
}

const Shot kShots[] = {
    // Level 6: character 1 in use, 2 unlocked, 3 locked (its advert), 4 to 6 hidden.
    {"screen_shop_characters",
     [](PlayerData& d) {
         d.curGameLv(6);
         d.SetCharUnlockState("2", false);
     },
     [](ScreensFixture& f) { static_cast<ScreensShot&>(f).openPanel(PanelType::GameShopPanel); }},
    // Three hats owned, the first chosen.
    {"screen_shop_hats",
     [](PlayerData& d) {
         d.playerData.playerInfo.unlockHatIdList = {"1", "4", "2"};
     },
     [](ScreensFixture& f) {
         auto& s = static_cast<ScreensShot&>(f);
         s.openPanel(PanelType::GameShopPanel);
         s.tapAt("UI/GameShopPanel/Window/HatTab");
         s.wait(0.6f);
     }},
    // Two owned, the third 60 % of the way, the rest behind question marks.
    {"screen_elements", [](PlayerData& d) { d.SetElementUnlockPercent("3", 60); },
     [](ScreensFixture& f) { static_cast<ScreensShot&>(f).openPanel(PanelType::GameElementPanel); }},
    {"screen_element_unlock", [](PlayerData& d) { d.SetElementUnlockPercent("3", 100); },
     [](ScreensFixture& f) {
         auto& s = static_cast<ScreensShot&>(f);
         s.panelOf<GameElementUnlockPanel>(PanelType::GameElementUnlockPanel).InitData("3");
         s.openPanel(PanelType::GameElementUnlockPanel);
     }},
    // The model cheering, the close button out after 2.3 s.
    {"screen_character_unlock", [](PlayerData& d) { d.curGameLv(6); },
     [](ScreensFixture& f) {
         auto& s = static_cast<ScreensShot&>(f);
         s.panelOf<GameUnlockPanel>(PanelType::GameUnlockPanel).InitData("3");
         s.openPanel(PanelType::GameUnlockPanel);
         s.wait(2.2f);
     }},
    // The lose panel after a lost duel, 57 jewels gathered: the revive offer 2.7 s into its
    // countdown (3 s left, the ring at 60 %), then the fight-lose content once declined, with the
    // consolation of 28 and its triple offer.
    {"screen_revive_countdown", [](PlayerData&) {},
     [](ScreensFixture& f) {
         auto& s = static_cast<ScreensShot&>(f);
         openAfterLostDuel();
         s.wait(2.7f);
     }},
    {"screen_fight_lose", [](PlayerData&) {},
     [](ScreensFixture& f) {
         auto& s = static_cast<ScreensShot&>(f);
         openAfterLostDuel();
         s.wait(0.6f);
         s.tapAt("UI/GameLosePanel/Reborn/Decline");
         s.wait(0.6f);
     }},
    // The settings with sound stored off: its knob slid left, vibration on.
    {"screen_settings", [](PlayerData&) { PlayerSettingData::Instance().SoundState(false); },
     [](ScreensFixture& f) {
         auto& s = static_cast<ScreensShot&>(f);
         s.openPanel(PanelType::GameSettingPanel);
         s.wait(0.3f);
     }},
    // The chest dialog over the run's HUD, as a chest met on the road opens it.
    {"screen_chest", [](PlayerData&) {},
     [](ScreensFixture& f) {
         if (GameUIPanel* hud = GameUIPanel::Instance) hud->GameStart();
         static_cast<ScreensShot&>(f).openPanel(PanelType::ChestUIPanel);
     }},
};

TEST_P(ScreensShot, MatchesItsGolden) {
    const Shot& shot = GetParam();
    shot.record(PlayerData::Instance());
    boot();
    shot.open(*this);
    wm::gl::test::expectMatchesGolden(draw(), shot.name);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreensShot, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace wendmoor::test
