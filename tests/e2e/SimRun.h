#pragma once
/// Runs the simulator binary as a player's run would: its own data folder, the JSON lines of its
/// attempts parsed, the error lines of its log collected.

#include "ui/panels/HomeRules.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace wendmoor::test {

struct SimRun {
    int exitCode = -1;
    std::vector<nlohmann::json> attempts;
    std::string output;
    std::vector<std::string> errorLines;
};

/// Jewels a player has paid for one upgrade bought up to `grade`, each step at its price then.
inline int spentOnUpgrades(int grade) {
    int total = 0;
    for (int g = 0; g < grade; ++g)
        total += wendmoor::home_rules::upgradeCost(g);
    return total;
}

/// An empty data folder for one run, under the build folder.
inline std::filesystem::path freshDataDir(const std::string& group, const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(WM_BINARY_DIR) / "test-data" / group / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

/// Runs `wendmoor-sim --data-dir <dataDir> <arguments>`; its log goes to a file beside the data
/// folder and is searched for lines beginning with "error".
inline SimRun runSim(const std::filesystem::path& dataDir, const std::string& arguments) {
    const std::filesystem::path log = dataDir.parent_path() / (dataDir.filename().string() + ".stderr");
    const std::string command = (std::filesystem::path(WM_BINARY_DIR) / "bin" / "wendmoor-sim").string() +
                                " --data-dir '" + dataDir.string() + "' " + arguments + " 2>'" +
                                log.string() + "'";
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

} // namespace wendmoor::test
