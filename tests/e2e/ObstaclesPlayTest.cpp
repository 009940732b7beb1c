// End-to-end: the simulator binary plays the obstacle test level ("Test_Obstacles": rockets,
// rolling barrels, trampolines, trap holes over gaps in the road, breakable walls, a roulette
// and the building spawner) with each bot, from boot, with its own data folder.
//
// Level 1 is played: its pick is always the first element, whose runner flies once its power
// nears the ceiling, so a bot that takes the gates flies over the holes and through the walls
// while one that never steers stays on foot and drops into the first hole.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SimRun {
    int exitCode = -1;
    std::vector<nlohmann::json> attempts;
    std::string output;
    std::vector<std::string> errorLines;
};

fs::path dataDirFor(const std::string& name) {
    const fs::path dir = fs::path(WM_BINARY_DIR) / "test-data" / "e2e-obstacles" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

/// Runs the simulator on the obstacle level; stdout is parsed, stderr kept in a file beside
/// the data folder and searched for error lines.
SimRun playObstacles(const std::string& bot) {
    const fs::path data = dataDirFor(bot);
    const fs::path log = data.parent_path() / (bot + ".stderr");
    const std::string command = (fs::path(WM_BINARY_DIR) / "bin" / "wendmoor-sim").string() +
                                " --data-dir '" + data.string() +
                                "' --levels 1 --seed 1 --start-level 1 --template Test_Obstacles --bot " +
                                bot + " 2>'" + log.string() + "'";
    SimRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe))
        run.output += buffer.data();
    run.exitCode = pclose(pipe);
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() != '{') continue;
        run.attempts.push_back(nlohmann::json::parse(line, nullptr, false));
    }
    std::ifstream errors(log);
    for (std::string line; std::getline(errors, line);) {
        if (line.rfind("error", 0) == 0) run.errorLines.push_back(line);
    }
    return run;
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
