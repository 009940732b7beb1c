// Real time between draws turned into whole game frames of a fixed length: the display's rate,
// jitter, stalls and broken clocks.

#include "platform/time/FixedStepper.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace wm {
namespace {

constexpr double kFrame = 1.0 / 30.0;

struct Case {
    const char* name;
    /// Real seconds between draws, repeated `repeat` times.
    std::vector<double> draws;
    int repeat;
    /// Game frames stepped over all draws; the frames each draw stepped when `each` is given.
    int steps;
    std::vector<int> each;
    long dropped = 0;
};

const Case kCases[] = {
    {"sixty_hertz_steps_every_other_draw", {1.0 / 60}, 60, 30, {}},
    {"sixty_hertz_steps_on_the_second_draw", {1.0 / 60, 1.0 / 60, 1.0 / 60, 1.0 / 60}, 1, 2, {0, 1, 0, 1}},
    {"thirty_hertz_steps_once_a_draw", {kFrame}, 30, 30, {}},
    {"thirty_hertz_jittered_around_the_frame",
     {kFrame * 0.9995, kFrame * 1.0005, kFrame * 0.9995},
     1,
     3,
     {1, 1, 1}},
    // A step taken a hair early borrows from the next: a display a little fast for the game
    // still steps one game frame per frame of real time, not one per draw.
    {"a_display_a_hair_fast", {kFrame * 0.9995}, 2000, 1999, {}},
    {"a_144_hertz_display", {1.0 / 144}, 144, 30, {}},
    {"fifteen_hertz_catches_up_two_frames_a_draw", {1.0 / 15}, 15, 30, {}},
    {"twenty_hertz_carries_the_remainder", {0.05, 0.05, 0.05, 0.05}, 1, 6, {1, 2, 1, 2}},
    {"a_half_second_stall_steps_the_cap", {0.5}, 1, 4, {4}, 11},
    // After a stall the part of a frame already owed is kept: the next frame comes on time.
    {"a_stall_then_thirty_hertz", {1.0 + kFrame / 2, kFrame / 2}, 1, 5, {4, 1}, 26},
    // Clocks that go backwards or report nonsense add nothing.
    {"broken_clocks",
     {-1.0, 0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()},
     1,
     0,
     {0, 0, 0, 0}},
};

class FixedStepping : public ::testing::TestWithParam<Case> {};

TEST_P(FixedStepping, StepsWholeFramesOfRealTimeUpToTheCap) {
    const Case& c = GetParam();
    FixedStepper stepper(4);
    std::vector<int> each;
    int steps = 0;
    for (int r = 0; r < c.repeat; ++r) {
        for (double draw : c.draws) {
            each.push_back(stepper.advance(draw, kFrame));
            steps += each.back();
        }
    }
    EXPECT_EQ(steps, c.steps);
    if (!c.each.empty()) {
        EXPECT_EQ(each, c.each);
    }
    EXPECT_EQ(stepper.dropped(), c.dropped);
    EXPECT_GE(stepper.owed(), -kFrame * 1e-3);
    EXPECT_LT(stepper.owed(), kFrame);
}

INSTANTIATE_TEST_SUITE_P(Draws, FixedStepping, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             return std::string(param.param.name);
                         });

TEST(FixedStepper, ABrokenFrameLengthStepsNothing) {
    FixedStepper stepper;
    for (double frame : {0.0, -kFrame, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(stepper.advance(1.0, frame), 0) << frame;
    EXPECT_EQ(stepper.owed(), 0.0);
}

TEST(FixedStepper, ACapBelowOneStillStepsOneFrameADraw) {
    FixedStepper stepper(0);
    EXPECT_EQ(stepper.advance(1.0, kFrame), 1);
    EXPECT_EQ(stepper.dropped(), 29);
}

} // namespace
} // namespace wm
