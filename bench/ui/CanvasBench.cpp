// The interface canvas per frame: a canvas of 300 controls holding 2,000 glyphs of text, laid
// out, built into one mesh and cut into draws (CPU), and the same submitted to the GL renderer
// offscreen. Counters: draws after batching, glyphs, and heap allocations per steady frame.

#include "platform/assets/AssetDatabase.h"
#include "platform/gl/DrawList.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/Renderer.h"
#include "platform/scene/Engine.h"
#include "platform/system/SystemInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasBatcher.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/AllocCounter.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

using wm::Vec2;

/// 300 controls in a grid of cells: 100 buttons with a label, 100 labelled icons, 50 sliders
/// and 50 toggles; the 200 labels hold 10 characters each (2,000 glyphs).
class BenchCanvas {
public:
    // Sets the screen size and content root before any control exists, then hangs the controls
    // directly under one canvas root. The screen size is held outside this object and outlasts it,
    // which is why the benchmarks that build a BenchCanvas end with SystemInfo::reset().
    BenchCanvas() {
        wm::SystemInfo::current().screenWidth = 1080;
        wm::SystemInfo::current().screenHeight = 1920;
        wm::AssetDatabase::instance().setContentRoot(std::string(WM_SOURCE_DIR) + "/content");
        engine.makeCurrent();
        wm::SceneObject& root = engine.createObject("Canvas");
        root.addComponent<wm::Canvas>();
        root.addComponent<wm::CanvasScaler>();
        for (int i = 0; i < 300; ++i)
            control(root, i);
    }

    wm::Engine engine;
    // A tally kept by label(), not a figure read back from the mesh: 200 labels of 10 give 2,000.
    int glyphs = 0;

private:
    // Makes a child of the given parent, pinned to its top left corner, and places it by index in
    // a grid of ten columns; 300 controls fill 30 rows.
    wm::RectTransform& cell(wm::SceneObject& parent, const std::string& name, int i) {
        auto& rt = engine.createObject(name, &parent).addComponent<wm::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 1};
        // The integer remainder and quotient give column and row. For i = 37 they are 7 and 3, so
        // x = 54 + 756 = 810 and y = -40 - 186 = -226, with y falling as rows go down.
        rt.anchoredPosition = {54 + 108.0f * static_cast<float>(i % 10),
                               -40 - 62.0f * static_cast<float>(i / 10)};
        // Smaller than the 108 by 62 pitch, which leaves a gap of 4 between neighbours both ways.
        rt.sizeDelta = {104, 58};
        return rt;
    }
    // Wraps the bare name in its sheet, so "UI_Bar_Back" is asked for as
    // "GameUISprites[UI_Bar_Back]". The image is returned so that the caller can set its type or
    // hand it to a toggle.
    wm::Image& image(wm::SceneObject& o, const char* sprite) {
        auto& img = o.addComponent<wm::Image>();
        img.setSprite(fmt::format("GameUISprites[{}]", sprite));
        return img;
    }
    void label(wm::SceneObject& parent, int i) {
        auto& rt = engine.createObject("Label", &parent).addComponent<wm::RectTransform>();
        rt.stretchToParent();
        auto& t = rt.object().addComponent<wm::Text>();
        // Two Chinese characters, three digits and five letters: i = 7 gives "关卡007Level". The
        // digits stay at three because labels go to indices below 200.
        t.text = fmt::format("关卡{:03d}Level", i);
        t.fontSize = 14;
        t.alignment = wm::TextAnchor::MiddleCenter;
        // Counts characters, not bytes (the same text is 14 bytes in UTF-8), and must change
        // together with the format above.
        glyphs += 10;
    }
    // The index picks the kind by range: 0 to 99 buttons, 100 to 199 icons, 200 to 249 sliders,
    // 250 to 299 toggles. Equal kinds therefore sit in neighbouring cells and are created one
    // after another.
    void control(wm::SceneObject& root, int i) {
        wm::SceneObject& o = cell(root, fmt::format("Control{}", i), i).object();
        if (i < 100) {
            image(o, "UI_Button_Green").type = wm::ImageType::Sliced;
            o.addComponent<wm::Button>();
            label(o, i);
        } else if (i < 200) {
            image(o, "UI_Elements_Fire");
            label(o, i);
        } else if (i < 250) {
            image(o, "UI_Bar_Back").type = wm::ImageType::Sliced;
            auto& fill = engine.createObject("Fill", &o).addComponent<wm::RectTransform>();
            fill.stretchToParent();
            image(fill.object(), "UI_Bar_Fill_Green").type = wm::ImageType::Sliced;
            auto& s = o.addComponent<wm::Slider>();
            // The fill is assigned before the value, so the slider already knows its rectangle
            // when setValue runs. Values go from 0 to 0.9: i = 237 gives 0.7.
            s.fillRect = &fill;
            s.setValue(static_cast<float>(i % 10) / 10);
        } else {
            image(o, "UI_Toggle_Off");
            auto& on = engine.createObject("On", &o).addComponent<wm::RectTransform>();
            on.stretchToParent();
            auto& t = o.addComponent<wm::Toggle>();
            // The graphic is in place before the state is set. Even indices are on, so 25 of the
            // 50 toggles start on and 25 off.
            t.graphic = &image(on.object(), "UI_Toggle_On");
            t.setIsOn(i % 2 == 0);
        }
    }
};

