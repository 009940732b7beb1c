// End-to-end: the level transition after a win, counted in the simulator's 30 frames a second.
// From the tap on the win panel's close button: the payout (1 s to the jewels, 1 s more to the
// panel's close), the mask closing in 1 s, the reload, 1 s from the new scene's start to the mask
// shown closed, 1.2 s held closed, 0.8 s opening, and the view is open.

#include "SimSession.h"
#include "data/DataTestFixture.h"
#include "data/PlayerData.h"
#include "platform/scene/SceneObject.h"
#include "stage/GameMgr.h"
#include "stage/LoadingMask.h"
#include "ui/UIMgr.h"
#include "ui/panels/GameEndingPanel.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

using Transition = wendmoor::test::DataFolderTest;

constexpr long kFps = 30;

/// Frames of `seconds` at 30 frames a second.
constexpr long frames(double seconds) {
    return static_cast<long>(seconds * kFps + 0.5);
}

wm::SceneObject* maskObject() {
    return wendmoor::LoadingMask::Instance().loadingMaskGO.get();
}

TEST_F(Transition, FromTheWinPanelsLastTapToTheOpenViewInFrames) {
    wendmoor::sim::PlayConfig config;
    config.choices.triple = config.choices.chest = wendmoor::sim::BotChoice::No;
    wendmoor::sim::SimSession session(config);
    ASSERT_TRUE(session.boot());

    // The frame of each step of the stage controller after the win.
    std::map<wendmoor::StageStep, long> stepAt;
    bool won = false;
    const wm::EventToken token = wendmoor::GameMgr::stepReported.add([&](const wendmoor::StageEvent& event) {
        if (won && !stepAt.count(event.step)) stepAt[event.step] = session.framesRun();
    });

    long tap = -1;
    long closing = -1;       // the mask is shown to close
    long closed = -1;        // the mask's scale reached 1 on the closing
    long opening = -1;       // first frame the mask grows again
    long open = -1;          // the mask is gone
    std::vector<float> held; // the mask's scale from its showing closed to its opening
    bool closeShown = false;
    for (long frame = 0; frame < 30L * 240 && open < 0; ++frame) {
        session.step();
        const long now = session.framesRun();
        wendmoor::UIMgr* ui = wendmoor::UIMgr::Instance;
        const auto* win = ui ? dynamic_cast<const wendmoor::GameEndingPanel*>(
                                   ui->panel(wendmoor::PanelType::GameEndingPanel))
                             : nullptr;
        if (!won && win && win->object().activeInHierarchy()) won = true;
        if (!won) continue;
        const wm::SceneObject* close = win ? win->closeBtnGO.get() : nullptr;
        const bool closeUp = close && close->activeInHierarchy();
        // The close button goes the frame it is tapped.
        if (tap < 0 && closeShown && !closeUp) tap = now;
        closeShown |= closeUp;
        if (tap < 0) continue;

        const wm::SceneObject* mask = maskObject();
        const bool maskUp = mask && mask->activeInHierarchy();
        const float scale = mask ? mask->transform().localScale().x : 0.0f;
        if (closing < 0 && maskUp) closing = now;
        if (closing >= 0 && closed < 0 && maskUp && scale <= 1.001f) closed = now;
        if (stepAt.count(wendmoor::StageStep::MaskOpened) && opening < 0) {
            if (scale > 1.001f)
                opening = now;
            else
                held.push_back(scale);
        }
        if (opening >= 0 && !maskUp) open = now;
    }
    wendmoor::GameMgr::stepReported.remove(token);
    ASSERT_GE(tap, 0) << "the bot tapped the win panel's close button";
    ASSERT_GE(open, 0) << "the view opened on the next level";
    ASSERT_TRUE(stepAt.count(wendmoor::StageStep::LevelAdvanced));
    ASSERT_TRUE(stepAt.count(wendmoor::StageStep::AttemptBegan));
    ASSERT_TRUE(stepAt.count(wendmoor::StageStep::MaskOpened));
    const long advanced = stepAt[wendmoor::StageStep::LevelAdvanced];
    const long began = stepAt[wendmoor::StageStep::AttemptBegan];
    const long shownClosed = stepAt[wendmoor::StageStep::MaskOpened];

    // One frame either way: a wait started within a frame ends on the first frame past it.
    EXPECT_NEAR(closing - tap, frames(2.0), 1) << "the payout: 1 s to the jewels, 1 s to the panel's close";
    EXPECT_NEAR(closed - closing, frames(1.0), 1) << "the mask closes in 1 s";
    EXPECT_NEAR(advanced, closed, 1) << "the next level is asked for as the mask closes";
    EXPECT_GE(began, advanced) << "the reload";
    EXPECT_LE(began - advanced, frames(1.0)) << "the reload: at once in the simulator, within a second";
    EXPECT_NEAR(shownClosed - began, frames(1.0), 1) << "1 s from the new scene's start";
    EXPECT_NEAR(opening - shownClosed, frames(1.2), 1) << "held closed 1.2 s";
    for (const float scale : held)
        EXPECT_FLOAT_EQ(scale, 1.0f) << "closed while held";
    EXPECT_NEAR(open - opening, frames(0.8), 1) << "opens in 0.8 s";
    EXPECT_NEAR(open - shownClosed, frames(2.0), 1) << "held and opening: 2 s together";
    EXPECT_EQ(wendmoor::PlayerData::Instance().curGameLv(), 2);

    std::printf(
        "frames from the tap: close %ld, closed %ld, reload %ld, shown closed %ld, opening %ld, open %ld\n",
        closing - tap, closed - tap, began - tap, shownClosed - tap, opening - tap, open - tap);
}

} // namespace
