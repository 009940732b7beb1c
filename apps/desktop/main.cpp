// wendmoor: the desktop game. A window with the OpenGL ES renderer, the mouse as a touch;
// `--frames N --screenshot out.png` renders N frames offscreen and writes the last one.

#include "DemoScene.h"
#include "FrameTimeGraph.h"
#include "Window.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/Renderer.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

#include <CLI/CLI.hpp>
#include <GLES3/gl3.h>
#include <chrono>
#include <thread>

namespace {

using namespace wendmoor::desktop;

constexpr int kNoContext = 77;

struct Options {
    int width = 540;
    int height = 960;
    int frames = 0;
    double fps = 60;
    std::string screenshot;
    bool frameTime = false;
};

/// Renders `frames` fixed frames into an offscreen target and writes the last to a PNG.
int runScreenshot(const Options& options) {
    std::string error;
    auto context = wm::gl::OffscreenContext::create(options.width, options.height, 4, error);
    if (!context) {
        wm::log::error("no offscreen OpenGL ES 3 context: {}", error);
        return kNoContext;
    }
    wm::gl::Renderer renderer;
    if (!renderer.initialize()) return 1;
    wm::Engine engine;
    DemoScene demo;
    demo.setScreenWidth(float(options.width));
    FrameTimeGraph graph;
    wm::gl::DrawList list;
    const float step = 1.0f / 30.0f;
    for (int i = 0; i < std::max(options.frames, 1); ++i) {
        engine.frame(step);
        demo.update(engine.input(), step);
        demo.fill(list);
        graph.record(step);
        if (options.frameTime)
            graph.fill(list, context->width(), context->height(), 1.0f / float(options.fps));
        context->bind();
        renderer.render(list, context->width(), context->height());
    }
    return wm::gl::writePng(options.screenshot, context->readPixels()) ? 0 : 1;
}

/// The windowed loop at the target frame rate; Escape leaves while the demo scene is shown,
/// F3 shows and hides the frame-time graph.
int runWindow(const Options& options) {
    wm::Engine engine;
    Window window;
    std::string error;
    if (!window.open(options.width, options.height, "Wendmoor", engine.input(), error)) {
        wm::log::error("{}", error);
        return 1;
    }
    wm::gl::Renderer renderer;
    if (!renderer.initialize()) return 1;
    DemoScene demo;
    FrameTimeGraph graph;
    bool showGraph = options.frameTime;
    wm::gl::DrawList list;
    using Clock = std::chrono::steady_clock;
    const auto framePeriod = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(options.fps, 1.0)));
    auto last = Clock::now();
    for (int frame = 0; !window.shouldClose() && (options.frames <= 0 || frame < options.frames); ++frame) {
        window.pollEvents();
        const auto now = Clock::now();
        const float delta = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
        last = now;
        engine.frame(delta);
        if (engine.input().getKeyDown(wm::Key::Escape)) window.requestClose();
        if (engine.input().getKeyDown(wm::Key::F3)) showGraph = !showGraph;
        graph.record(delta);
        int width = 0, height = 0;
        window.framebufferSize(width, height);
        demo.setScreenWidth(float(width));
        demo.update(engine.input(), delta);
        demo.fill(list);
        if (showGraph) graph.fill(list, width, height, 1.0f / float(options.fps));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        renderer.render(list, width, height);
        window.swapBuffers();
        std::this_thread::sleep_until(now + framePeriod);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Wendmoor"};
    Options options;
    app.add_option("--width", options.width, "Window width in screen units")->check(CLI::Range(64, 8192));
    app.add_option("--height", options.height, "Window height in screen units")->check(CLI::Range(64, 8192));
    app.add_option("--frames", options.frames, "Frames to run, then exit (0 runs until closed)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--fps", options.fps, "Target frame rate")->check(CLI::Range(1.0, 1000.0));
    app.add_option("--screenshot", options.screenshot,
                   "Render offscreen and write the last frame to this PNG");
    app.add_flag("--frame-time", options.frameTime, "Start with the frame-time graph shown (F3 toggles it)");
    CLI11_PARSE(app, argc, argv);
    return options.screenshot.empty() ? runWindow(options) : runScreenshot(options);
}
