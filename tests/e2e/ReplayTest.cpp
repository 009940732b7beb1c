// End-to-end: the simulator records an attempt's inputs and plays them back to the same end;
// a replay made with other content, or whose inputs were changed, says so instead.

#include "e2e/SimRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

using wendmoor::test::SimRun;
namespace fs = std::filesystem;

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The log a run wrote beside its data folder.
std::string logOf(const fs::path& dataDir) {
    return readText(dataDir.parent_path() / (dataDir.filename().string() + ".stderr"));
}

struct Recorded {
    fs::path file;
    SimRun run;
};

Recorded record(const std::string& name, const std::string& play) {
    const fs::path data = wendmoor::test::freshDataDir("e2e-replay", name);
    const fs::path file = data.parent_path() / (name + ".replay.json");
    fs::remove(file);
    return {file, wendmoor::test::runSim(data, play + " --record '" + file.string() + "'")};
}

fs::path replayData(const std::string& name) {
    return wendmoor::test::freshDataDir("e2e-replay", name + "-replayed");
}

struct Case {
    const char* name;
    const char* play;
};

// A runner that steers through the gates over the obstacles, one that taps at random (drags
// every frame), two attempts in a row where the second starts from what the first saved, and a
// visit to the shop whose drags and the advert of a cell's tap come back in the replay.
const Case kCases[] = {
    {"good-level6", "--levels 1 --seed 4 --bot good --start-level 6"},
    {"random-level3", "--levels 1 --seed 9 --bot random --start-level 3"},
    {"good-two-levels", "--levels 2 --seed 2 --bot good"},
    {"good-shop-visit", "--levels 1 --seed 4 --bot good --start-level 3 --visit shop"},
};

class ReplayTest : public ::testing::TestWithParam<Case> {};

TEST_P(ReplayTest, ARecordedRunReplaysToTheSameJsonLines) {
    const Case& c = GetParam();
    const Recorded recorded = record(c.name, c.play);
    ASSERT_EQ(recorded.run.exitCode, 0) << recorded.run.output;
    ASSERT_TRUE(fs::exists(recorded.file));

    const fs::path data = replayData(c.name);
    const SimRun replayed = wendmoor::test::runSim(data, "--replay '" + recorded.file.string() + "'");
    EXPECT_EQ(replayed.exitCode, 0) << logOf(data);
    ASSERT_EQ(replayed.attempts.size(), recorded.run.attempts.size());
    for (std::size_t i = 0; i < replayed.attempts.size(); ++i)
        EXPECT_EQ(replayed.attempts[i].dump(), recorded.run.attempts[i].dump());
    EXPECT_NE(logOf(data).find("ended as recorded"), std::string::npos) << logOf(data);
}

INSTANTIATE_TEST_SUITE_P(Runs, ReplayTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                             std::string name = param.param.name;
                             std::erase(name, '-');
                             return name;
                         });

TEST(ReplayRefusal, AReplayAgainstChangedContentRefusesAndPlaysNothing) {
    const Recorded recorded = record("content", "--levels 1 --seed 5 --bot good --start-level 2");
    ASSERT_EQ(recorded.run.exitCode, 0);
    // The same content with one number of the level table changed.
    const fs::path changed = fs::path(WM_BINARY_DIR) / "test-data" / "e2e-replay" / "changed-content";
    fs::remove_all(changed);
    fs::copy(fs::path(WM_SOURCE_DIR) / "content", changed, fs::copy_options::recursive);
    {
        const fs::path table = changed / "resources/Data/CSV/LevelData.csv";
        std::string text = readText(table);
        const std::size_t at = text.find("Enemy_2,1");
        ASSERT_NE(at, std::string::npos);
        text.replace(at, 9, "Enemy_2,2"); // level 2 asks for two picks
        std::ofstream(table, std::ios::trunc | std::ios::binary) << text;
    }
    const fs::path data = replayData("content");
    const SimRun replayed = wendmoor::test::runSim(data, "--replay '" + recorded.file.string() +
                                                             "' --content '" + changed.string() + "'");
    EXPECT_NE(replayed.exitCode, 0);
    EXPECT_TRUE(replayed.attempts.empty()) << replayed.output;
    const std::string log = logOf(data);
    EXPECT_NE(log.find("replay: " + recorded.file.string() + ": recorded with other content"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("it is not played"), std::string::npos) << log;
}

TEST(ReplayRefusal, AReplayWhoseInputsChangedSaysWhereItWentDifferently) {
    const Recorded recorded = record("edited", "--levels 1 --seed 6 --bot good --start-level 1");
    ASSERT_EQ(recorded.run.exitCode, 0);
    nlohmann::json replay = nlohmann::json::parse(readText(recorded.file));
    ASSERT_GT(replay["input"].size(), 10u);
    // Without its drags the runner runs another way.
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& entry : replay["input"])
        if (entry[1] != "move") kept.push_back(entry);
    replay["input"] = kept;
    const fs::path edited = recorded.file.parent_path() / "edited-inputs.replay.json";
    std::ofstream(edited, std::ios::trunc) << replay.dump();

    const fs::path data = replayData("edited");
    const SimRun replayed = wendmoor::test::runSim(data, "--replay '" + edited.string() + "'");
    EXPECT_NE(replayed.exitCode, 0);
    const std::string log = logOf(data);
    EXPECT_NE(log.find("did not end as recorded: at frame"), std::string::npos) << log;
}

