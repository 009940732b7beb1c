// Frame time of the renderer at the portrait phone size 1080 × 1920, offscreen, with a road
// scene of about 300 meshes, blob shadows and particles, with and without multisampling, at a
// render scale and with edge smoothing; and the empty frame's cost of the clear and the stretch.
// Counters report draw calls per frame.

#include "platform/gl/OffscreenContext.h"
#include "platform/gl/Primitives.h"
#include "platform/gl/Renderer.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>

namespace {

using namespace wm;
using namespace wm::gl;

std::shared_ptr<const MeshData> shared(MeshData mesh) {
    return std::make_shared<const MeshData>(std::move(mesh));
}

MeshDraw draw(std::uint64_t id, std::shared_ptr<const MeshData> mesh, Vec3 position, Vec3 scale,
              Color color) {
    MeshDraw d;
    d.meshId = id;
    d.mesh = std::move(mesh);
    d.world = glm::scale(glm::translate(Mat4(1.0f), position), scale);
    d.color = color;
    return d;
}

/// Road, ground, 200 roadside blocks, 90 spheres (characters), shadows and sparks.
DrawList roadScene() {
    const auto ground = shared(makePlane({80, 200}));
    const auto box = shared(makeBox());
    const auto sphere = shared(makeSphere(0.5f, 24, 16));
    DrawList list;
    list.camera.position = {0, 4.5f, -7};
    list.camera.rotation = eulerToQuat({22, 0, 0});
    list.meshes.push_back(draw(1, ground, {0, 0, 90}, {1, 1, 1}, {0.5f, 0.8f, 0.4f, 1}));
    list.meshes.push_back(draw(2, box, {0, 0.05f, 90}, {5, 0.1f, 200}, {0.4f, 0.45f, 0.5f, 1}));
    for (int i = 0; i < 208; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        list.meshes.push_back(draw(2, box, {side * (4 + (i % 4)), 1, float(i / 2) * 1.5f}, {1.2f, 2, 1.2f},
                                   {0.9f, 0.6f + 0.05f * float(i % 5), 0.3f, 1}));
    }
    for (int i = 0; i < 90; ++i) {
        const Vec3 at{-2 + float(i % 5), 0.5f, 2 + float(i / 5) * 4};
        MeshDraw d = draw(3, sphere, at, {1, 1, 1}, {0.3f, 0.5f, 1, 1});
        d.control = 0.5f;
        d.skinColor = {1, 0.4f, 0.1f, 1};
        list.meshes.push_back(d);
        list.shadows.push_back({{at.x, 0.1f, at.z}, 0.5f});
    }
    for (int i = 0; i < 200; ++i)
        list.billboards.push_back(
            {{float(i % 10) * 0.4f - 2, 1.5f, 2 + float(i / 10)}, 0.3f, {1, 0.8f, 0.3f, 0.8f}});
    return list;
}

/// Renders `list` frame after frame at 1080 × 1920 with `samples` per pixel and `quality`.
void renderList(benchmark::State& state, const DrawList& list, int samples, const SceneQuality& quality) {
    std::string error;
    auto context = OffscreenContext::create(1080, 1920, samples, error);
    if (!context) {
        state.SkipWithError(("no offscreen OpenGL ES 3 context: " + error).c_str());
        return;
    }
    Renderer renderer;
    if (!renderer.initialize()) {
        state.SkipWithError("renderer setup failed");
        return;
    }
    renderer.setSceneQuality(quality);
    renderer.render(list, context->width(), context->height()); // uploads
    context->finish();
    for (auto _ : state) {
        renderer.render(list, context->width(), context->height());
        context->finish();
    }
    state.counters["drawCalls"] = renderer.lastFrame().drawCalls;
    state.counters["meshes"] = static_cast<double>(list.meshes.size());
}

void renderFrame(benchmark::State& state) {
    renderList(state, roadScene(), static_cast<int>(state.range(0)), {});
}
BENCHMARK(renderFrame)->Arg(0)->Arg(4)->ArgName("samples")->Unit(benchmark::kMillisecond)->UseRealTime();

SceneQuality qualityOf(const benchmark::State& state) {
    return {float(state.range(0)) / 100.0f, state.range(1) != 0};
}

/// Full size and half size, each with and without edge smoothing.
void scaleAndSmoothing(benchmark::internal::Benchmark* b) {
    b->ArgNames({"scale", "smooth"})
        ->Args({100, 0})
        ->Args({100, 1})
        ->Args({50, 0})
        ->Args({50, 1})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

/// The road scene drawn at a render scale (per cent), with or without edge smoothing.
void renderScaled(benchmark::State& state) {
    renderList(state, roadScene(), 0, qualityOf(state));
}
BENCHMARK(renderScaled)->Apply(scaleAndSmoothing);

/// Nothing but the sky: the clear, and at a render scale the stretch (and smoothing) of the
/// scene over the target, which every frame pays whatever it shows.
void emptyFrame(benchmark::State& state) {
    renderList(state, DrawList{}, 0, qualityOf(state));
}
BENCHMARK(emptyFrame)->Apply(scaleAndSmoothing);

} // namespace
