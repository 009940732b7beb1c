// End-to-end: real levels played by the simulator with a fixed seed hash to the values stored
// in tests/e2e/determinism.txt: the attempt's JSON line and the saved record, byte for byte.
// A change that moves the simulation (a step, a draw of the random service, a rule) fails here
// even when every other test still passes.
//
// When the move is meant, store the new values and commit the file with the change:
//     WM_UPDATE_DETERMINISM=1 ctest --preset dev -R Determinism

#include "e2e/SimRun.h"
#include "platform/storage/Files.h"

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Play {
    const char* name;
    const char* arguments;
};

// A won first level, a level with two picks and barrels, and the obstacle template.
const Play kPlays[] = {
    {"level1_good_seed1", "--bot good --seed 1 --levels 1"},
    {"level5_good_seed7", "--bot good --seed 7 --start-level 5 --levels 1"},
    {"obstacles_good_seed3", "--bot good --seed 3 --template Test_Obstacles --levels 1"},
};

void PrintTo(const Play& play, std::ostream* out) {
    *out << play.name;
}

const fs::path kStored = fs::path(WM_SOURCE_DIR) / "tests" / "e2e" / "determinism.txt";

/// 64-bit FNV-1a: small, stable across compilers and machines.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The attempt's line as the simulator wrote it.
std::string firstJsonLine(const std::string& output) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line.front() == '{') return line;
    return {};
}

/// The stored file: one "name hash" line a play; lines starting with '#' are notes.
std::map<std::string, std::string> readStored() {
    std::map<std::string, std::string> stored;
    std::istringstream lines(readFile(kStored));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream fields(line);
        std::string name, hash;
        if (fields >> name >> hash) stored[name] = hash;
    }
    return stored;
}

bool updating() {
    const char* update = std::getenv("WM_UPDATE_DETERMINISM");
    return update && std::string(update) == "1";
}

/// Rewrites the stored file with `name`'s new hash, keeping the notes and the other plays. The plays
/// run as processes of their own, side by side: a lock beside the build keeps their rewrites apart.
void store(const std::string& name, const std::string& hash) {
    const std::string lockPath = std::string(WM_BINARY_DIR) + "/determinism.lock";
    const int lock = ::open(lockPath.c_str(), O_CREAT | O_RDWR, 0644);
    ASSERT_GE(lock, 0) << lockPath;
    ::flock(lock, LOCK_EX);
    std::string out;
    std::istringstream lines(readFile(kStored));
    for (std::string line; std::getline(lines, line);)
        if (line.empty() || line.front() == '#') out += line + "\n";
    std::map<std::string, std::string> hashes = readStored();
    hashes[name] = hash;
    for (const auto& [play, value] : hashes)
        out += play + " " + value + "\n";
    std::string error;
    const bool written = wm::writeFileAtomic(kStored, out, {}, &error);
    ::close(lock);
    ASSERT_TRUE(written) << error;
}

class Determinism : public ::testing::TestWithParam<Play> {};

TEST_P(Determinism, ThePlayHashesToItsStoredValue) {
    const Play& play = GetParam();
    const fs::path data = wendmoor::test::freshDataDir("e2e-determinism", play.name);
    const wendmoor::test::SimRun run = wendmoor::test::runSim(data, play.arguments);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.attempts.size(), 1u) << run.output;
    const std::string line = firstJsonLine(run.output);
    const std::string record = readFile(data / "PlayerData");
    ASSERT_FALSE(record.empty()) << "no saved record in " << data;
    const std::string hash = fmt::format("{:016x}", fnv1a(record, fnv1a(line + "\n")));

    if (updating()) {
        store(play.name, hash);
        return;
    }
    const std::map<std::string, std::string> stored = readStored();
    const auto it = stored.find(play.name);
    ASSERT_NE(it, stored.end()) << "no stored hash for " << play.name << " in " << kStored
                                << "; run with WM_UPDATE_DETERMINISM=1 to store " << hash;
    EXPECT_EQ(hash, it->second)
        << play.name << " (wendmoor-sim " << play.arguments << ") no longer plays as stored.\n"
        << "Its line now: " << line << "\nIts record: " << data / "PlayerData"
        << "\n"
        << "If the change is meant, run WM_UPDATE_DETERMINISM=1 ctest --preset dev -R Determinism "
        << "and commit " << kStored.filename();
}

INSTANTIATE_TEST_SUITE_P(Levels, Determinism, ::testing::ValuesIn(kPlays),
                         [](const ::testing::TestParamInfo<Play>& param) {
                             return std::string(param.param.name);
                         });

} // namespace
