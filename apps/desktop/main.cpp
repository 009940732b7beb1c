// wendmoor: the desktop game. A window with the OpenGL ES renderer, the mouse as a touch,
// Escape as the back key, sound through OpenAL. `--frames N --screenshot out.png` plays N
// frames offscreen and writes the last one; `--bot` lets one of the simulator's players touch
// the screen, `--start-level` and `--template` choose what is played; `--msaa N` sets the
// samples per pixel (by default off on a Low device, 4 otherwise), `--render-scale F` and
// `--edge-smoothing on|off` and `--stretch smooth|sharp` how the 3D scene is drawn (by default at
// half size and stretched sharp on a Low device, at full size otherwise, unsmoothed; the
// interface is always full size). The development host
// plays the phone app's part: adverts over the game, toasts, the "quit?" dialog on Escape, analytics to
// analytics.jsonl in the data folder; --ads, --host-message and --ad-params set it up as in the
// simulator. --record FILE and --replay FILE write and play the simulator's replays (a playback
// on screen: Space pauses, Right steps one frame, F plays four times as fast).

#include "FrameTimeGraph.h"
#include "GamePlayer.h"
#include "MemoryReturn.h"
#include "Multisampling.h"
#include "RenderQuality.h"
#include "ReplayControl.h"
#include "UiGallery.h"
#include "Window.h"
#include "data/DeviceQualitySetting.h"
#include "data/PlayerSettingData.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioOutput.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/gl/Renderer.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/storage/DataFolder.h"
#include "platform/system/Memory.h"
#include "platform/system/SystemInfo.h"
#include "platform/time/FixedStepper.h"
#ifdef WM_HAVE_OPENAL
#include "platform/openal/OpenALBackend.h"
#endif

#include <CLI/CLI.hpp>
#include <GLES3/gl3.h>
#include <GLFW/glfw3.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

using namespace wendmoor::desktop;

constexpr int kNoContext = 77;

struct Options {
    int width = 540;
    int height = 960;
    int frames = 0;
    std::string screenshot;
    bool frameTime = false;
    bool verbose = false;
    bool uiGallery = false;
    std::string contentDir = std::string(WM_SOURCE_DIR) + "/content";
    std::string dataDir;
    std::optional<std::uint64_t> seed;
    std::string bot;
    /// Samples per pixel; unset chooses by the device class.
    std::optional<int> msaa;
    /// The scene's scale and edge smoothing; unset choose by the device class.
    std::optional<float> renderScale;
    std::optional<bool> smoothEdges;
    std::optional<bool> sharpStretch;
    PlayOptions play;
    /// --record FILE, --replay FILE.
    std::string record;
    std::string replay;
    /// The replay being played back, or the header of the one being recorded.
    std::optional<wendmoor::sim::ReplayFile> replayFile;
    std::optional<wendmoor::sim::ReplayFile> recordHeader;
};

std::filesystem::path executableDir(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::absolute(argv0).parent_path() : self.parent_path();
}

/// The F3 overlay: frame times against the game's frame time, and the stage strip.
void drawDebug(const FrameTimeGraph& graph, const GamePlayer& game, float frameSeconds, int width, int height,
               wm::gl::DrawList& list) {
    graph.fill(list, width, height, frameSeconds);
    game.drawStage(list, width, height);
}

/// The device class the settings record holds (classified now when it holds none yet; the game
/// stores its own on its first frame).
wendmoor::DeviceQualityLevel deviceLevel() {
    const wendmoor::DeviceQualityLevel level = wendmoor::PlayerSettingData::Instance().QualityLevel();
    if (level != wendmoor::DeviceQualityLevel::Null) return level;
    return wendmoor::DeviceQualitySetting::Classify(wm::SystemInfo::current());
}

/// The samples per pixel to draw with: the command line's, else by the device class.
int multisamples(const Options& options) {
    if (options.msaa) return *options.msaa;
    return multisampleCount(std::nullopt, deviceLevel());
}

