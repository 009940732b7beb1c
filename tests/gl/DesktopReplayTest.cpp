// The desktop game's --record and --replay against the simulator's: an attempt recorded in one
// app plays back in the other to the same end, and a replay that cannot be played as recorded
// (other content, other inputs) says so instead of playing on.

#include "desktop/ReplayControl.h"
#include "e2e/SimRun.h"
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

namespace fs = std::filesystem;

constexpr int kNoContext = 77;

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct DesktopRun {
    int exitCode = -1;
    std::string log;
};

/// Runs the desktop game offscreen with `arguments`; its output goes to `<name>.log`.
DesktopRun runDesktop(const fs::path& folder, const std::string& name, const std::string& arguments) {
    const fs::path log = folder / (name + ".log");
    const std::string command = fmt::format("'{}' {} --screenshot '{}' > '{}' 2>&1", WM_DESKTOP_BIN,
                                            arguments, (folder / (name + ".png")).string(), log.string());
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(log)};
}

class DesktopReplay : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::path(WM_BINARY_DIR) / "test-data" / "desktop-replay";
        fs::create_directories(folder);
    }
    fs::path folder;
};

// Level 1 with the good bot and a large advert over the ending panel that the player closes
// early: the host's answer is part of the attempt.
const std::string kPlay =
    "--seed 1 --bot good --ads decline --ad-params '" WM_SOURCE_DIR "/tests/gl/advert-loop.json'";

TEST_F(DesktopReplay, AnAttemptRecordedOnTheDesktopReplaysInTheSimulatorToTheSameJsonLine) {
    const fs::path file = folder / "desktop.replay.json";
    fs::remove(file);
    fs::remove_all(folder / "desktop-data");
    const DesktopRun recorded =
        runDesktop(folder, "desktop-record",
                   fmt::format("--width 216 --height 384 --frames 1500 {} --data-dir '{}' --record '{}'",
                               kPlay, (folder / "desktop-data").string(), file.string()));
    if (recorded.exitCode == kNoContext) GTEST_SKIP() << "no offscreen OpenGL ES 3 context";
    ASSERT_EQ(recorded.exitCode, 0) << recorded.log;

    const fs::path replayData = wendmoor::test::freshDataDir("desktop-replay", "in-sim");
    const wendmoor::test::SimRun replayed =
        wendmoor::test::runSim(replayData, "--replay '" + file.string() + "'");
    const std::string replayLog = readText(replayData.parent_path() / "in-sim.stderr");
    ASSERT_EQ(replayed.exitCode, 0) << replayLog;
    EXPECT_NE(replayLog.find("ended as recorded"), std::string::npos) << replayLog;

    // The simulator playing the same level itself, on its own screen, ends the same way.
    const wendmoor::test::SimRun own = wendmoor::test::runSim(
        wendmoor::test::freshDataDir("desktop-replay", "sim-own"), "--levels 1 " + kPlay);
    ASSERT_EQ(own.attempts.size(), 1u) << own.output;
    ASSERT_EQ(replayed.attempts.size(), 1u) << replayed.output;
    EXPECT_EQ(replayed.attempts[0].dump(), own.attempts[0].dump());
    EXPECT_EQ(replayed.attempts[0].value("result", ""), "win");
}

TEST_F(DesktopReplay, ARecordingStoppedBeforeTheAttemptEndedReplaysJustItsFrames) {
    const fs::path file = folder / "unfinished.replay.json";
    fs::remove(file);
    fs::remove_all(folder / "unfinished-data");
    // Nobody at the mouse, and the window closed at the home panel.
    const DesktopRun recorded =
        runDesktop(folder, "unfinished-record",
                   fmt::format("--width 216 --height 384 --seed 3 --frames 200 --data-dir '{}' "
                               "--record '{}'",
                               (folder / "unfinished-data").string(), file.string()));
    if (recorded.exitCode == kNoContext) GTEST_SKIP() << "no offscreen OpenGL ES 3 context";
    ASSERT_EQ(recorded.exitCode, 0) << recorded.log;

    const fs::path data = wendmoor::test::freshDataDir("desktop-replay", "unfinished");
    const wendmoor::test::SimRun replayed = wendmoor::test::runSim(data, "--replay '" + file.string() + "'");
    const std::string log = readText(data.parent_path() / "unfinished.stderr");
    EXPECT_EQ(replayed.exitCode, 0) << log;
    EXPECT_TRUE(replayed.attempts.empty()) << "no attempt is made up past the recording: " << replayed.output;
    EXPECT_NE(log.find("ended as recorded (0 attempt(s), 200 frames)"), std::string::npos) << log;
}

