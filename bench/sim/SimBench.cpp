// The game headless: how much faster than real time a whole level plays, and what one frame of
// the run costs once the level is under way.

#include "SimSession.h"
#include "core/GameDataMgr.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioOutput.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/storage/DataFolder.h"
#include "support/AllocCounter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iterator>

namespace {

using namespace wendmoor;

void prepare() {
    const std::filesystem::path data = std::filesystem::path(WM_BINARY_DIR) / "bench-data" / "sim";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    wm::setDataDir(data);
    wm::AssetDatabase::instance().setContentRoot(std::filesystem::path(WM_SOURCE_DIR) / "content");
    wm::audio_output::setClipFolders({std::filesystem::path(WM_BINARY_DIR) / "content-gen"});
    wm::log::setEcho(false);
    wm::random::seed(1);
}

sim::PlayConfig levelOne() {
    sim::PlayConfig config;
    config.attempts = 1;
    config.bot = sim::BotKind::Good;
    config.startLevel = 1;
    return config;
}

/// The levels measured whole, each played once by the good bot from boot to its end: first an
/// early, a middle and the last level and the obstacle test level (rockets, barrels and a burst
/// wall), then the other levels, so that every level's steady frames are counted.
struct LevelCase {
    const char* name;
    int level;
    const char* templateKey;
};
constexpr LevelCase kLevels[] = {
    {"level_1", 1, ""}, {"level_5", 5, ""}, {"level_10", 10, ""}, {"obstacles", 1, "Test_Obstacles"},
    {"level_2", 2, ""}, {"level_3", 3, ""}, {"level_4", 4, ""},   {"level_6", 6, ""},
    {"level_7", 7, ""}, {"level_8", 8, ""}, {"level_9", 9, ""}};
constexpr int kLevelCount = static_cast<int>(std::size(kLevels));

/// Seconds of processor time this thread has used: on a shared machine a figure of wall time
/// says more about the neighbours than about the game.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// A run frame is steady once the run has gone this long: the start's one-time work is behind it.
constexpr long kSteadyAfter = 30;

/// One whole level: simulated frames per second of processor time, the mean cost of a frame, and the
/// heap allocations of the steady run frames (every frame of the run after its first second).
void BM_Level(benchmark::State& state) {
    const LevelCase& level = kLevels[state.range(0)];
    state.SetLabel(level.name);
    prepare();
    long frames = 0;
    double seconds = 0;
    // WM_ALLOC_TRACE=1: where the steady frames allocate, printed after the level.
    const bool tracing = std::getenv("WM_ALLOC_TRACE") != nullptr;
    std::uint64_t steadyAllocations = 0;
    long steadyFrames = 0;
    long allocatingFrames = 0;
    std::uint64_t maxInFrame = 0;
    for (auto _ : state) {
        wm::random::seed(1);
        sim::PlayConfig config = levelOne();
        config.startLevel = level.level;
        config.templateKey = level.templateKey;
        sim::SimSession session(config);
        long runFrames = 0;
        std::uint64_t before = 0;
        bool wasRunning = false;
        sim::SimSession::FrameHooks hooks;
        hooks.running = [&](long) {
            wasRunning = GameDataMgr::Instance().gameStage == GameStage::Running;
            if (tracing && wasRunning && runFrames >= kSteadyAfter) wm::bench::traceAllocations(true);
            before = wm::bench::allocationCount();
        };
        hooks.ran = [&](long) {
            const std::uint64_t made = wm::bench::allocationCount() - before;
            wm::bench::traceAllocations(false);
            const bool running = GameDataMgr::Instance().gameStage == GameStage::Running;
            if (!wasRunning || !running) {
                runFrames = 0;
                return;
            }
            if (++runFrames <= kSteadyAfter) return;
            steadyAllocations += made;
            ++steadyFrames;
            allocatingFrames += made > 0 ? 1 : 0;
            maxInFrame = std::max(maxInFrame, made);
        };
        session.setHooks(std::move(hooks));
        const double start = threadSeconds();
        session.boot();
        const auto reports = session.play();
        seconds += threadSeconds() - start;
        frames += session.framesRun();
        benchmark::DoNotOptimize(reports);
    }
    if (tracing) {
        std::fprintf(stderr, "=== %s: call stacks of the steady frames' allocations\n", level.name);
        wm::bench::printAllocationSites(400);
    }
    // Processor time of one core, per simulated second and per frame.
    state.counters["times_real_time"] = frames / seconds / 30.0;
    state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(frames);
    state.counters["steady_allocs_per_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
    state.counters["allocating_frames_share"] =
        steadyFrames ? static_cast<double>(allocatingFrames) / static_cast<double>(steadyFrames) : 0;
    state.counters["max_allocs_in_a_frame"] = static_cast<double>(maxInFrame);
}
BENCHMARK(BM_Level)->DenseRange(0, kLevelCount - 1)->Unit(benchmark::kMillisecond)->Iterations(3);

/// One frame of the run (steering, ramp, gravity, pickups, camera), and its heap allocations:
/// on average, and how many frames allocate at all (a pickup's sound and effect do, the first
/// time; a frame where nothing happens should not).
void BM_RunFrame(benchmark::State& state) {
    prepare();
    sim::SimSession session(levelOne());
    session.boot();
    // Into the run, past the start and its one-time work.
    for (int i = 0; i < 3000 && GameDataMgr::Instance().gameStage != GameStage::Running; ++i)
        session.step();
    for (int i = 0; i < 90; ++i)
        session.step();
    std::uint64_t allocations = 0;
    long frames = 0;
    long allocatingFrames = 0;
    for (auto _ : state) {
        if (GameDataMgr::Instance().gameStage != GameStage::Running) {
            state.SkipWithError("the run ended before the measurement did");
            break;
        }
        wm::bench::AllocationScope scope;
        session.step();
        allocations += scope.count();
        allocatingFrames += scope.count() > 0 ? 1 : 0;
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

} // namespace
