/*
 * Measures the loading run of the panel manager: which values the bar takes, when it takes them
 * and when the run ends. start() fills the panel list, builds a small loading screen and adds the
 * manager last; runToEnd() then steps the engine and records each change of the bar with its game
 * time. The panel list belongs to a singleton, so the fixture saves it in SetUp and puts it back
 * in TearDown.
 */
#include "data/DataTestFixture.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "stage/ContentChecks.h"
#include "ui/UIMgr.h"
#include "ui/UIPanelData.h"
#include "ui/panels/LoadingPanel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace wendmoor::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

/// The panel manager's loading run over a list of panels the content does not have (each is
/// logged and skipped), with a loading screen made in code; the bar is read every frame.
class PanelLoading : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        registerContentComponents();
        engine.makeCurrent();
        // Copied before start() clears the shared list. Without the copy, later tests in the same
        // process would find the shortened list.
        saved = UIPanelData::Instance().mainSceneUIList;
    }
    void TearDown() override {
        UIPanelData::Instance().mainSceneUIList = saved;
        DataFolderTest::TearDown();
    }

    // Builds everything a run needs. `panels` may be 0 to 4, as `missing` has four entries and the
    // loop does not check the limit.
    void start(int panels) {
        std::vector<UIPanelStruct>& list = UIPanelData::Instance().mainSceneUIList;
        list.clear();
        const PanelType missing[] = {PanelType::GameShopPanel, PanelType::GameElementPanel,
                                     PanelType::GameSettingPanel, PanelType::ChestUIPanel};
        for (int i = 0; i < panels; ++i)
            list.push_back({missing[i], PanelLayerType::UI});
        wm::SceneObject& screen = engine.createObject("Loading");
        // The screen stays inactive until the slider and label are assigned to LoadingPanel, so
        // the component does not become active with empty references.
        screen.setActive(false);
        wm::SceneObject& bar = engine.createObject("Bar", &screen);
        bar.addComponent<wm::RectTransform>();
        slider = &bar.addComponent<wm::Slider>();
        wm::SceneObject& percent = engine.createObject("Percent", &screen);
        percent.addComponent<wm::RectTransform>();
        label = &percent.addComponent<wm::Text>();
        LoadingPanel& loading = screen.addComponent<LoadingPanel>();
        loading.loadingSlider = slider;
        loading.processPercentText = label;
        screen.setActive(true);
        // Comes last because the manager works with the list and the loading screen, which
        // therefore have to exist already.
        mgr = &engine.createObject("UIRoot").addComponent<UIMgr>();
    }

    /// Runs frames of `dt` until the run has finished; the bar's changes with their game times.
    std::vector<std::pair<double, float>> runToEnd(float dt) {
        std::vector<std::pair<double, float>> changes;
        // Starting from the current value keeps the bar's initial position out of the result; only
        // later changes are recorded.
        float last = slider->value();
        // The limit of 2000 frames ends the loop if the run never finishes, so the test fails on
        // its checks instead of hanging. At 30 frames a second that is about 67 s of game time.
        for (int i = 0; i < 2000 && !mgr->loadingFinished(); ++i) {
            engine.frame(dt);
            // Assigns `last` while adding the entry, so frames in which the bar stands still add
            // nothing. The time is read after the frame and is the game time at its end.
            if (slider->value() != last) changes.emplace_back(engine.clock().time, last = slider->value());
        }
        return changes;
    }

    // Drops the times so that the sequence of bar values can be compared by itself.
    static std::vector<float> values(const std::vector<std::pair<double, float>>& changes) {
        std::vector<float> out;
        for (const auto& c : changes)
            out.push_back(c.second);
        return out;
    }

    wm::Engine engine;
    // The shared panel list as it was before the test, written back in TearDown.
    std::vector<UIPanelStruct> saved;
    // These three point at components that live in the engine's objects. They are null until
    // start() has run, so runToEnd() must not be called before it.
    wm::Slider* slider = nullptr;
    wm::Text* label = nullptr;
    UIMgr* mgr = nullptr;
};

// Three panels give four steps, k / (3 + 1): 0.25, 0.5 and 0.75 for the panels and 1 for the end.
// loadingPanelCount includes that extra step and is therefore 4.
TEST_F(PanelLoading, TheBarStandsAtKOverNPlusOneAndTheRunLastsAboutTwoAndAHalfSeconds) {
    start(3);
    const auto changes = runToEnd(1.0f / 30.0f);
    ASSERT_TRUE(mgr->loadingFinished());
    EXPECT_THAT(values(changes), ElementsAre(FloatEq(0.25f), FloatEq(0.5f), FloatEq(0.75f), FloatEq(1.0f)));
    EXPECT_NEAR(changes.back().first, 2.5, 0.1) << "full at about 2.5 s";
    EXPECT_NEAR(engine.clock().time, 3.5, 0.1) << "then a second more";
    EXPECT_EQ(label->text, "100.00%");
    EXPECT_EQ(mgr->loadingPanelCount, 4);
}

TEST_F(PanelLoading, ARunSlowerThanThreeSecondsGoesOnAtOnceThenWaitsTheSecond) {
    start(4);
    // Raises the cap on a frame's time above the 1 s used here; a lower cap would shorten the
    // frames and spoil the expected times.
    engine.clock().maximumDeltaTime = 2;
    const auto changes = runToEnd(1.0f); // a second a frame
    EXPECT_THAT(values(changes),
                ElementsAre(FloatEq(0.2f), FloatEq(0.4f), FloatEq(0.6f), FloatEq(0.8f), FloatEq(1.0f)));
    EXPECT_NEAR(changes.back().first - changes[changes.size() - 2].first, 1.0, 1e-6)
        << "full one frame after the last panel";
    EXPECT_NEAR(engine.clock().time - changes.back().first, 1.0, 1e-6);
}

// With no panels the only step is 1 / (0 + 1), so the bar jumps straight to 1. The game display is
// still asked for, and the flag false records that it did not open.
TEST_F(PanelLoading, AnEmptyListGoesStraightToFullAndOpensNothing) {
    std::vector<std::pair<PanelType, bool>> asked;
    // Subscribed before start() so that no request is missed.
    const wm::EventToken token =
        UIMgr::panelAsked.add([&](PanelType t, bool opened) { asked.emplace_back(t, opened); });
    start(0);
    const auto changes = runToEnd(1.0f / 30.0f);
    // The event is static and outlives the test, while the handler refers to the local `asked`; it
    // has to be removed before that vector is gone.
    UIMgr::panelAsked.remove(token);
    EXPECT_EQ(mgr->loadingPanelCount, 1);
    EXPECT_THAT(values(changes), ElementsAre(FloatEq(1.0f)));
    EXPECT_THAT(asked, ElementsAre(std::pair{PanelType::GameUIPanel, false})) << "no HUD was loaded";
    // The slider's parent is the "Loading" object made in start().
    EXPECT_FALSE(slider->object().transform().parent()->object().activeSelf()) << "the loading screen hid";
}

// The second manager must switch its own object off as soon as it is added, before any frame runs.
// The frame afterwards shows that UIMgr::Instance still points at the first one.
TEST_F(PanelLoading, ASecondManagerOfALaterSceneLoadGoesAwayAndKeepsTheFirst) {
    start(0);
    wm::SceneObject& copy = engine.createObject("UIRoot");
    copy.addComponent<UIMgr>();
    EXPECT_FALSE(copy.activeSelf());
    engine.frame(1.0f / 30.0f);
    EXPECT_EQ(UIMgr::Instance, mgr);
}

} // namespace
} // namespace wendmoor::test