// Measures the CPU side alone. The engine is not stepped inside the loop, so each build works on
// the same unchanged canvas and the mesh read for the counters afterwards stands for all of them.
void BM_CanvasBuildAndBatch(benchmark::State& state) {
    BenchCanvas canvas;
    canvas.engine.run(2);
    wm::CanvasBatcher batcher;
    wm::CanvasMesh mesh;
    batcher.build(canvas.engine, mesh); // warm up: buffers at their working size
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const wm::bench::AllocationScope scope;
        batcher.build(canvas.engine, mesh);
        allocations += scope.count();
        ++frames;
        // Makes the vertex data count as used, so the optimiser cannot drop work whose result is
        // otherwise unread in the loop.
        benchmark::DoNotOptimize(mesh.vertices.data());
    }
    state.counters["controls"] = 300;
    state.counters["glyphs"] = canvas.glyphs;
    state.counters["graphics"] = mesh.graphics;
    state.counters["draws"] = static_cast<double>(mesh.batches.size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    wm::SystemInfo::reset();
}
BENCHMARK(BM_CanvasBuildAndBatch)->Unit(benchmark::kMicrosecond);

// Adds the renderer to the build. Both early returns come before BenchCanvas changes the screen
// size, so they have nothing to reset.
void BM_CanvasSubmit(benchmark::State& state) {
    std::string error;
    auto context = wm::gl::OffscreenContext::create(1080, 1920, 0, error);
    if (!context) {
        state.SkipWithError(("no offscreen context: " + error).c_str());
        return;
    }
    // Declared after the context and so destroyed before it: the renderer's GL objects need a
    // living context to be released.
    wm::gl::Renderer renderer;
    if (!renderer.initialize()) {
        state.SkipWithError("the renderer did not start");
        return;
    }
    BenchCanvas canvas;
    canvas.engine.run(2);
    wm::CanvasBatcher batcher;
    wm::CanvasMesh mesh;
    wm::gl::DrawList list;
    // The list keeps the address of the mesh, so setting it once is enough: each build refills the
    // same mesh and the next render reads it. The mesh must outlive the list's use.
    list.canvas = &mesh;
    context->bind();
    batcher.build(canvas.engine, mesh);
    renderer.render(list, 1080, 1920); // uploads the textures once
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        const wm::bench::AllocationScope scope;
        batcher.build(canvas.engine, mesh);
        renderer.render(list, 1080, 1920);
        allocations += scope.count();
        ++frames;
    }
    // Taken from the last render of the loop; the canvas is the same in each iteration.
    state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    wm::SystemInfo::reset();
}
BENCHMARK(BM_CanvasSubmit)->Unit(benchmark::kMicrosecond);

} // namespace
