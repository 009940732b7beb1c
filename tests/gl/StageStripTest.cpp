/*
 * Fills an empty draw list for several stages and expects one overlay cell per stage, nearly
 * opaque just where index equals stage; -1 matches none, leaving all dim.
 */
#include "desktop/StageStrip.h"

#include <gtest/gtest.h>

namespace wendmoor::desktop {
namespace {

TEST(StageStrip, LightsOnlyTheCurrentStage) {
    for (int stage : {-1, 0, 2, 4, 7}) {
        SCOPED_TRACE(stage);
        wm::gl::DrawList list;
        fillStageStrip(stage, 540, 960, list);
        ASSERT_EQ(list.overlay.size(), std::size_t(kStageCount));
        for (int i = 0; i < kStageCount; ++i) {
            const bool lit = list.overlay[std::size_t(i)].color.a > 0.9f;
            EXPECT_EQ(lit, i == stage) << "cell " << i;
        }
    }
}

} // namespace
} // namespace wendmoor::desktop
