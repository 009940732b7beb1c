#pragma once
/// The simulator's command line.

#include "HostOptions.h"

#include <cstdint>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace wendmoor::sim {

struct SimOptions {
    bool demo = false;
    int frames = 60;
    /// The content folder (catalog.json, resources/, assets/).
    std::string contentDir;
    /// The app data folder for saved records ("" leaves the platform default).
    std::string dataDir;
    /// The run's random seed; unset runs are seeded from the clock.
    std::optional<std::uint64_t> seed;
    bool validateContent = false;
    /// Debug lines of the log reach standard error too.
    bool verbose = false;
    /// Level attempts to play (0: none; the demo or the checks run instead).
    int levels = 0;
    std::string bot = "good";
    /// The bot's answers to the offers: "yes", "no" or "random" (drawn from the run's seed).
    std::string triple = "random";
    std::string revive = "random";
    std::string chest = "random";
    std::string unlock = "yes";
    /// A screen the bot visits at the first home panel: "shop", "elements" or "" (none).
    std::string visit;
    /// A visit to the settings dialog before the first run: "none", "sound-off", "sound-on",
    /// "vibration-off" or "vibration-on".
    std::string settings = "none";
    std::optional<int> startLevel;
    std::string templateKey;
    HostOptions host;
    /// Writes the run's inputs to this replay file.
    std::string record;
    /// Plays this replay file back instead of a bot.
    std::string replay;
    /// Writes a replay of every lost attempt into this folder.
    std::string recordLosses;
};

/// The repository's content folder, the default of --content.
std::string defaultContentDir();

/// Declares every option on `app`, writing into `options`.
void addSimOptions(CLI::App& app, SimOptions& options);

} // namespace wendmoor::sim
