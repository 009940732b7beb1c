#include "SimRun.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using wendmoor::test::runSim;
using wendmoor::test::SimRun;

struct ChestPlay {
    const char* choice;
    bool taken;
};

class ChestPlayTest : public ::testing::TestWithParam<ChestPlay> {};

// Level 1 holds a chest on the good bot's line: the dialog stops the run until the bot taps
// one of its buttons, and only the accept button gives the extra power.
TEST_P(ChestPlayTest, TheBotAnswersTheChestDialogOnItsButtons) {
    const ChestPlay c = GetParam();
    const SimRun run = runSim(wendmoor::test::freshDataDir("e2e-panels", std::string("chest-") + c.choice),
                              std::string("--levels 1 --seed 1 --bot good --chest ") + c.choice);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.attempts.size(), 1u) << run.output;
    const nlohmann::json& attempt = run.attempts[0];
    EXPECT_EQ(attempt["result"], "win") << attempt;
    EXPECT_EQ(attempt["chest"], c.taken) << attempt;
    const auto panels = attempt["panels"].get<std::vector<std::string>>();
    EXPECT_NE(std::find(panels.begin(), panels.end(), "ChestUIPanel"), panels.end()) << attempt;
}

INSTANTIATE_TEST_SUITE_P(Choices, ChestPlayTest,
                         ::testing::Values(ChestPlay{"yes", true}, ChestPlay{"no", false}),
                         [](const ::testing::TestParamInfo<ChestPlay>& p) {
                             return std::string(p.param.choice);
                         });

} // namespace
