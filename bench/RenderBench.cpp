// Per-frame cost of the road followers, particle effects and the camera rig, and the one-off
// cost of building a road mesh.

#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Engine.h"
#include "platform/spline/RoadMeshBuilder.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <fmt/format.h>

namespace {

/// A winding road about a kilometre long, a point every 25 m.
std::vector<wm::Vec3> roadPoints() {
    // Both ends count, so 41 points cover z from 0 to 1000. The sideways swing of 30 m repeats
    // about every 754 m (120 × 2π), so the road bends both ways, while its height stays within 2 m
    // of zero.
    std::vector<wm::Vec3> points;
    for (int i = 0; i <= 40; ++i) {
        const float z = static_cast<float>(i) * 25.0f;
        points.emplace_back(30.0f * std::sin(z / 120.0f), 2.0f * std::sin(z / 300.0f), z);
    }
    return points;
}

void BM_RunFrame(benchmark::State& state) {
    // A fixed seed gives each run the same random sequence; the unseed at the end keeps it from
    // carrying over into later benchmarks.
    wm::random::seed(3);
    wm::Engine engine;
    auto& road = engine.createObject("Road").addComponent<wm::SplineComputer>();
    road.setPoints(roadPoints());
    const int followers = static_cast<int>(state.range(0));
    wm::SceneObject* hero = nullptr;
    for (int i = 0; i < followers; ++i) {
        wm::SceneObject& o = engine.createObject(fmt::format("Follower{}", i));
        auto& f = o.addComponent<wm::SplineFollower>();
        f.spline = wm::Ref<wm::SplineComputer>(&road);
        f.followSpeed = 8;
        f.wrap = wm::SplineFollower::Wrap::Loop;
        // Spread evenly along the road: 100 followers start at 0, 0.01 and so on up to 0.99.
        // Dividing by the full count leaves out 1, which on a looping road would meet the follower
        // at 0.
        f.setPercent(static_cast<float>(i) / static_cast<float>(followers));
        // The first follower becomes the parent of the effects and the camera's target, so the
        // particle systems and the rig travel along the road with it.
        if (!hero) hero = &o;
    }
    for (int i = 0; i < 20; ++i) {
        auto& ps = engine.createObject(fmt::format("FX{}", i), hero).addComponent<wm::ParticleSystem>();
        ps.rateOverTime = 50;
        ps.startLifetime = wm::FloatRange(1);
        ps.startSpeed = wm::FloatRange(1, 3);
    }
    engine.createObject("Main Camera").addComponent<wm::Camera>();
    auto& rig = engine.createObject("CM vcam").addComponent<wm::VirtualCamera>();
    rig.follow = wm::Ref<wm::SceneObject>(hero);
    rig.lookAt = wm::Ref<wm::SceneObject>(hero);
    rig.followOffset = {0, 2.6f, -0.5f};
    engine.run(60); // warm up: particle pools at their working size
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const wm::bench::AllocationScope scope;
        engine.frame(1.0f / 30.0f);
        allocations += scope.count();
        ++frames;
    }
    state.counters["followers"] = static_cast<double>(followers);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    wm::random::unseed();
}
BENCHMARK(BM_RunFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_RoadMeshBuild(benchmark::State& state) {
    const wm::Spline spline(roadPoints());
    wm::RoadMeshSettings settings;
    settings.width = 6;
    settings.widthSegments = 3;
    std::size_t triangles = 0;
    for (auto _ : state) {
        const wm::Mesh mesh = wm::buildRoadMesh(spline, settings);
        // Each build has the same input, so the count left by the last one stands for them all.
        triangles = mesh.triangleCount();
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["metres"] = spline.length();
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_RoadMeshBuild)->Unit(benchmark::kMillisecond);

void BM_SplineProject(benchmark::State& state) {
    const wm::Spline spline(roadPoints());
    float d = 0;
    for (auto _ : state) {
        const wm::SplineSample s = spline.evaluateAtDistance(d);
        // The query point lies 1.3 to the side of the sampled position, not on the curve itself.
        // Taking the sample is timed along with the projection.
        benchmark::DoNotOptimize(spline.project(s.position + s.right * 1.3f));
        // Steps of 7.3 spread the queries over the whole road, about 140 to a lap; fmod brings d
        // back below the length, so it stays a valid distance.
        d = std::fmod(d + 7.3f, spline.length());
    }
}
BENCHMARK(BM_SplineProject)->Unit(benchmark::kMicrosecond);

} // namespace
