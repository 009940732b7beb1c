// One engine frame of animated characters: each plays a controller whose clips drive a few child
// transforms and fire footstep events; every so often a trigger sends it through a crossfade.

#include "platform/anim/Animator.h"
#include "platform/scene/Engine.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

using wm::AnimatorParameterType;
using wm::CurveInterpolation;
using wm::CurveProperty;

/// Receives the clips' events, as a game component would.
class StepCounter : public wm::Component {
public:
    void awake() override {
        // The clips' events arrive here by the name "Step"; their "left" or "right" argument is
        // ignored, since only the total is reported.
        defineMethod("Step", [this](const std::string&) { ++steps; });
    }
    int steps = 0;
};

std::shared_ptr<wm::AnimationClip> runClip() {
    // Each curve ends on the value it starts with, so the 0.8 s loop closes without a jump. The
    // body peaks at 0.2 and 0.6 s, the same times as the two step events.
    auto clip = std::make_shared<wm::AnimationClip>("Run", 0.8f, true);
    clip->addCurve("Body", CurveProperty::LocalPosition)
        .setInterpolation(CurveInterpolation::Smooth)
        .key(0, {0, 1, 0})
        .key(0.2f, {0, 1.08f, 0})
        .key(0.4f, {0, 1, 0})
        .key(0.6f, {0, 1.08f, 0})
        .key(0.8f, {0, 1, 0});
    clip->addCurve("Body/LeftLeg", CurveProperty::LocalEulerAngles)
        .key(0, {30, 0, 0})
        .key(0.4f, {-30, 0, 0})
        .key(0.8f, {30, 0, 0});
    clip->addCurve("Body/RightLeg", CurveProperty::LocalEulerAngles)
        .key(0, {-30, 0, 0})
        .key(0.4f, {30, 0, 0})
        .key(0.8f, {-30, 0, 0});
    clip->addCurve("Body/RightArm", CurveProperty::LocalRotation)
        .setInterpolation(CurveInterpolation::Smooth)
        .key(0, wm::identityQuat())
        .key(0.4f, wm::eulerToQuat({20, 0, 0}))
        .key(0.8f, wm::identityQuat());
    clip->addEvent(0.2f, "Step", "left");
    clip->addEvent(0.6f, "Step", "right");
    return clip;
}

std::shared_ptr<wm::AnimationClip> idleClip() {
    auto clip = std::make_shared<wm::AnimationClip>("Idle", 1, true);
    clip->addCurve("Body", CurveProperty::LocalScale)
        .setInterpolation(CurveInterpolation::Smooth)
        .key(0, {1, 1, 1})
        .key(0.5f, {1.02f, 0.98f, 1.02f})
        .key(1, {1, 1, 1});
    // A single key holds the body at height 1, the low point of the run's bob, so both clips give
    // a position to blend during a crossfade.
    clip->addCurve("Body", CurveProperty::LocalPosition).key(0, {0, 1, 0});
    return clip;
}

std::shared_ptr<const wm::AnimatorController> characterController() {
    auto c = std::make_shared<wm::AnimatorController>();
    c->addParameter("Idle", AnimatorParameterType::Trigger);
    c->addParameter("MoveSpeed", AnimatorParameterType::Float).defaultFloat = 1;
    c->addState("Run", runClip()).speedParameter = "MoveSpeed";
    c->addState("Idle", idleClip());
    // The trigger is the only way out of Run, while Idle goes back by itself at the end of its
    // clip, so one setTrigger leads to a stop and two crossfades.
    c->addTransition("Run", "Idle").whenTrigger("Idle").crossfade(0.2f);
    c->addTransition("Idle", "Run").atExitTime(1).crossfade(0.2f);
    std::string error;
    // A controller that does not resolve throws with its reason, so the animators only ever share
    // a resolved one, and share it as const.
    if (!c->resolve(error)) throw std::runtime_error(error);
    return c;
}

void BM_AnimatorsFrame(benchmark::State& state) {
    wm::Engine engine;
    const auto controller = characterController();
    const int count = static_cast<int>(state.range(0));
    std::vector<wm::Animator*> animators;
    for (int i = 0; i < count; ++i) {
        wm::SceneObject& model = engine.createObject(fmt::format("Model{}", i));
        wm::SceneObject& body = engine.createObject("Body", &model);
        // The curves name their targets by path, so these names and their nesting under Body must
        // match "Body/LeftLeg" and the others in the clips.
        for (const char* limb : {"LeftLeg", "RightLeg", "RightArm"})
            engine.createObject(limb, &body);
        model.addComponent<StepCounter>();
        auto& animator = model.addComponent<wm::Animator>();
        animator.setController(controller);
        // Speeds run from 0.8 for the first to 1.29 for the fiftieth, so the characters drift out
        // of step and their events spread over different frames.
        animator.setFloat("MoveSpeed", 0.8f + 0.01f * static_cast<float>(i));
        animators.push_back(&animator);
    }
    engine.run(120); // warm up: bindings made, every buffer at its working size
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    // Every tenth frame triggers the next animator in turn: with 50 of them, frame 0 picks
    // animator 0, frame 490 picks 49 and frame 500 picks 0 again.
    for (auto _ : state) {
        // Now and then a character stops for a moment, so crossfades are part of the measured work.
        if (frames % 10 == 0) animators[static_cast<std::size_t>(frames / 10 % count)]->setTrigger("Idle");
        // Opened after the trigger is set, so allocations made there are left out of the count,
        // though the time is still measured.
        const wm::bench::AllocationScope scope;
        engine.frame(1.0f / 30.0f);
        allocations += scope.count();
        ++frames;
    }
    // The counters have been running since the warm-up, so its steps are in this total, which also
    // grows with the number of iterations.
    int steps = 0;
    for (wm::Animator* a : animators)
        steps += a->object().getComponent<StepCounter>()->steps;
    state.counters["animators"] = static_cast<double>(count);
    // Footstep events heard over the whole run: shows the animators really played.
    state.counters["events"] = static_cast<double>(steps);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_AnimatorsFrame)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace
