// Frame overhead of the runtime core: objects with a component each, timers running.

#include "platform/scene/Engine.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

class Spinner : public wm::Component {
public:
    void update() override { transform().setLocalEulerAngles({0, angle_ += 1.0f, 0}); }
    void fixedUpdate() override { ++steps_; }

private:
    float angle_ = 0;
    int steps_ = 0;
};

class Waiter : public wm::Component {
public:
    void start() override { startRoutine(loop()); }

private:
    wm::Routine loop() {
        for (;;)
            co_await wm::waitSeconds(0.25);
    }
};

void BM_FrameWithObjects(benchmark::State& state) {
    wm::Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        wm::SceneObject& o = engine.createObject(fmt::format("o{}", i));
        o.addComponent<Spinner>();
        if (i % 10 == 0) o.addComponent<Waiter>();
        if (i % 10 == 5) engine.intervals().every(0.03, o, [] {});
    }
    engine.run(60); // warm up: starts, routine waits, every buffer at its working size
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const wm::bench::AllocationScope scope; // around the frame only, not the harness
        engine.frame(1.0f / 30.0f);
        allocations += scope.count();
        ++frames;
    }
    state.counters["objects"] = static_cast<double>(count);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
