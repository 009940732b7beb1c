// Golden screenshots of real levels: the desktop app plays the content offscreen with the
// simulator's good bot at the touch screen and writes the chosen frame.

#include "gl/GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/wait.h>

namespace wm::gl::test {
namespace {

struct Moment {
    const char* name;
    /// Extra options (the level, a template).
    const char* play;
    int frames;
};

// Seed 1, the good bot, 432 × 768. The frames were chosen by looking at the run.
const Moment kMoments[] = {
    // Level 1 as the hero stands ready (the frame before the bot's first tap lands).
    {"level1_start", "", 47},
    // Running through the first gates.
    {"level1_gates", "", 230},
    // Through the finish line with the enemy waiting on the arena.
    {"level1_duel_arrival", "", 905},
    // Blows exchanged: both health values down.
    {"level1_duel", "", 1080},
    // The first level whose gates hold two picks (level 5 holds one): gates ahead, a barrel behind.
    {"level5_two_picks", "--start-level 5", 370},
    // The obstacle test level: rockets flying at the runner with barrels rolling behind them,
    // then a wall ahead over a trap hole with the first wall's pieces beside the road.
    {"obstacles_rockets", "--template Test_Obstacles", 750},
    {"obstacles_wall", "--template Test_Obstacles", 1250},
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

class LevelScreenshot : public ::testing::TestWithParam<Moment> {};

TEST_P(LevelScreenshot, MatchesItsGolden) {
    const Moment& moment = GetParam();
    const std::filesystem::path folder = std::filesystem::path(WM_BINARY_DIR) / "level-shots";
    const std::filesystem::path data = folder / fmt::format("{}-data", moment.name);
    const std::filesystem::path shot = folder / fmt::format("{}.png", moment.name);
    std::filesystem::remove_all(data);
    std::filesystem::remove(shot);
    std::filesystem::create_directories(folder);
    const std::string command =
        fmt::format("'{}' --width 432 --height 768 --seed 1 --bot good {} --frames {} --data-dir '{}' "
                    "--screenshot '{}' > '{}' 2>&1",
                    WM_DESKTOP_BIN, moment.play, moment.frames, data.string(), shot.string(),
                    (folder / fmt::format("{}.log", moment.name)).string());
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no offscreen OpenGL ES 3 context";
    ASSERT_EQ(WEXITSTATUS(status), 0) << command;
    const auto image = readPng(shot.string());
    ASSERT_TRUE(image);
    expectMatchesGolden(*image, moment.name);
}

INSTANTIATE_TEST_SUITE_P(Content, LevelScreenshot, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
} // namespace wm::gl::test
