// wendmoor-sim: the game without a window, for tests, CI and balance runs.

#include "Demo.h"
#include "core/GameVersion.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"Wendmoor simulator"};
    bool demo = false;
    int frames = 60;
    app.add_flag("--demo", demo, "Run the small runtime demo scene");
    app.add_option("--frames", frames, "Frames to run")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);
    (void)wendmoor::gameVersion();
    return wendmoor::sim::runDemo(frames);
}
