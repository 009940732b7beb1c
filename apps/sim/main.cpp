// wendmoor-sim: the game without a window, for tests, CI and balance runs.

#include "Demo.h"
#include "SimOptions.h"
#include "SimSession.h"
#include "core/GameVersion.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentReport.h"
#include "platform/audio/AudioOutput.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/storage/DataFolder.h"
#include "stage/ContentChecks.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

namespace {

std::filesystem::path executableDir(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::absolute(argv0).parent_path() : self.parent_path();
}

/// Prints every problem; 0 when there are none.
int validateContent() {
    wm::ContentReport report;
    wendmoor::runContentChecks(report);
    for (const std::string& problem : report.problems())
        std::printf("%s\n", problem.c_str());
    if (report.ok()) {
        std::printf("content: no problems\n");
        return 0;
    }
    std::printf("content: %zu problem(s)\n", report.problems().size());
    return 1;
}

/// Plays the attempts and prints one JSON line for each; 0 when every attempt could be played.
int playLevels(const wendmoor::sim::SimOptions& options) {
    wendmoor::sim::PlayConfig config;
    config.attempts = options.levels;
    wendmoor::sim::parseBotKind(options.bot, config.bot);
    config.startLevel = options.startLevel;
    config.templateKey = options.templateKey;
    config.host = options.host;
    wendmoor::sim::SimSession session(config);
    if (!session.boot()) return 1;
    const auto reports = session.play([](const wendmoor::sim::AttemptReport& report) {
        std::printf("%s\n", report.jsonLine().c_str());
        std::fflush(stdout);
    });
    return static_cast<int>(reports.size()) == config.attempts ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Wendmoor simulator"};
    wendmoor::sim::SimOptions options;
    wendmoor::sim::addSimOptions(app, options);
    CLI11_PARSE(app, argc, argv);
    (void)wendmoor::gameVersion();

    if (options.verbose) wm::log::setEchoLevel(wm::LogLevel::Debug);
    if (options.seed) wm::random::seed(*options.seed);
    if (!options.dataDir.empty()) wm::setDataDir(options.dataDir);
    // The synthesised sounds are built beside the binaries; the silent backend still times them.
    wm::audio_output::setClipFolders({executableDir(argv[0]) / ".." / "content-gen"});
    if (!wm::AssetDatabase::instance().setContentRoot(options.contentDir)) {
        if (options.validateContent) {
            std::printf("%s/catalog.json: cannot read the asset catalog\n", options.contentDir.c_str());
            return 1;
        }
    }
    if (options.validateContent) return validateContent();
    if (options.levels > 0) return playLevels(options);
    return wendmoor::sim::runDemo(options.frames);
}
