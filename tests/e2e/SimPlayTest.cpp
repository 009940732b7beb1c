// End-to-end: the simulator binary plays whole levels from boot, with its own data folder,
// exactly as a balance run or CI would.

#include "e2e/SimRun.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using wendmoor::test::runSim;
using wendmoor::test::SimRun;

// The folder is emptied on each call, so a run starts with no saved progress. Two runs compared in
// one test need different names, or the second call would wipe what the first run left.
fs::path dataDirFor(const std::string& name) {
    return wendmoor::test::freshDataDir("e2e", name);
}

int savedLevel(const fs::path& dataDir) {
    std::ifstream file(dataDir / "PlayerData");
    // With exceptions off, a missing or malformed file parses to a discarded value, reported as
    // -1, which equals no level the tests expect.
    const nlohmann::json record = nlohmann::json::parse(file, nullptr, false);
    if (record.is_discarded()) return -1;
    return record["playerInfo"]["curLv"].get<int>();
}

TEST(SimPlay, TheGoodBotWinsTheFirstThreeLevelsAndTheProgressSaysLevelFour) {
    const fs::path data = dataDirFor("good");
    const SimRun run = runSim(data, "--levels 3 --seed 1 --bot good");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The count is asserted, not just expected, because the loop below indexes three attempts and
    // must not run past the end.
    ASSERT_EQ(run.attempts.size(), 3u) << run.output;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(run.attempts[i]["level"], i + 1) << run.output;
        EXPECT_EQ(run.attempts[i]["result"], "win") << run.output;
        EXPECT_EQ(run.attempts[i]["enemy_hp"], 0) << run.output;
    }
    // The save holds the level to play next, so wins on 1, 2 and 3 leave 4.
    EXPECT_EQ(savedLevel(data), 4);
}

TEST(SimPlay, TheIdleBotLosesLevelOneInTheDuelAndTheLevelRestarts) {
    const fs::path data = dataDirFor("idle");
    const SimRun run = runSim(data, "--levels 2 --seed 1 --bot idle");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.attempts.size(), 2u) << run.output;
    for (const nlohmann::json& attempt : run.attempts) {
        EXPECT_EQ(attempt["level"], 1) << "a lost level is attempted again";
        EXPECT_EQ(attempt["result"], "lose");
        EXPECT_EQ(attempt["player_hp"], 0) << "lost in the duel";
        EXPECT_GT(attempt["ceiling"].get<int>(), 0) << "reached the finish line";
    }
    EXPECT_EQ(savedLevel(data), 1);
}

TEST(SimPlay, TheSameSeedGivesTheSameLines) {
    const SimRun first = runSim(dataDirFor("seed-a"), "--levels 2 --seed 7 --bot random");
    const SimRun second = runSim(dataDirFor("seed-b"), "--levels 2 --seed 7 --bot random");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // Two runs without attempts would compare equal, so the count is pinned before the lists are
    // compared.
    ASSERT_EQ(first.attempts.size(), 2u);
    EXPECT_EQ(first.attempts, second.attempts);
}

} // namespace
