// Golden screenshots of real levels and screens: the desktop app plays the content offscreen,
// with the simulator's good bot at the touch screen or with nobody at it, and writes the
// chosen frame.

#include "gl/GoldenImage.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sys/wait.h>

namespace wm::gl::test {
namespace {

struct Moment {
    const char* name;
    /// Extra options (the level, a template, the bot).
    const char* play;
    int frames;
    int width = 432;
    int height = 768;
    /// A progress record to start from ("" for a new player).
    std::string record;
    /// How the development host answers adverts; "never" keeps its overlay out of the shot.
    const char* ads = "never";
};

constexpr const char* kGood = "--bot good";
/// Host parameters that bring a large native advert over the ending panel every 2 s after a win.
#define WM_ADVERT_LOOP "--bot good --ad-params '" WM_SOURCE_DIR "/tests/gl/advert-loop.json'"
/// The record's element list: the first three of the element table unlocked.
std::string elementEntries() {
    const char* types[] = {"Fire", "Ice",   "Water", "Thunder", "Wind",  "Earth",
                           "Wood", "Light", "Dark",  "Poison",  "Metal", "Lava"};
    std::string out;
    for (int i = 0; i < 12; ++i)
        out += fmt::format(R"({}{{"isUnlock": {}, "id": "{}", "elementType": "{}"}})", i ? ", " : "", i < 3,
                           i + 1, types[i]);
    return out;
}

/// A player with a third element unlocked (of the twelve): three offered elements and a locked
/// one for an advert on the home panel.
const std::string kThreeElements =
    std::string(R"({"playerInfo": {"elementList": [)") + elementEntries() + "]}}";

// Seed 1. The frames were chosen by looking at the run.
const Moment kMoments[] = {
    // Level 1 as the hero stands ready (the frame before the bot's first tap lands).
    {"level1_start", kGood, 122},
    // Running through the first gates.
    {"level1_gates", kGood, 305},
    // Through the finish line with the enemy waiting on the arena.
    {"level1_duel_arrival", kGood, 1021},
    // Blows exchanged: both health values down.
    {"level1_duel", kGood, 1196},
    // The first level whose gates hold two picks (level 5 holds one): gates ahead, a barrel behind.
    {"level5_two_picks", "--bot good --start-level 5", 382},
    // The obstacle test level: rockets flying at the runner with barrels rolling behind them,
    // then a wall ahead over a trap hole with the first wall's pieces beside the road.
    {"obstacles_rockets", "--bot good --template Test_Obstacles", 825},
    {"obstacles_wall", "--bot good --template Test_Obstacles", 1325},
    // At a phone's 540 × 960: a gate pair with both element badges readable; the trap hole
    // ahead read as a pit with its warning stripes; level 6's buildings standing along the road;
    // the beaten enemy falling as one body.
    {"gate_pair", kGood, 305, 540, 960},
    {"trap_hole", "--bot good --template Test_Obstacles", 1150, 540, 960},
    {"level6_buildings", "--bot good --start-level 6", 450, 540, 960},
    {"ragdoll_fall", kGood, 1352, 540, 960},
    // The screens, at a phone's 1080 × 1920: the boot screen; the loading screen with one of its
    // two steps done; the home panel of level 1 and of level 8 (two slots, four element buttons,
    // the marker strip and the next character); the HUD mid-run with the power bar and both
    // picks; the duel with both health bars and a damage number; the mask half closed after a win;
    // and the level 8 home panel on a taller 9:20 phone.
    {"screen_boot", "", 5, 1080, 1920},
    {"screen_loading", "", 50, 1080, 1920},
    {"screen_home_level1", "", 150, 1080, 1920},
    {"screen_home_level8", "--start-level 8", 150, 1080, 1920, kThreeElements},
    {"screen_run", "--bot good --start-level 8", 400, 1080, 1920},
    {"screen_duel", kGood, 1141, 1080, 1920},
    {"screen_mask", kGood, 1474, 1080, 1920},
    {"screen_home_level8_tall", "--start-level 8", 150, 1080, 2400, kThreeElements},
    // The development host's own overlay after level 1's win: an advert counting down over the
    // ending panel, and the same advert closed early by the player (its toast says no reward),
    // the home panel's native strip along the bottom.
    {"advert_watched", WM_ADVERT_LOOP, 1436, 432, 768, "", "reward"},
    {"advert_closed_early", WM_ADVERT_LOOP, 1415, 432, 768, "", "decline"},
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
    std::filesystem::create_directories(data);
    if (!moment.record.empty()) std::ofstream(data / "PlayerData") << moment.record;
    const std::string command =
        fmt::format("'{}' --width {} --height {} --seed 1 --ads {} {} --frames {} --data-dir '{}' "
                    "--screenshot '{}' > '{}' 2>&1",
                    WM_DESKTOP_BIN, moment.width, moment.height, moment.ads, moment.play, moment.frames,
                    data.string(), shot.string(), (folder / fmt::format("{}.log", moment.name)).string());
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
