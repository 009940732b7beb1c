/*
 * Binds each command line option to a field of SimOptions, so that parsing the app fills the
 * structure directly. The parser keeps references to those fields, so the options object must stay
 * alive and in place until parsing is over. Values are checked here only for form, such as a
 * number's range or membership in a list.
 */
#include "SimOptions.h"

#include <CLI/CLI.hpp>
#include <filesystem>

namespace wendmoor::sim {

// WM_SOURCE_DIR is set when the program is built, not looked up when it runs.
std::string defaultContentDir() {
    return std::string(WM_SOURCE_DIR) + "/content";
}

void addSimOptions(CLI::App& app, SimOptions& options) {
    // Must come before --content is declared: capture_default_str() copies the field's value at
    // that moment into the help text.
    options.contentDir = defaultContentDir();
    app.add_flag("--demo", options.demo, "Run the small runtime demo scene");
    app.add_option("--frames", options.frames, "Frames to run")->check(CLI::PositiveNumber);
    app.add_option("--content", options.contentDir, "Content folder (catalog.json, resources/, assets/)")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    app.add_option("--data-dir", options.dataDir, "App data folder for saved records");
    app.add_option("--seed", options.seed, "Random seed; every draw of the run is reproducible");
    // Zero is allowed here, unlike for --frames, because it means that no attempt is played.
    app.add_option("--levels", options.levels,
                   "Level attempts to play from the saved progress (a lost level is tried again)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--bot", options.bot, "Who plays: good, idle, random or tapper")
        ->check(CLI::IsMember({"good", "idle", "random", "tapper"}))
        ->capture_default_str();
    // The parser keeps the reference to the option's own field, not to anything local to this
    // lambda, so it stays valid after the function returns.
    const auto choice = [&](const char* name, std::string& into, const char* what) {
        app.add_option(name, into, what)
            ->check(CLI::IsMember({"yes", "no", "random"}))
            ->capture_default_str();
    };
    choice("--triple", options.triple, "The bot watches the advert that triples a reward: yes, no or random");
    choice("--revive", options.revive,
           "The bot watches the advert that revives after a lost duel: yes, no or random");
    choice("--chest", options.chest, "The bot opens a chest met on the road: yes, no or random");
    choice("--unlock", options.unlock,
           "The bot watches the advert that unlocks the character a won level offers: yes, no or random");
    // No default is shown, since leaving the option out means no visit and that is not one of the
    // accepted words.
    app.add_option(
           "--visit", options.visit,
           "At the first home panel the bot opens this screen from the HUD, pages through it, taps its "
           "cells and closes it: shop or elements")
        ->check(CLI::IsMember({"shop", "elements"}));
    app.add_option("--settings", options.settings,
                   "Before the first run the bot opens the settings from the home panel and sets one switch: "
                   "none, sound-off, sound-on, vibration-off or vibration-on")
        ->check(CLI::IsMember({"none", "sound-off", "sound-on", "vibration-off", "vibration-on"}))
        ->capture_default_str();
    // The optional stays unset unless the option is given, and SimSession then leaves the saved
    // level as it is.
    app.add_option("--start-level", options.startLevel, "Set the saved level to K before playing")
        ->check(CLI::PositiveNumber);
    app.add_option("--template", options.templateKey, "Play this level template in place of the level's own");
    addHostOptions(app, options.host, true);
    app.add_option("--record", options.record, "Record the run's inputs to a replay file");
    // Only the file's existence is checked at this point; its format and content fingerprint are
    // checked by loadReplay.
    app.add_option(
           "--replay", options.replay,
           "Play a replay file back (its own seed, records and settings) and check it ends as recorded")
        ->check(CLI::ExistingFile);
    app.add_option("--record-losses", options.recordLosses,
                   "Write a replay of every lost attempt into this folder");
    app.add_flag("--verbose", options.verbose, "Also show the log's debug lines on standard error");
    app.add_flag(
        "--validate-content", options.validateContent,
        "Check every asset, prefab and reference of the content, list each problem, exit non-zero on any");
}

} // namespace wendmoor::sim
