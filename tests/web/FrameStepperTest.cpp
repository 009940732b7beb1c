// The browser's display frames turned into the game's fixed frames.

#include "../../apps/web/FrameStepper.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace wendmoor::web {
namespace {

constexpr double kFrame = 1.0 / 30.0;

struct Case {
    const char* name;
    /// Seconds between display frames.
    std::vector<double> intervals;
    /// Game frames played on each of them.
    std::vector<int> steps;
    long dropped;
};

const Case kCases[] = {
    // 60 Hz: every other display frame plays one game frame.
    {"sixty_hertz", {1 / 60.0, 1 / 60.0, 1 / 60.0, 1 / 60.0}, {0, 1, 0, 1}, 0},
    // 30 Hz with jitter just under the frame time still plays one frame each time.
    {"thirty_hertz_jittered", {kFrame * 0.9999, kFrame * 1.0001, kFrame * 0.9999}, {1, 1, 1}, 0},
    // 20 Hz: the remainder carries over, three game frames per two display frames.
    {"twenty_hertz", {0.05, 0.05, 0.05, 0.05}, {1, 2, 1, 2}, 0},
    // A stall of one second plays at most four frames and drops the rest of the backlog.
    {"stall", {1.0, kFrame}, {4, 1}, 26},
    // Clocks that go backwards or report nonsense add nothing.
    {"bad_intervals", {-1.0, 0.0, std::numeric_limits<double>::quiet_NaN()}, {0, 0, 0}, 0},
};

class FrameStepping : public ::testing::TestWithParam<Case> {};

TEST_P(FrameStepping, PlaysWholeFramesOfRealTime) {
    const Case& c = GetParam();
    FrameStepper stepper;
    std::vector<int> steps;
    for (double interval : c.intervals)
        steps.push_back(stepper.advance(interval, kFrame));
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(stepper.dropped(), c.dropped);
    EXPECT_GE(stepper.backlog(), 0.0);
    EXPECT_LT(stepper.backlog(), kFrame);
}

INSTANTIATE_TEST_SUITE_P(Web, FrameStepping, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

TEST(FrameStepping, PlaysNothingWithoutAFrameLength) {
    FrameStepper stepper;
    EXPECT_EQ(stepper.advance(1.0, 0.0), 0);
    EXPECT_EQ(stepper.advance(1.0, -kFrame), 0);
}

} // namespace
} // namespace wendmoor::web
