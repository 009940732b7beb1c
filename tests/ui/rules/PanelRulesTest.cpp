#include "ui/PanelRules.h"

#include <gtest/gtest.h>

namespace wendmoor::panel_rules {
namespace {

TEST(LoadingRun, BarStandsAtKOverNPlusOneAfterTheKthPanel) {
    EXPECT_FLOAT_EQ(loadingProgress(1, 3), 0.25f);
    EXPECT_FLOAT_EQ(loadingProgress(3, 3), 0.75f);
    EXPECT_FLOAT_EQ(loadingProgress(4, 3), 1.0f) << "the closing step: count / count";
    EXPECT_FLOAT_EQ(loadingProgress(1, 0), 1.0f) << "an empty list goes straight to full";
}

TEST(LoadingRun, FinalWaitKeepsTheRunAtAboutTwoAndAHalfSeconds) {
    const struct {
        double elapsed;
        double wait;
    } cases[] = {
        {0.2, 2.3},  // a quick load waits until 2.5 s
        {2.5, 0.0},  // exactly at 2.5 s: go on in the next frame
        {2.9, -0.4}, // within the last half second: no wait
        {3.0, -0.5}, // remaining 0 is not below 0
        {3.2, -0.4}, // slower than 3 s: the fixed "no wait"
        {10, -0.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        EXPECT_NEAR(loadingFinalWait(c.elapsed), c.wait, 1e-9);
    }
}

TEST(LoadingScreen, PercentageHasTwoDecimals) {
    EXPECT_EQ(progressPercentText(0.333f), "33.30%");
    EXPECT_EQ(progressPercentText(0.5f), "50.00%");
    EXPECT_EQ(progressPercentText(1.0f), "100.00%");
    EXPECT_EQ(progressPercentText(0.0f), "0.00%");
    EXPECT_EQ(progressPercentText(0.25f), "25.00%");
}

TEST(TopInset, NotchEstimateOnWideScreensUnlessTheSafeAreaSays) {
    const struct {
        int width, height;
        float safeMinY;
        float inset;
    } cases[] = {
        {1080, 1920, 0, 0},     // portrait: ratio below 1
        {1080, 2400, 0, 0},     // tall portrait too
        {2400, 1080, 0, 50},    // wide landscape
        {1280, 720, 0, 0},      // exactly 16:9 is not wider than 16:9
        {720, 300, 0, 0},       // wide but not more than 720 pixels
        {2400, 1080, 0.5f, 50}, // below 1 pixel counts as no safe-area edge
        {1080, 1920, 84, 84},   // a safe-area edge wins
        {2400, 1080, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " safe " << c.safeMinY);
        EXPECT_FLOAT_EQ(topInset(c.width, c.height, c.safeMinY), c.inset);
    }
}

} // namespace
} // namespace wendmoor::panel_rules
