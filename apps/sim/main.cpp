// wendmoor-sim: the game without a window, for tests, CI and balance runs.

#include "Demo.h"
#include "SimOptions.h"
#include "core/ContentChecks.h"
#include "core/GameVersion.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentReport.h"
#include "platform/random/Random.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace {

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

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Wendmoor simulator"};
    wendmoor::sim::SimOptions options;
    wendmoor::sim::addSimOptions(app, options);
    CLI11_PARSE(app, argc, argv);
    (void)wendmoor::gameVersion();

    if (options.seed) wm::random::seed(*options.seed);
    if (!wm::AssetDatabase::instance().setContentRoot(options.contentDir)) {
        if (options.validateContent) {
            std::printf("%s/catalog.json: cannot read the asset catalog\n", options.contentDir.c_str());
            return 1;
        }
    }
    if (options.validateContent) return validateContent();
    return wendmoor::sim::runDemo(options.frames);
}
