// End-to-end: the simulator binary plays the obstacle test level ("Test_Obstacles": rockets,
// rolling barrels, trampolines, trap holes over gaps in the road, breakable walls, a roulette
// and the building spawner) with each bot, from boot, with its own data folder.
//
// Level 1 is played: its pick is always the first element, whose runner flies once its power
// nears the ceiling, so a bot that takes the gates flies over the holes and through the walls
// while one that never steers stays on foot and drops into the first hole.

#include "e2e/SimRun.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using wendmoor::test::SimRun;

/// Runs the simulator on the obstacle level with `bot`.
SimRun playObstacles(const std::string& bot) {
    return wendmoor::test::runSim(wendmoor::test::freshDataDir("e2e-obstacles", bot),
                                  "--levels 1 --seed 1 --start-level 1 --template Test_Obstacles --bot " +
                                      bot);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}

/// How far a bot's runner gets.
enum class Course {
    /// To the finish line (the duel's stands): it crossed both holes and both walls.
    Finishes,
    /// Into the pit below the first hole, which ends the run before the finish.
    DropsIn,
    /// Either; its taps are random.
    Any,
};

struct BotCase {
    const char* bot;
    Course course;
};

class ObstaclesPlay : public ::testing::TestWithParam<BotCase> {};

TEST_P(ObstaclesPlay, TheLevelIsPlayedToAnEndWithObstaclesHitAndNoErrors) {
    const BotCase& c = GetParam();
    const SimRun run = playObstacles(c.bot);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.attempts.size(), 1u) << run.output;
    const nlohmann::json& attempt = run.attempts[0];
    ASSERT_FALSE(attempt.is_discarded()) << run.output;

    EXPECT_TRUE(attempt["result"] == "win" || attempt["result"] == "lose") << attempt;
    EXPECT_FALSE(attempt.contains("timed_out")) << "no runner is left stuck: " << attempt;
    EXPECT_GT(attempt["obstacles_hit"].get<int>(), 0) << attempt;
    EXPECT_TRUE(run.errorLines.empty()) << joined(run.errorLines);
    // The ceiling is reported from the finish line on: 0 means the run ended before it.
    if (c.course == Course::Finishes) {
        EXPECT_GT(attempt["ceiling"].get<int>(), 0)
            << "a flyer crosses the holes and breaks through the walls";
    } else if (c.course == Course::DropsIn) {
        EXPECT_EQ(attempt["result"], "lose") << attempt;
        EXPECT_EQ(attempt["ceiling"], 0) << "a walker drops into the first hole: " << attempt;
    }
}

INSTANTIATE_TEST_SUITE_P(Bots, ObstaclesPlay,
                         ::testing::Values(BotCase{"good", Course::Finishes},
                                           BotCase{"idle", Course::DropsIn}, BotCase{"random", Course::Any}),
                         [](const ::testing::TestParamInfo<BotCase>& p) { return std::string(p.param.bot); });

} // namespace
