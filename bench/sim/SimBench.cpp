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

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>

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

/// Boot to the end of level 1 with the good bot: simulated frames per second of wall time.
void BM_WholeLevel(benchmark::State& state) {
    prepare();
    long frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        sim::SimSession session(levelOne());
        const auto start = std::chrono::steady_clock::now();
        session.boot();
        const auto reports = session.play();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += session.framesRun();
        benchmark::DoNotOptimize(reports);
    }
    state.counters["frames_per_second"] = frames / seconds;
    state.counters["times_real_time"] = frames / seconds / 30.0;
}
BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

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
