// wendmoor for the browser: the desktop game compiled to WebAssembly. Emscripten's GLFW opens
// the WebGL 2 context on the page's canvas, the page's touches and mouse become the game's
// touches, sound plays through emscripten's OpenAL, saves live in IndexedDB (mounted at /data
// and synced after every durable write, see pre.js), and the browser drives the loop: each
// animation frame plays the game's fixed frames that are due and draws once.
//
// The page passes its query options as the command line: `?bot=good&seed=1&frames=230` plays
// seeded with the good bot and holds the 230th frame.

#include "BrowserInput.h"
#include "GamePlayer.h"
#include "core/GameDataMgr.h"
#include "data/PlayerData.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioOutput.h"
#include "platform/gl/Renderer.h"
#include "platform/host/AdProtocol.h"
#include "platform/host/DevelopmentHost.h"
#include "platform/log/Log.h"
#include "platform/openal/OpenALBackend.h"
#include "platform/random/Random.h"
#include "platform/storage/DataFolder.h"
#include "platform/system/SystemInfo.h"
#include "platform/time/FixedStepper.h"
#include "stage/GameMgr.h"

#include <CLI/CLI.hpp>
#include <GLES3/gl3.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

extern "C" {
// From library.js.
void wm_web_frame_drawn(int frame, int playable);
void wm_web_unlock_audio();
void wm_web_host_screens(const char* json);
void wm_web_analytics(const char* line);
void wm_web_ended();
}

namespace {

using wendmoor::desktop::GamePlayer;
using wendmoor::desktop::PlayOptions;
using wendmoor::web::BrowserInput;

constexpr const char* kCanvas = "#canvas";
/// Where the page's packed content and the build's synthesised sounds are mounted.
constexpr const char* kContentDir = "/content";
constexpr const char* kGeneratedDir = "/content-gen";
/// The overlay's glyphs, cut from the desktop's CJK font at build time.
/// The IndexedDB-backed app data folder (mounted and filled by pre.js before main runs).
constexpr const char* kDataDir = "/data";

struct Options {
    std::optional<std::uint64_t> seed;
    std::string bot;
    /// How the development host answers adverts (reward, fail, never, decline).
    std::string ads;
    /// Frames to play before holding the picture (0 plays on).
    long frames = 0;
    PlayOptions play;
};

/// Running averages of a frame's costs, in milliseconds, for the page's test hook.
struct Timing {
    double stepMs = 0;
    double drawMs = 0;
    void add(double& average, double value) {
        average = average == 0 ? value : average * 0.95 + value * 0.05;
    }
};

struct App {
    Options options;
    std::unique_ptr<GamePlayer> game;
    GLFWwindow* window = nullptr;
    wm::gl::Renderer* renderer = nullptr;
    wm::gl::DrawList list;
    wm::FixedStepper stepper;
    Timing timing;
    double lastNow = 0;
    long frames = 0;
    long drawn = 0;
    bool playableSeen = false;
    std::string state;
    /// What the page's host overlay shows, as last sent to it.
    std::string hostScreens;
    std::size_t analyticsSent = 0;
};

App& app() {
    static App* instance = new App; // lives as long as the page
    return *instance;
}

/// The canvas's drawing buffer follows its size on the page times the device pixel ratio.
void fitCanvas(int& width, int& height) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int wanted[2] = {int(cssWidth * ratio + 0.5), int(cssHeight * ratio + 0.5)};
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    if (wanted[0] > 0 && wanted[1] > 0 && (wanted[0] != width || wanted[1] != height)) {
        emscripten_set_canvas_element_size(kCanvas, wanted[0], wanted[1]);
        width = wanted[0];
        height = wanted[1];
    }
}

int stageNow() {
    return wendmoor::GameMgr::Instance ? static_cast<int>(wendmoor::GameDataMgr::Instance().gameStage) : -1;
}