TEST(RecordLosses, EveryLostAttemptGetsAReplayThatPlaysBack) {
    const fs::path data = wendmoor::test::freshDataDir("e2e-replay", "losses");
    const fs::path folder = data.parent_path() / "losses-recorded";
    fs::remove_all(folder);
    // The idle bot never starts the run and loses every attempt.
    const SimRun run = wendmoor::test::runSim(data, "--levels 2 --seed 8 --bot idle --record-losses '" +
                                                        folder.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.attempts.size(), 2u);
    for (int k = 1; k <= 2; ++k) {
        const fs::path loss = folder / ("lost-level1-seed8-attempt" + std::to_string(k) + ".json");
        ASSERT_TRUE(fs::exists(loss)) << loss;
        const fs::path again = replayData("losses-" + std::to_string(k));
        const SimRun replayed = wendmoor::test::runSim(again, "--replay '" + loss.string() + "'");
        EXPECT_EQ(replayed.exitCode, 0) << logOf(again);
        ASSERT_EQ(replayed.attempts.size(), std::size_t(k));
        EXPECT_EQ(replayed.attempts.back().dump(), run.attempts[std::size_t(k) - 1].dump());
    }
}

} // namespace

namespace {

TEST(ReplayHost, AReplayKeepsTheHostAppsAnswers) {
    const fs::path data = wendmoor::test::freshDataDir("e2e-replay", "host");
    // Loop adverts every 15 s that fail to show (the small one during the run: the home view
    // freezes the large one until the victory), and a message sent after boot.
    const fs::path params = data.parent_path() / "host-params.json";
    std::ofstream(params)
        << R"({"ydk": "99", "vivo": {"loop_S": "1,15", "loop_L": "1,15", "largeAd_loop": "L,y"}})";
    const fs::path file = data.parent_path() / "host.replay.json";
    const SimRun run = wendmoor::test::runSim(
        data, "--levels 1 --seed 3 --bot good --ads fail --ad-params '" + params.string() +
                  "' --host-message Nobody.Listen=1 --record '" + file.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.attempts.size(), 1u);
    ASSERT_FALSE(run.attempts[0].value("ads", nlohmann::json::array()).empty()) << run.output;
    // The replay carries them itself: no parameters file, and no answer given again.
    fs::remove(params);
    const fs::path again = replayData("host");
    const SimRun replayed = wendmoor::test::runSim(again, "--replay '" + file.string() + "'");
    EXPECT_EQ(replayed.exitCode, 0) << logOf(again);
    ASSERT_EQ(replayed.attempts.size(), 1u);
    EXPECT_EQ(replayed.attempts[0].dump(), run.attempts[0].dump());
}

} // namespace

#include "Replay.h"

namespace {

TEST(ReplayFormat, TheScreenTravelsWithTheReplayAndOlderReplaysPlayOnTheSimulatorsOwn) {
    wendmoor::sim::ReplayFile file;
    file.content = "c";
    file.screenWidth = 216;
    file.screenHeight = 384;
    file.input.push_back({3, wm::InputEvent{}});
    std::string error;
    const auto back = wendmoor::sim::ReplayFile::fromJson(file.toJson(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->screenWidth, 216);
    EXPECT_EQ(back->screenHeight, 384);

    nlohmann::json doc = nlohmann::json::parse(file.toJson());
    doc.erase("screen");
    const auto older = wendmoor::sim::ReplayFile::fromJson(doc.dump(), error);
    ASSERT_TRUE(older) << error;
    EXPECT_EQ(older->screenWidth, 1080);
    EXPECT_EQ(older->screenHeight, 1920);

    for (const nlohmann::json& screen : {nlohmann::json{0, 1920}, nlohmann::json{1080, 100000}}) {
        doc["screen"] = screen;
        EXPECT_FALSE(wendmoor::sim::ReplayFile::fromJson(doc.dump(), error)) << screen.dump();
        EXPECT_NE(error.find("screen"), std::string::npos) << error;
    }
}

} // namespace
