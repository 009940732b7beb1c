// One frame of the run: the hero on its road follower, the speed ramp, gravity and the ground
// test, a held finger steering in small steps (no lean), the touch input, the joystick and the
// camera-target step.

#include "core/GameDataMgr.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Joystick.h"
#include "player/AnimatorMgr.h"
#include "player/JoyMove.h"
#include "player/PlayerCtrl.h"
#include "player/PlayerInput.h"
#include "player/PlayerMovementCtrl.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace wendmoor;

// Just enough of a controller to run: three parameters and a single state. `resolve()` comes last,
// once everything has been added.
std::shared_ptr<const wm::AnimatorController> heroController() {
    auto c = std::make_shared<wm::AnimatorController>();
    c->addParameter("GameState", wm::AnimatorParameterType::Int);
    c->addParameter("MoveState", wm::AnimatorParameterType::Int);
    c->addParameter("MoveSpeed", wm::AnimatorParameterType::Float);
    c->addState("Run");
    std::string error;
    c->resolve(error);
    return c;
}

/// The hero model built in code: capsule, animator, ground check and two ragdoll parts.
wm::SceneObject& heroModel(wm::Engine& engine, wm::SceneObject& holder) {
    // The model hangs under the holder, which carries the road follower, so moving the holder
    // along the spline carries the hero too.
    wm::SceneObject& model = engine.createObject("Char_1", &holder);
    model.addComponent<wm::CharacterController>().setCenter({0, 1, 0});
    model.addComponent<wm::Animator>().setController(heroController());
    // `Init()` runs once the animator is on the same object and has its controller.
    model.addComponent<AnimatorMgr>().Init();
    engine.createObject("GroundCheck", &model);
    wm::SceneObject& pelvis = engine.createObject("Bip001 Pelvis", &model);
    // The spine is created as a child of the pelvis, and both get a box and a body.
    for (wm::SceneObject* part : {&pelvis, &engine.createObject("Spine", &pelvis)}) {
        part->addComponent<wm::BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
        part->addComponent<wm::Rigidbody>();
    }
    return model;
}

// Wires up by hand the objects that a run needs, warms them up for 60 frames, then times single
// frames and averages their allocations.
void BM_RunFrame(benchmark::State& state) {
    wm::AssetDatabase::instance().setContentRoot(WM_SOURCE_DIR "/content");
    wm::Engine engine;
    engine.makeCurrent();
    // The game data is one shared instance, so it is reset before use. The stage is set
    // afterwards, as the reset would overwrite it.
    GameDataMgr::Instance() = GameDataMgr();
    GameDataMgr::Instance().gameStage = GameStage::Running;

    wm::SceneObject& ground = engine.createObject("Ground");
    // The box is 1 m high, so its top lies at -0.05, just under the spline at y 0. Its length of
    // 1200 around z 500 covers -100 to 1100, 100 m beyond the road at both ends.
    ground.transform().setPosition({0, -0.55f, 500});
    ground.addComponent<wm::BoxCollider>().setSize({20, 1, 1200});
    auto& road = engine.createObject("Road").addComponent<wm::SplineComputer>();
    road.setPoints({{0, 0, 0}, {0, 0, 500}, {0, 0, 1000}});

    wm::SceneObject& holder = engine.createObject("Player");
    auto& follower = holder.addComponent<wm::SplineFollower>();
    follower.spline = &road;
    auto& movement = holder.addComponent<PlayerMovementCtrl>();
    wm::SceneObject& ui = engine.createObject("Joystick");
    auto& stick = ui.addComponent<wm::Joystick>();
    stick.area = {0, 0, 1, 0.25f};
    auto& joy = ui.addComponent<JoyMove>();
    joy.joystick = &stick;
    auto& player = engine.createObject("PlayerCtrl").addComponent<PlayerCtrl>();
    player.playerSF = &follower;
    player.joyMove = &joy;
    player.charGO = &heroModel(engine, holder);
    // Needs `charGO` from the line above; `GameStart()` follows once all these references are set.
    player.curAnimatorMgr = player.charGO->getComponent<AnimatorMgr>();
    player.GameStart();
    // The handler holds `player` by reference, so it mustn't stay registered once this function's
    // engine is gone.
    GameDataMgr::Instance().playerSpeedChangeHandler.add([&](float s) { player.PlayerSpeedChange(s); });
    movement.Init();
    // These are set after `Init()`, so nothing it does can overwrite them.
    movement.isRoadCreateFinish = true;
    movement.isSpeedUp = true;
    movement.maxPlayerSpeed = 1e9f; // keeps ramping, so the speed is published every frame
    PlayerInput& input = PlayerInput::Instance();
    input.canMove = true;

    // The finger goes down once and is never lifted, so each measured frame has a held touch.
    engine.input().touchDown(0, {540, 1000});
    float x = 540;
    const auto step = [&] {
        // Two frames right, two frames left: from 540 for instance 544, 548, 544, 540. The finger
        // returns after four frames and never drifts, however long the benchmark runs.
        x += (engine.clock().frameCount % 4 < 2) ? 4.0f : -4.0f; // ±4 px: |v| 2, no lean
        engine.input().touchMove(0, {x, 1000});
        engine.frame(1.0f / 30.0f);
        // Called by hand after the engine's frame, with the same time step, since this input
        // object isn't added to the scene here.
        input.UpdataFram(1.0f / 30.0f);
    };
    for (int i = 0; i < 60; ++i)
        step(); // warm up: every buffer at its working size
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Opened before the step, so touch handling, engine frame and player input are all
        // counted.
        const wm::bench::AllocationScope scope;
        step();
        allocations += scope.count();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    // Drops the speed handler with its reference to `player` while the engine is still alive, and
    // leaves fresh game data behind.
    GameDataMgr::Instance() = GameDataMgr();
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond);

} // namespace
