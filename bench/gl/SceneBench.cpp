// The scene side of a frame at 1080 × 1920 offscreen, turned into a draw list and rendered:
// - level*: the content's level 5 with hero 1 standing 150 m down the road (mid-run), as the
//   game instantiates them;
// - scene*: a level of about that size built in code (a long road, about 200 obstacles,
//   gates and pick-ups, a runner with an element skin, an enemy at the finish, a particle
//   trail), which needs no content.
// Counters: draw calls per frame, meshes in the list, renderers culled, allocations per fill.

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetLoader.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/SceneDrawList.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "stage/ContentChecks.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <type_traits>

namespace {

using namespace wm;

// Bounds everything placed along the road: the last obstacle stands at 10 + 79 × 4.8 = 389.2, its
// crystals at 391.2 and the enemy at 390, so a shorter road would leave them past its end.
constexpr float kRoadLength = 400;
constexpr float kRunnerZ = 150;

// Makes a new material on each call, so renderers built here share meshes but not materials. A
// negative `control` leaves `_Control` unset; 0 still sets it.
std::shared_ptr<const Material> material(Color color, float control = -1) {
    auto m = std::make_shared<Material>();
    m->color = color;
    if (control >= 0) m->setFloat("_Control", control);
    return m;
}

std::shared_ptr<const Mesh> roadMesh() {
    auto mesh = std::make_shared<Mesh>();
    const int segments = 400;
    // Runs to `segments` inclusive, because the last segment needs a closing cross-section.
    for (int i = 0; i <= segments; ++i) {
        const float z = kRoadLength * float(i) / float(segments);
        // A gentle bend, as generated roads have.
        const float x = 3 * std::sin(z / 60);
        // Left vertex first, then right: the index pattern below counts on even numbers being the
        // left edge and odd ones the right.
        mesh->vertices.push_back({x - 2.5f, 0, z});
        mesh->vertices.push_back({x + 2.5f, 0, z});
        // The texture repeats every 5 m along the road, the same as the road's width, so it keeps
        // its proportions.
        mesh->uvs.push_back({0, z / 5});
        mesh->uvs.push_back({1, z / 5});
    }
    for (std::uint32_t i = 0; i < std::uint32_t(segments); ++i) {
        const std::uint32_t a = 2 * i;
        // Two triangles with the same winding for each segment. For i = 1, a = 2 gives (2, 4, 3)
        // and (3, 4, 5); for the last, a = 798 reaches vertex 801, the final one.
        mesh->indices.insert(mesh->indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    mesh->recalculateNormals();
    mesh->recalculateBounds();
    return mesh;
}

/// A mid-run level: the runner 150 m down a 400 m road.
class Level {
public:
    // Builds the scene, then runs the engine for a while so that the timed code starts from a
    // filled trail. The finished scene holds 281 mesh renderers (road, 80 obstacles, 160 crystals,
    // 40 scenery blocks) and three skinned ones.
    Level() {
        // A fixed seed makes the random draws of the setup and its warm-up frames repeat from run
        // to run; it has to come before the first of them.
        random::seed(5);
        SceneObject& road = engine.createObject("Road");
        auto& roadRenderer = road.addComponent<MeshRenderer>();
        const auto roadShape = roadMesh();
        roadRenderer.setMesh(roadShape);
        roadRenderer.setMaterials({material({0.6f, 0.62f, 0.68f, 1})});
        road.addComponent<MeshCollider>().setTriangles(roadShape->vertices, roadShape->indices);

        const auto box = primitiveMesh(PrimitiveType::Box);
        const auto sphere = primitiveMesh(PrimitiveType::Sphere);
        const auto capsule = primitiveMesh(PrimitiveType::Capsule);
        const Color gateColors[] = {{1, 0.4f, 0.2f, 0.6f}, {0.3f, 0.7f, 1, 0.6f}, {0.5f, 1, 0.4f, 0.6f}};
        for (int i = 0; i < 80; ++i) {
            // Obstacles come every 4.8 m from 10 m on, and x follows the road's bend so that they
            // stay on it.
            const float z = 10 + float(i) * 4.8f;
            const float x = 3 * std::sin(z / 60);
            // Obstacles and gates, every third one see-through.
            SceneObject& o = engine.createObject("Obstacle");
            o.transform().setPosition({x + (i % 2 ? 1.2f : -1.2f), 0.6f, z});
            o.transform().setLocalScale({1.6f, 1.2f, 0.4f});
            auto& r = o.addComponent<MeshRenderer>();
            r.setMesh(box);
            r.setMaterials({i % 3 ? material({0.9f, 0.65f, 0.3f, 1}) : material(gateColors[i % 3])});
            o.addComponent<BoxCollider>().setIsTrigger(true);
            // Pick-ups: crystals in a row.
            for (int k = 0; k < 2; ++k) {
                // Each obstacle is followed 2 m later by a pair of crystals side by side. They get
                // a renderer but no collider, so they add to drawing and not to the physics.
                SceneObject& p = engine.createObject("Crystal");
                p.transform().setPosition({x + (k ? 0.6f : -0.6f), 0.7f, z + 2});
                p.transform().setLocalScale(Vec3(0.4f));
                auto& pr = p.addComponent<MeshRenderer>();
                pr.setMesh(sphere);
                pr.setMaterials({material({0.4f, 0.8f, 1, 1})});
            }
        }
        for (int i = 0; i < 40; ++i) {
            // Roadside scenery.
            SceneObject& s = engine.createObject("Scenery");
            // Scenery keeps to a fixed 9 m on alternate sides instead of following the bend: the
            // road's edge never gets further out than 3 + 2.5 = 5.5 m.
            s.transform().setPosition({(i % 2 ? 9.0f : -9.0f), 2, float(i) * 10});
            s.transform().setLocalScale({3, 4, 3});
            auto& r = s.addComponent<MeshRenderer>();
            r.setMesh(box);
            r.setMaterials({material({0.45f, 0.7f, 0.4f, 1})});
        }

        SceneObject& runner = engine.createObject("Runner");
        runner.setTag("Player");
        runner.transform().setPosition({3 * std::sin(kRunnerZ / 60), 1, kRunnerZ});
        runner.addComponent<CharacterController>();
        auto& body = engine.createObject("Body", &runner).addComponent<SkinnedMeshRenderer>();
        body.setMesh(capsule);
        body.setMaterials({material({0.9f, 0.85f, 0.8f, 1})});
        // The skin uses the body's capsule at the same place, so the two overlap; it is the one
        // material in this scene with `_Control` set.
        auto& skin = engine.createObject("ElementSkin", &runner).addComponent<SkinnedMeshRenderer>();
        skin.setMesh(capsule);
        skin.setMaterials({material({1, 0.45f, 0.1f, 1}, 0.6f)});
        auto& trail = engine.createObject("Trail", &runner).addComponent<ParticleSystem>();
        trail.worldSpace = true;
        // 60 particles a second living 1.5 s come to about 90 alive at once. The 60 warm-up frames
        // of 1/30 s last 2 s, long enough to reach that level; a longer lifetime needs more
        // frames.
        trail.rateOverTime = 60;
        trail.startLifetime = FloatRange(1.5f);
        trail.startSize = FloatRange(0.2f, 0.4f);
        trail.startSpeed = FloatRange(0.5f);
        trail.coneAngle = 180;

        SceneObject& enemy = engine.createObject("Enemy");
        enemy.setTag("Enemy");
        enemy.transform().setPosition({0, 0, kRoadLength - 10});
        auto& enemyBody = enemy.addComponent<SkinnedMeshRenderer>();
        enemyBody.setMesh(capsule);
        enemyBody.setMaterials({material({0.5f, 0.2f, 0.6f, 1})});

        SceneObject& eye = engine.createObject("Camera");
        // Placed once from the runner's position, 4 m above and 7 m behind, and not parented to
        // it. The runner must therefore have its position before this line.
        eye.transform().setPosition(runner.transform().position() + Vec3(0, 4, -7));
        eye.transform().setEulerAngles({22, 0, 0});
        eye.addComponent<Camera>().fieldOfView = 60;

        // Let the trail fill up and the physics world settle.
        for (int i = 0; i < 60; ++i)
            engine.frame(1.0f / 30.0f);
        random::unseed();
    }

    // The benchmark templates reach `engine`, `scene` and `list` by name, so both level classes
    // must offer all three. Members are destroyed in reverse order, which lets the engine outlive
    // the other two.
    Engine engine;
    gl::SceneDrawList scene;
    gl::DrawList list;
};

/// The content's level 5 and hero 1, the hero 150 m down the road with the camera behind.
class ContentLevel {
public:
    // A constructor can't report failure by its result, so each early return leaves `ready` false
    // and the benchmarks check that before using the scene.
    ContentLevel() {
        random::seed(5);
        AssetDatabase::instance().setContentRoot(WM_SOURCE_DIR "/content");
        wendmoor::registerContentComponents();
        engine.makeCurrent();
        AssetLoader& loader = AssetLoader::instance();
        SceneObject* level = loader.instantiate(engine, "Level_5");
        SceneObject* hero = loader.instantiate(engine, "Char_1");
        if (!level || !hero) return;
        // Let the road build its mesh.
        for (int i = 0; i < 5; ++i)
            engine.frame(1.0f / 30.0f);
        SceneObject* road = engine.findObject("Road");
        const auto* roadRenderer = road ? road->getComponent<MeshRenderer>() : nullptr;
        if (!roadRenderer || !roadRenderer->mesh()) return;
        Vec3 at{0, 0, kRunnerZ};
        // Finds the road vertex whose world z is closest to 150 and takes its x; y stays 0. With
        // vertices at z 149.2 and 150.5 the second wins, 0.5 against 0.8. On a tie the first one
        // found stays, so x belongs to some vertex of that stretch and not necessarily to the
        // middle of the road.
        float nearest = 1e9f;
        for (const Vec3& v : roadRenderer->mesh()->vertices) {
            const Vec3 w = road->transform().transformPoint(v);
            if (std::abs(w.z - kRunnerZ) < nearest) {
                nearest = std::abs(w.z - kRunnerZ);
                at.x = w.x;
            }
        }
        hero->transform().setPosition(at);
        SceneObject& eye = engine.createObject("Camera");
        eye.transform().setPosition(at + Vec3(0, 5, -7));
        eye.transform().setEulerAngles({25, 0, 0});
        eye.addComponent<Camera>();
        // One more second of frames, now with the hero and camera in their measured places.
        for (int i = 0; i < 30; ++i)
            engine.frame(1.0f / 30.0f);
        random::unseed();
        ready = true;
    }

    Engine engine;
    gl::SceneDrawList scene;
    gl::DrawList list;
    bool ready = false;
};

// Times the fill alone. The engine isn't stepped inside the loop, so each iteration collects the
// same scene.
template <class Scene> void fillOnly(benchmark::State& state) {
    Scene level;
    // Must be `if constexpr`: `Level` has no `ready` member, so an ordinary `if` wouldn't compile
    // for it.
    if constexpr (std::is_same_v<Scene, ContentLevel>) {
        if (!level.ready) {
            state.SkipWithError("the content has no level 5 or hero 1 to load");
            return;
        }
    }
    // One untimed fill first, so that first-time work and the list's growth stay out of the
    // figures.
    level.scene.fill(level.engine, 1080.0f / 1920.0f, level.list);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        bench::AllocationScope scope;
        level.scene.fill(level.engine, 1080.0f / 1920.0f, level.list);
        // Overwritten each time, not summed: the counter shows the last fill's allocations, not a
        // mean.
        allocations = scope.count();
        benchmark::DoNotOptimize(level.list.meshes.data());
    }
    state.counters["meshes"] = double(level.list.meshes.size());
    state.counters["culled"] = level.scene.lastFill().culledRenderers;
    state.counters["billboards"] = double(level.list.billboards.size());
    state.counters["allocsPerFill"] = double(allocations);
}
BENCHMARK(fillOnly<Level>)->Name("sceneFill")->Unit(benchmark::kMicrosecond);
BENCHMARK(fillOnly<ContentLevel>)->Name("levelFill")->Unit(benchmark::kMicrosecond);

template <class Scene> void fillAndRender(benchmark::State& state) {
    std::string error;
    auto context = gl::OffscreenContext::create(1080, 1920, 4, error);
    if (!context) {
        state.SkipWithError(("no offscreen OpenGL ES 3 context: " + error).c_str());
        return;
    }
    // Declared after the context, so it is destroyed before it, while the context still exists.
    gl::Renderer renderer;
    if (!renderer.initialize()) {
        state.SkipWithError("renderer setup failed");
        return;
    }
    Scene level;
    if constexpr (std::is_same_v<Scene, ContentLevel>) {
        if (!level.ready) {
            state.SkipWithError("the content has no level 5 or hero 1 to load");
            return;
        }
    }
    level.scene.fill(level.engine, 1080.0f / 1920.0f, level.list);
    renderer.render(level.list, context->width(), context->height()); // uploads
    context->finish();
    for (auto _ : state) {
        level.scene.fill(level.engine, 1080.0f / 1920.0f, level.list);
        renderer.render(level.list, context->width(), context->height());
        // Inside the timed loop, so that the frame's queued GPU work counts towards its time.
        context->finish();
    }
    state.counters["drawCalls"] = renderer.lastFrame().drawCalls;
    state.counters["meshes"] = double(level.list.meshes.size());
}
// Real time, because waiting for the GPU uses little processor time and would hardly show
// otherwise.
BENCHMARK(fillAndRender<Level>)->Name("sceneFrame")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(fillAndRender<ContentLevel>)->Name("levelFrame")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