/// How the scene is drawn: as the command line or the device class says.
wm::gl::SceneQuality chosenSceneQuality(const Options& options) {
    return sceneQuality(options.renderScale, options.smoothEdges, options.sharpStretch, deviceLevel());
}

/// Whether the screen needs a depth buffer: not when the scene has a picture of its own (at a
/// Low device's half size that saves a full-size depth and stencil buffer, 8 MB at 1080 × 1920).
bool screenDepth(const Options& options) {
    return !chosenSceneQuality(options).drawsSceneApart();
}

/// The renderer set up to draw the scene as the command line or the device class says.
bool initializeRenderer(wm::gl::Renderer& renderer, const Options& options) {
    if (!renderer.initialize()) return false;
    renderer.setSceneQuality(chosenSceneQuality(options));
    return true;
}

/// Fills `list` with the game's frame for a `width` × `height` target, its small round meshes
/// as coarse as the device class draws them.
void drawGame(GamePlayer& game, const wm::gl::Renderer& renderer, int width, int height,
              wm::gl::DrawList& list) {
    game.scene().detailPixelHeight = detailPixelHeight(deviceLevel(), renderer.sceneQuality(), height);
    game.draw(list, width, height);
}

/// Drops the uploads of meshes the scenes no longer hold.
void releaseRetired(GamePlayer& game, wm::gl::Renderer& renderer) {
    for (std::uint64_t id : game.scene().takeRetiredMeshIds())
        renderer.releaseMesh(id);
}

/// The recorder or the playback of --record and --replay, attached before the game boots on a
/// `width` × `height` pixel target: the game sees that screen from its first frame, as the
/// simulator sees the replay's.
std::unique_ptr<ReplayControl> attachReplay(GamePlayer& game, const Options& options, int width, int height) {
    if (options.replayFile) {
        const wendmoor::sim::ReplayFile& file = *options.replayFile;
        if (width != file.screenWidth || height != file.screenHeight)
            wm::log::warning(
                "replay: drawn at {} x {} pixels, recorded at {} x {}: it may not play as recorded", width,
                height, file.screenWidth, file.screenHeight);
        wendmoor::sim::useReplayScreen(file);
        return ReplayControl::playing(game, file, options.replay);
    }
    if (options.recordHeader) {
        wendmoor::sim::ReplayFile header = *options.recordHeader;
        header.screenWidth = width;
        header.screenHeight = height;
        wendmoor::sim::useReplayScreen(header);
        return ReplayControl::recording(game, std::move(header), options.record);
    }
    return nullptr;
}

/// Plays `frames` frames at the game's frame time and draws the last into an offscreen target
/// (a playback stops early where it ends or differs).
int runScreenshot(const Options& options) {
    std::string error;
    auto context = wm::gl::OffscreenContext::create(options.width, options.height, multisamples(options),
                                                    error, screenDepth(options));
    if (!context) {
        wm::log::error("no offscreen OpenGL ES 3 context: {}", error);
        return kNoContext;
    }
    wm::gl::Renderer renderer;
    if (!initializeRenderer(renderer, options)) return 1;
    GamePlayer game(options.play);
    const std::unique_ptr<ReplayControl> control =
        attachReplay(game, options, context->width(), context->height());
    if (!game.boot()) return 1;
    FrameTimeGraph graph;
    wm::gl::DrawList list;
    int frames = std::max(options.frames, 1);
    if (options.replayFile && options.frames <= 0) frames = int(std::max(options.replayFile->frames, 1L));
    MemoryReturn freed;
    for (int i = 0; i < frames; ++i) {
        const float step = game.frameSeconds();
        game.step(step);
        freed.frameDrawn(game.engine().sceneLoadPending());
        if (control) control->afterFrame();
        // A playback that has stopped draws its last frame.
        if (control && control->stopped()) i = frames - 1;
        graph.record(step);
        // The frames before the last are only stepped: nothing of the game reads the picture.
        game.fitScreen(context->width(), context->height());
        if (i + 1 < frames) continue;
        drawGame(game, renderer, context->width(), context->height(), list);
        if (options.frameTime) drawDebug(graph, game, step, context->width(), context->height(), list);
        releaseRetired(game, renderer);
        context->bind();
        renderer.render(list, context->width(), context->height());
        // Nothing else paces this loop: without the wait the driver queues frame after frame.
        context->finish();
    }
    game.save();
    const bool replayed = !control || control->finish();
    if (!wm::gl::writePng(options.screenshot, context->readPixels())) {
        wm::log::error("{}: the screenshot could not be written", options.screenshot);
        return 1;
    }
    std::printf("screenshot: wrote %s (%d x %d, frame %ld)\n", options.screenshot.c_str(), context->width(),
                context->height(), game.framesRun());
    return replayed ? 0 : 1;
}

