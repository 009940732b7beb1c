// A frame of the game as the desktop app plays it: level 8 (two-pick gates) mid-run with the
// good bot, seed 1, drawn at 1080 × 1920 with the interface overlay and its text. Only the
// drawing is timed: the scene draw list fill, the overlay and the render; and the memory the
// process holds after it.
// - playedFrame/Low, /High: as the app draws on that device class (multisampling, render
//   scale, edge smoothing);
// - playedLever/samples:S/scale:P/smooth:E/detail:D/sharp:H: one setting at a time (P in per
//   cent; D draws small spheres and capsules coarser; H stretches the smaller scene sharp).
// Run it with LP_NUM_THREADS=2 as well as without, for the software rasteriser on two threads.

#include "desktop/GamePlayer.h"
#include "desktop/Multisampling.h"
#include "desktop/RenderQuality.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioOutput.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/Renderer.h"
#include "platform/random/Random.h"
#include "platform/storage/DataFolder.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace wendmoor::desktop;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

/// The process's resident memory now and at its peak, in MB, as the kernel counts it.
void readResident(double& now, double& peak) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // "VmRSS:    123456 kB"
        const double kb = line.size() > 6 ? std::atof(line.c_str() + 6) : 0;
        if (line.starts_with("VmRSS:")) now = kb / 1024;
        if (line.starts_with("VmHWM:")) peak = kb / 1024;
    }
}

/// `detail`: the small round meshes drawn coarser, as on a Low or Middle device.
void playFrames(benchmark::State& state, int samples, const wm::gl::SceneQuality& quality, bool detail) {
    std::string error;
    auto context = wm::gl::OffscreenContext::create(kWidth, kHeight, samples, error);
    if (!context) {
        state.SkipWithError(("no offscreen OpenGL ES 3 context: " + error).c_str());
        return;
    }
    wm::gl::Renderer renderer;
    if (!renderer.initialize()) {
        state.SkipWithError("renderer setup failed");
        return;
    }
    renderer.setSceneQuality(quality);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "wendmoor-bench-played";
    std::filesystem::remove_all(data);
    wm::setDataDir(data.string());
    wm::random::seed(1);
    wm::AssetDatabase::instance().setContentRoot(WM_SOURCE_DIR "/content");
    // The synthesised sounds are built beside the binaries.
    wm::audio_output::setClipFolders(
        {std::filesystem::read_symlink("/proc/self/exe").parent_path() / ".." / "content-gen"});
    PlayOptions options;
    options.bot = wendmoor::sim::BotKind::Good;
    options.startLevel = 8;
    GamePlayer game(options);
    if (!game.boot()) {
        state.SkipWithError("the game did not boot");
        return;
    }
    game.scene().detailPixelHeight = detail ? float(kHeight) * quality.renderScale : 0.0f;
    wm::gl::DrawList list;
    // Into the run: gates, crystals and a barrel ahead (see the level8_two_picks screenshot).
    for (int i = 0; i < 370; ++i) {
        game.step(game.frameSeconds());
        game.draw(list, kWidth, kHeight);
        context->bind();
        for (std::uint64_t id : game.scene().takeRetiredMeshIds())
            renderer.releaseMesh(id);
        renderer.render(list, kWidth, kHeight);
        // As the app does: without a wait the driver queues every frame and memory grows.
        context->finish();
    }
    for (auto _ : state) {
        game.draw(list, kWidth, kHeight);
        renderer.render(list, kWidth, kHeight);
        context->finish();
    }
    state.counters["drawCalls"] = renderer.lastFrame().drawCalls;
    state.counters["meshConversions"] = game.scene().lastFill().meshConversions;
    state.counters["meshes"] = double(list.meshes.size());
    state.counters["billboards"] = double(list.billboards.size());
    state.counters["overlayRects"] = double(list.overlay.size());
    state.counters["culled"] = game.scene().lastFill().culledRenderers;
    double residentMb = 0;
    double peakMb = 0;
    readResident(residentMb, peakMb);
    state.counters["rss_mb"] = residentMb;
    state.counters["peak_rss_mb"] = peakMb;
    wm::random::unseed();
}
void playedFrame(benchmark::State& state, wendmoor::DeviceQualityLevel level) {
    playFrames(state, multisampleCount(std::nullopt, level),
               sceneQuality(std::nullopt, std::nullopt, std::nullopt, level), drawsCoarserDetail(level));
}
BENCHMARK_CAPTURE(playedFrame, Low, wendmoor::DeviceQualityLevel::Low)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(playedFrame, High, wendmoor::DeviceQualityLevel::High)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void playedLever(benchmark::State& state) {
    wm::gl::SceneQuality quality;
    quality.renderScale = float(state.range(1)) / 100.0f;
    quality.smoothEdges = state.range(2) != 0;
    quality.sharpStretch = state.range(4) != 0;
    playFrames(state, int(state.range(0)), quality, state.range(3) != 0);
}
BENCHMARK(playedLever)
    ->ArgNames({"samples", "scale", "smooth", "detail", "sharp"})
    ->Args({0, 100, 0, 0, 0})
    ->Args({4, 100, 0, 0, 0})
    ->Args({0, 100, 1, 0, 0})
    ->Args({0, 100, 0, 1, 0})
    ->Args({0, 75, 0, 0, 0})
    ->Args({0, 50, 0, 0, 0})
    ->Args({0, 50, 1, 0, 0})
    ->Args({0, 50, 0, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
