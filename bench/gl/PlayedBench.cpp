// A frame of the game as the desktop app plays it: level 8 (two-pick gates) mid-run with the
// good bot, seed 1, drawn at 1080 × 1920 with the interface overlay and its text. Only the
// drawing is timed: the scene draw list fill, the overlay and the render; and the memory the
// process holds after it.
// - playedFrame/Low, /High: as the app draws on that device class (multisampling, render
//   scale, edge smoothing, no depth buffer on a screen whose scene is drawn apart) and keeps
//   its memory (the allocator tuned, memory handed back once a load has settled);
// - playedLever/samples:S/scale:P/smooth:E/detail:D/sharp:H: one setting at a time (P in per
//   cent; D draws small spheres and capsules coarser; H stretches the smaller scene sharp).
// - playedMemory/Low, /High: the memory probe. Plays 1,500 frames from the start of level 8,
//   each one drawn and waited for as the app's window loop does, and reports what the process
//   holds: resident MB after frame 300 and after the last, the growth between them (flat is
//   0), the peak, the shader programs built, and where the last figure lies (the heap and
//   other private memory, the game's code, the GL driver's code and data, other libraries).
//   Run each on its own for figures that owe nothing to the benchmarks before it:
//   `bench-gl --benchmark_filter=playedMemory/Low`.
// Run it with LP_NUM_THREADS=2 as well as without, for the software rasteriser on two threads.

#include "desktop/GamePlayer.h"
#include "desktop/MemoryReturn.h"
#include "desktop/Multisampling.h"
#include "desktop/RenderQuality.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioOutput.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/random/Random.h"
#include "platform/storage/DataFolder.h"
#include "platform/system/Memory.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace wendmoor::desktop;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

double megabytes(long kb) {
    return double(kb) / 1024;
}

/// The game booted at level 8 with the good bot, drawn offscreen as the app draws it.
struct PlayedGame {
    std::unique_ptr<wm::gl::OffscreenContext> context;
    wm::gl::Renderer renderer;
    std::unique_ptr<GamePlayer> game;
    wm::gl::DrawList list;
    float detailPixelHeight = 0;
    MemoryReturn freed;

    /// False (the benchmark skipped with the reason) when there is no context or no game.
    bool start(benchmark::State& state, int samples, const wm::gl::SceneQuality& quality, bool detail) {
        // As the app's start-up sets it.
        wm::memory::tuneAllocator();
        std::string error;
        // As the app makes its screen: no depth buffer where the scene has a picture of its own.
        context =
            wm::gl::OffscreenContext::create(kWidth, kHeight, samples, error, !quality.drawsSceneApart());
        if (!context) {
            state.SkipWithError(("no offscreen OpenGL ES 3 context: " + error).c_str());
            return false;
        }
        if (!renderer.initialize()) {
            state.SkipWithError("renderer setup failed");
            return false;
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
        game = std::make_unique<GamePlayer>(options);
        if (!game->boot()) {
            state.SkipWithError("the game did not boot");
            return false;
        }
        detailPixelHeight = detail ? float(kHeight) * quality.renderScale : 0.0f;
        return true;
    }
    /// One frame stepped and drawn, waited for as the app does (without a wait the driver
    /// queues every frame and memory grows), memory handed back as the app hands it back.
    void stepAndDraw() {
        game->step(game->frameSeconds());
        draw();
        freed.frameDrawn(game->engine().sceneLoadPending());
    }
    void draw() {
        game->scene().detailPixelHeight = detailPixelHeight;
        game->draw(list, kWidth, kHeight);
        context->bind();
        for (std::uint64_t id : game->scene().takeRetiredMeshIds())
            renderer.releaseMesh(id);
        renderer.render(list, kWidth, kHeight);
        context->finish();
    }
    ~PlayedGame() { wm::random::unseed(); }
};

/// `detail`: the small round meshes drawn coarser, as on a Low or Middle device.
void playFrames(benchmark::State& state, int samples, const wm::gl::SceneQuality& quality, bool detail) {
    PlayedGame played;
    if (!played.start(state, samples, quality, detail)) return;
    // Into the run: gates, crystals and a barrel ahead (see the level8_two_picks screenshot).
    for (int i = 0; i < 370; ++i)
        played.stepAndDraw();
    for (auto _ : state) {
        played.game->draw(played.list, kWidth, kHeight);
        played.renderer.render(played.list, kWidth, kHeight);
        played.context->finish();
    }
    const wm::gl::SceneDrawList& scene = played.game->scene();
    state.counters["drawCalls"] = played.renderer.lastFrame().drawCalls;
    state.counters["meshConversions"] = scene.lastFill().meshConversions;
    state.counters["meshes"] = double(played.list.meshes.size());
    state.counters["billboards"] = double(played.list.billboards.size());
    state.counters["overlayRects"] = double(played.list.overlay.size());
    state.counters["culled"] = scene.lastFill().culledRenderers;
    const wm::memory::Resident resident = wm::memory::resident();
    state.counters["rss_mb"] = megabytes(resident.nowKb);
    state.counters["peak_rss_mb"] = megabytes(resident.peakKb);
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

/// The resident MB of this process by what holds it: private memory that no file backs (the
/// heap, thread stacks, the driver's buffers), this program's code and data, the GL driver's
/// libraries (the software rasteriser and the compiler it generates shaders with), the rest.
void countResidentParts(benchmark::State& state) {
    std::ifstream smaps("/proc/self/smaps");
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    double anonymous = 0, program = 0, driver = 0, libraries = 0;
    for (const auto& [name, kb] : wm::memory::residentByMapping(smaps)) {
        const double mb = megabytes(kb);
        if (name.starts_with("[")) {
            anonymous += mb;
        } else if (name == self) {
            program += mb;
        } else if (name.find("/dri/") != std::string::npos || name.find("libLLVM") != std::string::npos ||
                   name.find("libgallium") != std::string::npos) {
            driver += mb;
        } else {
            libraries += mb;
        }
    }
    state.counters["private_mb"] = anonymous;
    state.counters["program_mb"] = program;
    state.counters["driver_code_mb"] = driver;
    state.counters["other_libraries_mb"] = libraries;
}

constexpr int kProbeFrames = 1500;
constexpr int kSettledFrame = 300;

void playedMemory(benchmark::State& state, wendmoor::DeviceQualityLevel level) {
    PlayedGame played;
    if (!played.start(state, multisampleCount(std::nullopt, level),
                      sceneQuality(std::nullopt, std::nullopt, std::nullopt, level),
                      drawsCoarserDetail(level)))
        return;
    wm::memory::Resident settled;
    for (auto _ : state) {
        for (int i = 1; i <= kProbeFrames; ++i) {
            played.stepAndDraw();
            if (i == kSettledFrame) settled = wm::memory::resident();
        }
    }
    const wm::memory::Resident last = wm::memory::resident();
    state.counters["rss_mb"] = megabytes(last.nowKb);
    state.counters["rss_at_300_mb"] = megabytes(settled.nowKb);
    state.counters["growth_mb"] = megabytes(last.nowKb - settled.nowKb);
    state.counters["peak_rss_mb"] = megabytes(last.peakKb);
    state.counters["attempts"] = played.game->attemptsEnded();
    // Each program built costs the driver memory for as long as it is kept.
    state.counters["programs"] = double(wm::gl::ShaderProgram::compiles());
    countResidentParts(state);
}
BENCHMARK_CAPTURE(playedMemory, Low, wendmoor::DeviceQualityLevel::Low)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(playedMemory, High, wendmoor::DeviceQualityLevel::High)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