/// A simulator recording, changed by `edit` before the desktop plays it.
struct Playback {
    const char* name;
    void (*edit)(nlohmann::json& replay);
    int exitCode;
    const char* says;
};

const Playback kPlaybacks[] = {
    {"as-recorded", [](nlohmann::json&) {}, 0, "ended as recorded"},
    // Without its drags the runner runs another way: the playback stops where it first differs.
    {"without-drags",
     [](nlohmann::json& replay) {
         nlohmann::json kept = nlohmann::json::array();
         for (const nlohmann::json& entry : replay["input"])
             if (entry[1] != "move") kept.push_back(entry);
         replay["input"] = kept;
     },
     1, "did not play as recorded: at frame"},
    // Made with other content: refused before anything is played.
    {"other-content", [](nlohmann::json& replay) { replay["content"] = "0123456789abcdef0123456789abcdef"; },
     1, "recorded with other content"},
};

class DesktopPlayback : public DesktopReplay, public ::testing::WithParamInterface<Playback> {};

TEST_P(DesktopPlayback, ASimulatorRecordingPlaysOnTheDesktopOrSaysWhyNot) {
    const Playback& p = GetParam();
    // Each case records its own (the cases may run side by side).
    const fs::path recorded = folder / fmt::format("{}-sim.replay.json", p.name);
    fs::remove(recorded);
    const wendmoor::test::SimRun run =
        wendmoor::test::runSim(wendmoor::test::freshDataDir("desktop-replay", fmt::format("{}-sim", p.name)),
                               "--levels 1 --seed 6 --bot good --record '" + recorded.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json replay = nlohmann::json::parse(readText(recorded));
    p.edit(replay);
    const fs::path file = folder / fmt::format("{}.replay.json", p.name);
    std::ofstream(file, std::ios::trunc) << replay.dump();

    const DesktopRun played = runDesktop(folder, p.name, "--replay '" + file.string() + "'");
    if (played.exitCode == kNoContext) GTEST_SKIP() << "no offscreen OpenGL ES 3 context";
    EXPECT_EQ(played.exitCode, p.exitCode) << played.log;
    EXPECT_NE(played.log.find(p.says), std::string::npos) << played.log;
    if (p.exitCode != 0) {
        EXPECT_EQ(played.log.find("ended as recorded"), std::string::npos) << played.log;
    }
}

INSTANTIATE_TEST_SUITE_P(Replays, DesktopPlayback, ::testing::ValuesIn(kPlaybacks),
                         [](const ::testing::TestParamInfo<Playback>& param) {
                             std::string name = param.param.name;
                             std::erase(name, '-');
                             return name;
                         });

TEST(ReplayKeys, PauseStepAndFastDecideTheFramesAPlaybackSteps) {
    using Key = wendmoor::desktop::ReplayControl::Key;
    const fs::path data = fs::path(WM_BINARY_DIR) / "test-data" / "desktop-replay" / "keys";
    fs::create_directories(data);
    wm::setDataDir(data.string());
    wendmoor::desktop::GamePlayer game;
    wendmoor::sim::ReplayFile file;
    file.frames = 1000;
    const auto control = wendmoor::desktop::ReplayControl::playing(game, file, "keys");
    const struct {
        const char* what;
        std::optional<Key> key;
        int due;
        int steps;
    } moments[] = {
        {"plays the frames the clock owes", std::nullopt, 2, 2},
        {"a step key while playing adds nothing", Key::Step, 1, 1},
        {"paused, nothing is stepped", Key::Pause, 3, 0},
        {"a step key steps one frame", Key::Step, 0, 1},
        {"and only one", std::nullopt, 2, 0},
        {"fast while paused stays paused", Key::Fast, 2, 0},
        {"resumed at four times the speed", Key::Pause, 2, 2 * wendmoor::desktop::kReplayFastFactor},
        {"back to normal speed", Key::Fast, 1, 1},
    };
    for (const auto& m : moments) {
        if (m.key) control->press(*m.key);
        EXPECT_EQ(control->framesToStep(m.due), m.steps) << m.what;
    }
}

} // namespace