/// The development host's screens as the page's overlay shows them: the full-screen advert
/// (kind, placement, whole seconds left, whether it may be closed), the strips, the toasts and
/// the quit dialog. Sent when it changes.
void publishHost(App& a) {
    const wm::DevelopmentHost& host = a.game->host();
    nlohmann::json screens = nlohmann::json::object();
    if (const auto& shown = host.screen().fullScreen()) {
        screens["advert"] = {{"type", shown->type},
                             {"spot", shown->spot},
                             {"seconds", int(std::ceil(host.advertSecondsLeft()))},
                             {"closable", shown->closable}};
    }
    nlohmann::json strips = nlohmann::json::array();
    for (const wm::AdScreen::Shown& strip : host.screen().strips())
        strips.push_back({{"type", strip.type}, {"spot", strip.spot}, {"height", strip.look.stripHeight}});
    screens["strips"] = std::move(strips);
    nlohmann::json toasts = nlohmann::json::array();
    for (const wm::DevelopmentHost::Toast& toast : host.toasts())
        toasts.push_back(toast.text);
    screens["toasts"] = std::move(toasts);
    screens["quit"] = host.quitAsked();
    std::string text = screens.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text != a.hostScreens) {
        a.hostScreens = std::move(text);
        wm_web_host_screens(a.hostScreens.c_str());
    }
    // Analytics go to the browser's console, one JSON line each.
    const std::vector<std::string>& lines = host.analyticsLines();
    const std::size_t fresh = std::min(host.analyticsMade() - a.analyticsSent, lines.size());
    for (std::size_t i = lines.size() - fresh; i < lines.size(); ++i)
        wm_web_analytics(lines[i].c_str());
    a.analyticsSent = host.analyticsMade();
}

void frame() {
    App& a = app();
    GamePlayer& game = *a.game;
    const double now = emscripten_get_now();
    const double real = a.lastNow == 0 ? game.frameSeconds() : (now - a.lastNow) / 1000.0;
    a.lastNow = now;
    const bool held = a.options.frames > 0 && a.frames >= a.options.frames;
    int steps = held ? 0 : a.stepper.advance(real, game.frameSeconds());
    if (a.options.frames > 0) steps = int(std::min<long>(steps, a.options.frames - a.frames));
    for (int i = 0; i < steps; ++i) {
        const double begin = emscripten_get_now();
        game.step(game.frameSeconds());
        a.timing.add(a.timing.stepMs, emscripten_get_now() - begin);
        ++a.frames;
    }
    publishHost(a);
    if (game.takeExitRequest()) {
        // The player said yes to "quit?": a page cannot close itself, so it says the game ended.
        game.save();
        wm_web_ended();
    }

    const double begin = emscripten_get_now();
    int width = 0, height = 0;
    fitCanvas(width, height);
    game.draw(a.list, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (std::uint64_t id : game.scene().takeRetiredMeshIds())
        a.renderer->releaseMesh(id);
    a.renderer->render(a.list, width, height);
    a.timing.add(a.timing.drawMs, emscripten_get_now() - begin);
    ++a.drawn;
    const bool playable = stageNow() == static_cast<int>(wendmoor::GameStage::Preparing);
    wm_web_frame_drawn(int(a.frames), playable && !a.playableSeen ? 1 : 0);
    a.playableSeen = a.playableSeen || playable;
}

void frameCallback(void*) {
    frame();
}

bool openWindow(App& a) {
    if (!glfwInit()) {
        wm::log::error("web: cannot start GLFW");
        return false;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_SAMPLES, 4);
    int width = 0, height = 0;
    fitCanvas(width, height);
    a.window =
        glfwCreateWindow(width > 0 ? width : 540, height > 0 ? height : 960, "Wendmoor", nullptr, nullptr);
    if (!a.window) {
        wm::log::error("web: cannot make a WebGL 2 context on the canvas");
        return false;
    }
    glfwMakeContextCurrent(a.window);
    wm::SystemInfo& system = wm::SystemInfo::current();
    system.graphicsInterface = wm::GraphicsInterface::OpenGLES3;
    if (const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION)))
        system.graphicsDeviceVersion = version;
    return true;
}

} // namespace

