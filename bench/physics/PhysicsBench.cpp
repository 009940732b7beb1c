// One physics step of a level-sized scene: a 300 m road mesh, 200 pickup triggers along it,
// a runner carried down the road and steered, and 30 loose pieces settling on the road.

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerTable.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <vector>

namespace {

constexpr float kRoadLength = 300;
// 50 steps a second. Gravity, the runner's move and the world's step all use this value and have
// to agree.
constexpr float kStep = 0.02f;

/// The road as the spline builder makes it: a gently curving strip, 8 m wide, a cross-section
/// of 5 vertices every half metre.
void buildRoad(wm::Engine& engine) {
    // 600 rows over 300 m give the half-metre spacing: 601 × 5 = 3005 vertices and 600 × 4 × 2 =
    // 4800 triangles.
    constexpr int kRows = 600;
    constexpr int kColumns = 5;
    std::vector<wm::Vec3> vertices;
    std::vector<std::uint32_t> indices;
    for (int r = 0; r <= kRows; ++r) {
        const float z = kRoadLength * static_cast<float>(r) / kRows;
        // The centre line and height formulas are written out again for the pickups, the holder
        // and, for x, the raycast; change them together or those leave the road.
        const float x0 = 6 * std::sin(z * 0.02f);
        const float y = 2 * std::sin(z * 0.013f);
        for (int c = 0; c < kColumns; ++c)
            vertices.emplace_back(x0 - 4 + 2 * static_cast<float>(c), y, z);
    }
    for (std::uint32_t r = 0; r < kRows; ++r) {
        for (std::uint32_t c = 0; c + 1 < kColumns; ++c) {
            const std::uint32_t a = r * kColumns + c;
            const std::uint32_t b = a + kColumns;
            // Vertices are numbered row by row, so b lies one row beyond a. For r = 1, c = 0 that
            // is a = 5, b = 10 and the triangles (5, 10, 6) and (6, 10, 11).
            indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
    wm::SceneObject& road = engine.createObject("Road");
    road.setTag("Road");
    // The ground test in `step()` looks at this layer alone; without it the runner would never
    // count as grounded and its fall speed would keep growing.
    road.setLayer(wm::LayerTable::global().nameToLayer("Ground"));
    road.addComponent<wm::MeshCollider>().setTriangles(vertices, indices);
}

struct Level {
    wm::Engine engine;
    // Both pointers refer to objects that the engine holds, so they are good only as long as
    // `engine` is.
    wm::SceneObject* holder = nullptr;
    wm::CharacterController* hero = nullptr;
    float fall = 0;
    int frame = 0;

    Level() {
        buildRoad(engine);
        for (int i = 0; i < 200; ++i) {
            wm::SceneObject& t = engine.createObject(fmt::format("Pickup{}", i));
            // The last pickup stands at 5 + 199 × 1.45 = 293.55, still on the road. `i % 3 - 1`
            // spreads them over three lanes at -2, 0 and 2 m.
            const float z = 5 + static_cast<float>(i) * 1.45f;
            t.transform().setPosition({6 * std::sin(z * 0.02f) + static_cast<float>(i % 3 - 1) * 2,
                                       2 * std::sin(z * 0.013f) + 0.8f, z});
            t.addComponent<wm::BoxCollider>().setIsTrigger(true);
        }
        for (int i = 0; i < 30; ++i) {
            wm::SceneObject& p = engine.createObject(fmt::format("Piece{}", i));
            // Six layers of five, from y 3 to 8. At z 150 the road is about 1.86 m high and its
            // centre at x 0.85, so the pieces start above it and within its width.
            p.transform().setPosition({static_cast<float>(i % 5) - 2, 3 + static_cast<float>(i / 5), 150});
            if (i % 2 == 0) {
                p.addComponent<wm::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
            } else {
                p.addComponent<wm::SphereCollider>().setRadius(0.3f);
            }
            p.addComponent<wm::Rigidbody>().setMass(0.1f);
        }
        holder = &engine.createObject("Holder");
        wm::SceneObject& model = engine.createObject("Hero", holder);
        model.setTag("Player");
        model.transform().setLocalPosition({0, 2, 0});
        hero = &model.addComponent<wm::CharacterController>();
        hero->setRadius(0.3f);
        hero->setHeight(1.8f);
        // Half the height of 1.8, which puts the capsule's lower end at the object's own position;
        // `step()` uses that position as the feet.
        hero->setCenter({0, 0.9f, 0});
    }

    /// The game's per-frame physics work for one fixed step: the holder carried forward, the
    /// runner's ground test and move, then the step itself.
    void step(wm::PhysicsWorld& world) {
        // 0.2 m a step is 10 m/s. After about 1450 steps the runner wraps to the start, 10 m
        // before the road ends, so any number of iterations can run.
        const float z = std::fmod(static_cast<float>(frame++) * 0.2f, kRoadLength - 10);
        // The holder moves first, so the ground test below sees the runner where this step has
        // carried it.
        holder->transform().setPosition({6 * std::sin(z * 0.02f), 2 * std::sin(z * 0.013f), z});
        const wm::Vec3 feet = hero->transform().position();
        const bool grounded = world.checkSphere(feet, 0.3f, wm::LayerTable::global().mask({"Ground"}));
        // On the ground a steady -1 m/s keeps the runner pressed to the road. In the air each step
        // takes off another 0.196: -1, -1.196, -1.392.
        fall = grounded ? -1.0f : fall - 9.8f * kStep;
        hero->move(wm::Vec3(std::sin(static_cast<float>(frame) * 0.05f), fall, 0) * kStep);
        world.fixedStep(kStep);
        world.afterFixedStep();
    }
};

// Sums the allocations of all timed steps and reports their mean, so a rare allocating step shows
// as a fraction.
void BM_PhysicsStepLevel(benchmark::State& state) {
    Level level;
    wm::PhysicsWorld& world = wm::PhysicsWorld::of(level.engine.activeScene());
    for (int i = 0; i < 200; ++i)
        level.step(world); // pieces settle, pools reach working size
    std::uint64_t allocations = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        const wm::bench::AllocationScope scope;
        level.step(world);
        allocations += scope.count();
        ++steps;
    }
    state.counters["colliders"] = static_cast<double>(world.colliderCount());
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(steps));
}
BENCHMARK(BM_PhysicsStepLevel)->Unit(benchmark::kMicrosecond);

void BM_RaycastDownOntoRoad(benchmark::State& state) {
    Level level;
    wm::PhysicsWorld& world = wm::PhysicsWorld::of(level.engine.activeScene());
    level.step(world);
    float z = 0;
    for (auto _ : state) {
        // Steps of 1.3 m don't match the half-metre rows, so the rays keep hitting different
        // triangles. Each starts at y 20 and reaches down to -20, while the road stays between -2
        // and 2.
        z = std::fmod(z + 1.3f, kRoadLength);
        benchmark::DoNotOptimize(world.raycast({6 * std::sin(z * 0.02f), 20, z}, {0, -1, 0}, 40));
    }
}
BENCHMARK(BM_RaycastDownOntoRoad)->Unit(benchmark::kMicrosecond);

} // namespace
