/*
 * Checks the frame time statistics and the rectangles drawn for them. Recorded seconds feed a
 * median, a worst value and a text summary; the graph, its text and the stage strip all append to
 * the same overlay list. The layout tests therefore inspect that list directly and need no GL
 * context.
 */
#include "desktop/FrameTimeGraph.h"

#include "desktop/StageStrip.h"

#include <gtest/gtest.h>
#include <vector>

namespace wendmoor::desktop {
namespace {

FrameTimeGraph recorded(const std::vector<float>& seconds) {
    FrameTimeGraph graph;
    for (float s : seconds)
        graph.record(s);
    return graph;
}

TEST(FrameTimeGraph, MedianAndWorstOfTheRecordedFrames) {
    struct Case {
        const char* what;
        std::vector<float> seconds;
        float median, worst;
    };
    // One spike followed by kFrames steady values is one more than the window holds, so the spike
    // is just pushed out. A window one frame longer would still report 0.5 as the worst.
    std::vector<float> spikeThenSteady{0.5f};
    spikeThenSteady.insert(spikeThenSteady.end(), FrameTimeGraph::kFrames, 0.02f);
    // For the even count the sorted values are 0.01, 0.02, 0.04 and 0.1, and the middle two
    // average to 0.03.
    const Case cases[] = {
        {"nothing yet", {}, 0, 0},
        {"odd count", {0.03f, 0.01f, 0.05f}, 0.03f, 0.05f},
        {"even count: the mean of the middle two", {0.04f, 0.01f, 0.02f, 0.1f}, 0.03f, 0.1f},
        {"a spike older than the window is forgotten", spikeThenSteady, 0.02f, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FrameTimeGraph graph = recorded(c.seconds);
        EXPECT_NEAR(graph.medianSeconds(), c.median, 1e-6f);
        EXPECT_NEAR(graph.worstSeconds(), c.worst, 1e-6f);
    }
    // The summary is in milliseconds with one decimal: 1/30 s reads 33.3 and 0.05 s reads 50.0.
    EXPECT_EQ(recorded({1 / 30.0f, 1 / 30.0f, 0.05f}).summary(), "MED 33.3  MAX 50.0 MS");
}

/// The overlay's extent in screen pixels (origin bottom left).
struct Extent {
    // The limits start inside out so that the first rectangle replaces all four. An empty list
    // keeps them that way.
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
};
Extent extentOf(const wm::gl::DrawList& list) {
    Extent e;
    for (const auto& r : list.overlay) {
        e.left = std::min(e.left, r.min.x);
        e.bottom = std::min(e.bottom, r.min.y);
        e.right = std::max(e.right, r.max.x);
        e.top = std::max(e.top, r.max.y);
    }
    return e;
}

TEST(FrameTimeGraph, GraphNumbersAndStagesKeepToTheTopLeftCornerOnEveryScreen) {
    // Slow frames make the longest line of numbers ("MAX 150.0 MS") and full-height bars.
    std::vector<float> seconds(FrameTimeGraph::kFrames, 1 / 30.0f);
    seconds[7] = 0.15f;
    const FrameTimeGraph graph = recorded(seconds);
    const int sizes[][2] = {{432, 768}, {540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        wm::gl::DrawList list;
        graph.fill(list, w, h, 1 / 30.0f);
        // Counted before the stage strip is appended: the backdrop has to hold only the graph's
        // own rectangles, while the extent below covers both.
        const std::size_t graphRects = list.overlay.size();
        fillStageStrip(2, w, h, list);
        // Asserted before the extent is used, because the inside-out limits of an empty list would
        // pass every bound below.
        ASSERT_GT(graphRects, std::size_t(FrameTimeGraph::kFrames) + 20) << "bars and the numbers' dots";
        const Extent e = extentOf(list);
        EXPECT_GE(e.left, 0);
        EXPECT_LE(e.right, FrameTimeGraph::kMaxWidthShare * float(w));
        // The origin is at the bottom left, so staying in the top share of the screen means the
        // lowest edge is at or above one minus that share of the height.
        EXPECT_GE(e.bottom, (1 - FrameTimeGraph::kMaxHeightShare) * float(h));
        EXPECT_LE(e.top, float(h));
        // The backdrop (the first rectangle) holds the bars and the numbers.
        const auto& backdrop = list.overlay.front();
        for (std::size_t i = 1; i < graphRects; ++i) {
            const auto& r = list.overlay[i];
            EXPECT_TRUE(r.min.x >= backdrop.min.x && r.max.x <= backdrop.max.x && r.min.y >= backdrop.min.y &&
                        r.max.y <= backdrop.max.y)
                << "rectangle " << i;
        }
    }
}

TEST(FrameTimeGraph, TextLeavesABlankForCharactersTheFontLacks) {
    wm::gl::DrawList known, unknown;
    const float width = drawOverlayText(known, "8.8", 0, 0, 1, {1, 1, 1, 1});
    drawOverlayText(unknown, "8?8", 0, 0, 1, {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(width, 11);
    // An 8 is drawn with 13 dots and the point with one, one rectangle per dot. The question mark
    // adds none, which leaves 26 instead of 27.
    EXPECT_EQ(known.overlay.size(), std::size_t(13 + 1 + 13));
    EXPECT_EQ(unknown.overlay.size(), std::size_t(13 + 13));
}

} // namespace
} // namespace wendmoor::desktop