/// The windowed loop at the game's frame rate until the window is closed or the game exits;
/// F3 shows and hides the frame-time and stage overlay.
int runWindow(const Options& options) {
    const auto unset = [](const char* name) {
        const char* value = std::getenv(name);
        return !value || !*value;
    };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY")) {
        wm::log::error("no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)");
        return 1;
    }
    GamePlayer game(options.play);
    Window window;
    std::string error;
    if (!window.open(options.width, options.height, multisamples(options), "Wendmoor", game.engine().input(),
                     error, screenDepth(options))) {
        wm::log::error("{}", error);
        return 1;
    }
    wm::gl::Renderer renderer;
    if (!initializeRenderer(renderer, options)) return 1;
#ifdef WM_HAVE_OPENAL
    wm::installOpenALOutput();
#else
    wm::log::info("built without OpenAL: the game plays silently");
#endif
    int pixelWidth = 0, pixelHeight = 0;
    window.framebufferSize(pixelWidth, pixelHeight);
    const std::unique_ptr<ReplayControl> control = attachReplay(game, options, pixelWidth, pixelHeight);
    if (!game.boot()) return 1;
    const bool playback = control && control->isPlayback();
    // A press on the host's overlay (an advert, the quit dialog) does not reach the game; in a
    // playback no press does, and the keys steer the playback (Escape closes the window).
    window.setPressFilter([&](wm::Vec2 pixels) {
        if (playback) return true;
        int width = 0, height = 0;
        window.framebufferSize(width, height);
        return game.hostTakesPress(pixels, width, height);
    });
    if (playback) {
        window.setKeyHandler([&](int key) {
            if (key == GLFW_KEY_SPACE) control->press(ReplayControl::Key::Pause);
            if (key == GLFW_KEY_RIGHT || key == GLFW_KEY_PERIOD) control->press(ReplayControl::Key::Step);
            if (key == GLFW_KEY_F) control->press(ReplayControl::Key::Fast);
            if (key == GLFW_KEY_ESCAPE) window.requestClose();
        });
    }
    FrameTimeGraph graph;
    bool showDebug = options.frameTime;
    wm::gl::DrawList list;
    using Clock = std::chrono::steady_clock;
    // The game steps in its own fixed frames, as the simulator does; drawing follows the display.
    wm::FixedStepper stepper;
    MemoryReturn freed;
    auto last = Clock::now();
    int stepped = 0;
    bool first = true;
    while (!window.shouldClose() && (options.frames <= 0 || stepped < options.frames)) {
        const auto begin = Clock::now();
        const float frameSeconds = game.frameSeconds();
        window.pollEvents();
        const double real = std::chrono::duration<double>(begin - last).count();
        last = begin;
        const int due = first ? 1 : stepper.advance(real, frameSeconds);
        const int steps = control ? control->framesToStep(due) : due;
        first = false;
        for (int i = 0; i < steps; ++i) {
            game.step(frameSeconds);
            ++stepped;
            if (control) control->afterFrame();
            if (game.engine().input().getKeyDown(wm::Key::F3)) showDebug = !showDebug;
        }
        if (game.takeExitRequest()) window.requestClose();
        graph.record(static_cast<float>(real));
        int width = 0, height = 0;
        window.framebufferSize(width, height);
        drawGame(game, renderer, width, height, list);
        if (showDebug) drawDebug(graph, game, frameSeconds, width, height, list);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        releaseRetired(game, renderer);
        renderer.render(list, width, height);
        window.swapBuffers();
        freed.frameDrawn(game.engine().sceneLoadPending());
        // Without a display that paces the swaps, rest until the next game frame is due.
        if (steps == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    game.save();
    wm::audio_output::install(nullptr);
    return !control || control->finish() ? 0 : 1;
}

/// Makes the data folder a playback starts from: --data-dir, or a fresh one of its own; the
/// replay's records are written into it. "" (printed) when it cannot be made.
std::string replayDataFolder(const Options& options, const wendmoor::sim::ReplayFile& file, bool& scratch) {
    std::string data = options.dataDir;
    scratch = data.empty();
    if (scratch) {
        data = (std::filesystem::temp_directory_path() / "wm-replay-XXXXXX").string();
        if (!::mkdtemp(data.data())) {
            std::fprintf(stderr, "replay: cannot make a data folder in %s\n",
                         std::filesystem::temp_directory_path().c_str());
            return {};
        }
    }
    std::error_code made;
    std::filesystem::create_directories(data, made);
    std::string error;
    if (!wendmoor::sim::writeRecords(data, file.records, error)) {
        std::fprintf(stderr, "replay: %s\n", error.c_str());
        return {};
    }
    return data;
}

/// Reads --replay (refusing a replay of other content) or sets up --record; false, printed,
/// when the replay cannot be played here.
bool setUpReplay(Options& options, bool& scratch, std::string& dataFolder) {
    if (!options.replay.empty()) {
        std::string error;
        options.replayFile = wendmoor::sim::loadReplay(options.replay, options.contentDir, error);
        if (!options.replayFile) {
            std::fprintf(stderr, "replay: %s\n", error.c_str());
            return false;
        }
        const wendmoor::sim::ReplayFile& file = *options.replayFile;
        dataFolder = replayDataFolder(options, file, scratch);
        if (dataFolder.empty()) return false;
        wm::setDataDir(dataFolder);
        wm::random::seed(file.seed);
        wendmoor::sim::BotKind kind{};
        if (wendmoor::sim::parseBotKind(file.bot, kind)) options.play.bot = kind;
        options.play.startLevel = file.startLevel;
        options.play.templateKey = file.templateKey;
        options.play.host = file.host;
        options.play.framedAdverts = true;
        // Drawn on the screen it was recorded on.
        options.width = file.screenWidth;
        options.height = file.screenHeight;
        return true;
    }
    if (options.record.empty()) return true;
    // A recorded run needs its seed: an unseeded one is given one from the clock.
    const std::uint64_t seed = options.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    wm::random::seed(seed);
    options.recordHeader =
        wendmoor::sim::ReplayFile{.seed = seed,
                                  .content = wendmoor::sim::contentFingerprint(options.contentDir),
                                  .attempts = 1,
                                  .bot = options.bot.empty() ? "idle" : options.bot,
                                  .startLevel = options.play.startLevel,
                                  .templateKey = options.play.templateKey,
                                  .host = options.play.host,
                                  .records = wendmoor::sim::readRecords(wm::dataDir())};
    options.play.framedAdverts = true;
    return true;
}

} // namespace

