// Cost of the tween service per frame, and proof that running tweens never touch the heap.

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/tween/ColorTarget.h"
#include "platform/tween/TweenService.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <vector>

namespace {

/// A graphic stand-in: a component with a colour.
class Swatch : public wm::Component, public wm::ColorTarget {
public:
    // The colour lives in this component, so a colour tween reads and writes tint_ through these
    // two overrides with no material or renderer behind them.
    wm::Color color() const override { return tint_; }
    void setColor(const wm::Color& c) override { tint_ = c; }
    wm::Object& colorOwner() override { return *this; }

private:
    wm::Color tint_;
};

/// One endless tween of every kind the game runs, cycling through the kinds per object.
void startTween(wm::TweenService& tweens, wm::SceneObject& o, int i, std::vector<float>& numbers) {
    using wm::Ease;
    using wm::LoopType;
    wm::Transform& t = o.transform();
    // Seven durations from 0.5 to 1.1 s against eight kinds: since 7 and 8 share no factor, a pair
    // of kind and duration repeats after 56 objects. For i = 9 this gives 0.7 s and kind 1.
    const float seconds = 0.5f + static_cast<float>(i % 7) * 0.1f;
    // With the 1000 objects registered below, each kind gets 125 tweens.
    switch (i % 8) {
    case 0:
        tweens.localMoveY(t, 2, seconds).setEase(Ease::OutBack).setLoops(-1, LoopType::Yoyo);
        break;
    case 1:
        tweens.moveTo(t, {1, 2, 3}, seconds).setLoops(-1, LoopType::Restart);
        break;
    case 2:
        tweens.scaleTo(t, 1.2f, seconds).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
        break;
    case 3:
        tweens.localRotateTo(t, {0, 90, 0}, seconds)
            .setEase(Ease::Linear)
            .setLoops(-1, LoopType::Incremental);
        break;
    case 4: {
        // The callbacks keep this raw pointer, so the vector must have its full size before the
        // first tween starts and must not grow while tweens run.
        float* n = &numbers[static_cast<std::size_t>(i)];
        tweens.to([n] { return *n; }, [n](float v) { *n = v; }, 10.0f, seconds)
            .setLoops(-1, LoopType::Yoyo)
            .onUpdate([n] { benchmark::DoNotOptimize(*n); });
        break;
    }
    case 5:
        // This kind alone needs a colour to drive, so the Swatch is added here and not to the
        // other objects.
        tweens.colorTo(o.addComponent<Swatch>(), wm::Color{0.8f, 0.8f, 0.8f, 1}, seconds)
            .setLoops(-1, LoopType::Yoyo);
        break;
    case 6:
        tweens.shakePosition(t, seconds, 0.3f).setLoops(-1);
        break;
    default: {
        // One cycle takes 0.17 + 0.11 + 0.2 = 0.48 s: grow, shrink back, rest. The endless loop is
        // set on the sequence, because a child that looped forever would have no end for the next
        // step to follow.
        wm::SequenceHandle s = tweens.sequence();
        s.append(tweens.scaleTo(t, {1.08f, 1.08f, 1}, 0.17f).setEase(Ease::OutSine))
            .append(tweens.scaleTo(t, {1, 1, 1}, 0.11f).setEase(Ease::InSine))
            .appendInterval(0.2f)
            .setLoops(-1);
        break;
    }
    }
}

void BM_RunningTweens(benchmark::State& state) {
    wm::Engine engine;
    wm::TweenService& tweens = engine.tweens();
    const int count = static_cast<int>(state.range(0));
    std::vector<float> numbers(static_cast<std::size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i)
        startTween(tweens, engine.createObject(fmt::format("t{}", i)), i, numbers);
    engine.run(90); // warm up: every tween started and looped at least once
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // The scope opens inside the loop, so allocations made by the benchmark library between
        // iterations, or by the setup above, stay out of the sum.
        const wm::bench::AllocationScope scope;
        // The step is fixed, so how far the tweens move per iteration does not depend on the speed
        // of the machine.
        engine.frame(1.0f / 30.0f);
        allocations += scope.count();
        ++frames;
    }
    state.counters["tweens"] = static_cast<double>(tweens.count());
    // The division is done in floating point so that rare allocations still show: 5 in 1000 frames
    // reads 0.005, where integers would give 0.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_RunningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// Short tweens made and finished every frame (a camera follow starts one per step): once the
/// pool has grown, recycled records serve every new tween.
void BM_TweenChurn(benchmark::State& state) {
    wm::Engine engine;
    wm::TweenService& tweens = engine.tweens();
    const int perFrame = static_cast<int>(state.range(0));
    std::vector<wm::Transform*> targets;
    for (int i = 0; i < perFrame; ++i)
        targets.push_back(&engine.createObject(fmt::format("c{}", i)).transform());
    float x = 0;
    // Warm-up and measurement share this lambda, so x goes on from one to the other and each round
    // of tweens gets a goal 0.1 further along than the round before.
    auto frame = [&] {
        x += 0.1f;
        // A tween of 0.2 s spans about six frames of 1/30 s, so it outlives the frame that started
        // it, and the service holds tweens from several rounds at once.
        for (wm::Transform* t : targets)
            tweens.moveX(*t, x, 0.2f).setId(1);
        engine.frame(1.0f / 30.0f);
    };
    // Sixty frames are 2 s of engine time, ten tween lengths, so starting and finishing are both
    // well under way before allocations are counted.
    for (int i = 0; i < 60; ++i)
        frame();
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Covers both starting the new tweens and stepping the engine, since frame() does the two
        // together.
        const wm::bench::AllocationScope scope;
        frame();
        allocations += scope.count();
        ++frames;
    }
    state.counters["tweens"] = static_cast<double>(tweens.count());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_TweenChurn)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