extern "C" {

/// The page's test hook: what the game shows now, as JSON text (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* wm_web_state() {
    App& a = app();
    if (!a.game) return "{}";
    const int level = wendmoor::GameMgr::Instance ? wendmoor::PlayerData::Instance().curGameLv() : 0;
    const auto view = wendmoor::sim::lookAtScene(a.game->engine());
    // Ready as a player sees it: the level stands ready, nothing covers it, a tap would start it.
    const bool waitingForTap = view.phase == wendmoor::sim::BotView::Phase::ReadyToStart;
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(kCanvas, &width, &height);
    // The home panel's element buttons where a finger taps them; "advert" marks one that asks
    // for an advert before it lends its element.
    std::string elements;
    for (const wendmoor::sim::ScreenButton& button : view.home.elementButtons)
        elements += fmt::format("{}{{\"at\":[{},{}],\"advert\":{}}}", elements.empty() ? "" : ",",
                                button.at.x, button.at.y, button.advert);
    a.state = fmt::format(
        "{{\"frame\":{},\"drawn\":{},\"level\":{},\"stage\":{},\"waitingForTap\":{},"
        "\"startAt\":[{},{}],\"runnerLateral\":{:.3f},\"canvas\":[{},{}],\"held\":{},\"dropped\":{},"
        "\"stepMs\":{:.3f},\"drawMs\":{:.3f},\"inputEvents\":{},\"elements\":[{}],\"slotsFilled\":{}}}",
        a.frames, a.drawn, level, stageNow(), waitingForTap, view.startAt.x, view.startAt.y,
        view.runnerLateral, width, height, a.options.frames > 0 && a.frames >= a.options.frames,
        a.stepper.dropped(), a.timing.stepMs, a.timing.drawMs, BrowserInput::eventCount(), elements,
        view.home.slotsFilled);
    return a.state.c_str();
}

/// A press on the page's host overlay: 0 the advert's close button, 1 "yes" and 2 "no" of the
/// quit dialog. It goes to the host as a tap at that control's rectangle, as on the desktop.
EMSCRIPTEN_KEEPALIVE int wm_web_host_press(int control) {
    App& a = app();
    if (!a.game || control < 0 || control > 2) return 0;
    const wm::AdScreen::Rect rects[] = {wm::AdScreen::kCloseButton, wm::DevelopmentHost::kQuitYes,
                                        wm::DevelopmentHost::kQuitNo};
    const wm::AdScreen::Rect& r = rects[control];
    const bool taken = a.game->host().tap(r.x + r.width / 2, r.y + r.height / 2);
    publishHost(a);
    return taken ? 1 : 0;
}

/// Writes the player's progress now (the page calls it when it is hidden or closed).
EMSCRIPTEN_KEEPALIVE void wm_web_save() {
    if (app().game) app().game->save();
}

} // extern "C"

int main(int argc, char** argv) {
    App& a = app();
    CLI::App cli{"Wendmoor in the browser"};
    cli.add_option("--seed", a.options.seed, "Random seed; every draw of the run is reproducible");
    cli.add_option("--bot", a.options.bot, "A bot plays at the touch screen: good, idle or random")
        ->check(CLI::IsMember({"good", "idle", "random"}));
    cli.add_option("--ads", a.options.ads, "How adverts are answered: reward, fail, never or decline")
        ->check(CLI::IsMember({"reward", "fail", "never", "decline"}));
    cli.add_option("--frames", a.options.frames, "Frames to play, then hold the picture (0 plays on)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--start-level", a.options.play.startLevel, "Set the saved level to K before playing")
        ->check(CLI::PositiveNumber);
    cli.add_option("--template", a.options.play.templateKey,
                   "Play this level template in place of the level's own");
    // The page passes only options it has checked (the build catches no exceptions).
    cli.parse(argc, argv);
    if (!a.options.bot.empty()) {
        wendmoor::sim::BotKind kind{};
        if (wendmoor::sim::parseBotKind(a.options.bot, kind)) a.options.play.bot = kind;
    }
    if (!a.options.ads.empty()) wm::parseAdAnswer(a.options.ads, a.options.play.host.ads);
    if (a.options.seed) wm::random::seed(*a.options.seed);
    wm::setDataDir(kDataDir);
    wm::audio_output::setClipFolders({kGeneratedDir});
    if (!wm::AssetDatabase::instance().setContentRoot(kContentDir)) {
        wm::log::error("{}/catalog.json: cannot read the asset catalog", kContentDir);
        return 1;
    }
    // The page shows the development host's screens and passes its analytics to the console.
    a.options.play.hostScreensByApp = true;
    a.game = std::make_unique<GamePlayer>(a.options.play);
    if (!openWindow(a)) return 1;
    a.renderer = new wm::gl::Renderer; // needs the context; lives as long as the page
    if (!a.renderer->initialize()) return 1;
    BrowserInput::install(kCanvas, a.game->engine().input());
    wm::installOpenALOutput();
    wm_web_unlock_audio();
    if (!a.game->boot()) return 1;
    emscripten_set_main_loop_arg(frameCallback, nullptr, 0, false);
    return 0;
}