// An exception nothing handles ends the process with its message, as it should.
int main(int argc, char** argv) { // NOLINT(bugprone-exception-escape)
    wm::memory::tuneAllocator();
    CLI::App app{"Wendmoor"};
    Options options;
    app.add_option("--width", options.width, "Window width in screen units")->check(CLI::Range(64, 8192));
    app.add_option("--height", options.height, "Window height in screen units")->check(CLI::Range(64, 8192));
    app.add_option("--frames", options.frames, "Frames to run, then exit (0 runs until closed)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", options.screenshot, "Play offscreen and write the last frame to this PNG");
    app.add_flag("--frame-time", options.frameTime,
                 "Start with the frame-time and stage overlay shown (F3 toggles it)");
    app.add_flag("--verbose", options.verbose, "Also show the log's debug lines on standard error");
    app.add_option("--content", options.contentDir, "Content folder (catalog.json, resources/, assets/)")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    app.add_option("--data-dir", options.dataDir, "App data folder for saved records");
    app.add_option("--seed", options.seed, "Random seed; every draw of the run is reproducible");
    app.add_option("--bot", options.bot, "A bot plays at the touch screen: good, idle or random")
        ->check(CLI::IsMember({"good", "idle", "random", "tapper"}));
    app.add_option("--start-level", options.play.startLevel, "Set the saved level to K before playing")
        ->check(CLI::PositiveNumber);
    app.add_option("--template", options.play.templateKey,
                   "Play this level template in place of the level's own");
    app.add_option("--msaa", options.msaa,
                   "Samples per pixel, 0 for none (by default none on a Low device, 4 otherwise)")
        ->check(CLI::Range(0, 16));
    app.add_option("--render-scale", options.renderScale,
                   "Draw the 3D scene at this share of the window's size, 0.25 to 1, and stretch it "
                   "(by default 0.5 on a Low device, 1 otherwise); the interface stays full size")
        ->check(CLI::Range(wm::gl::kMinRenderScale, 1.0f));
    app.add_option("--edge-smoothing", options.smoothEdges,
                   "Soften the 3D scene's stair-stepped edges: on or off (off by default)")
        ->transform(CLI::CheckedTransformer(std::map<std::string, std::string>{{"on", "1"}, {"off", "0"}}));
    app.add_option("--stretch", options.sharpStretch,
                   "Stretch a smaller 3D scene smooth (blended) or sharp (each of its pixels a block; "
                   "by default sharp on a Low device, smooth otherwise)")
        ->transform(
            CLI::CheckedTransformer(std::map<std::string, std::string>{{"sharp", "1"}, {"smooth", "0"}}));
    wendmoor::sim::addHostOptions(app, options.play.host, true);
    auto* record =
        app.add_option("--record", options.record,
                       "Write the run's input, seed, records and content fingerprint to this replay file");
    app.add_option("--replay", options.replay,
                   "Play this replay file back on screen (Space pauses, Right steps, F plays 4x fast)")
        ->check(CLI::ExistingFile)
        ->excludes(record);
    app.add_flag("--ui-gallery", options.uiGallery,
                 "Show every interface control in every state (for developers)");
    CLI11_PARSE(app, argc, argv);

    if (!options.bot.empty()) {
        wendmoor::sim::BotKind kind{};
        if (wendmoor::sim::parseBotKind(options.bot, kind)) options.play.bot = kind;
    }

    if (options.verbose) wm::log::setEchoLevel(wm::LogLevel::Debug);
    if (options.seed) wm::random::seed(*options.seed);
    if (!options.dataDir.empty()) wm::setDataDir(options.dataDir);
    // The synthesised sounds are built beside the binaries.
    wm::audio_output::setClipFolders({executableDir(argv[0]) / ".." / "content-gen"});
    if (!wm::AssetDatabase::instance().setContentRoot(options.contentDir)) {
        wm::log::error("{}/catalog.json: cannot read the asset catalog", options.contentDir);
        return 1;
    }
    if (options.uiGallery)
        return runUiGallery({options.width, options.height, options.frames, options.screenshot});
    bool scratch = false;
    std::string dataFolder;
    if (!setUpReplay(options, scratch, dataFolder)) return 1;
    const int status = options.screenshot.empty() ? runWindow(options) : runScreenshot(options);
    std::error_code removed;
    if (scratch) std::filesystem::remove_all(dataFolder, removed);
    return status;
}
