#include "GamePlayer.h"

#include "core/GameDataMgr.h"
#include "data/PlayerData.h"
#include "duel/EnemyCtrl.h"
#include "host/HostAdProtocol.h"
#include "platform/host/HostBridge.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/storage/DataFolder.h"
#include "platform/system/SystemInfo.h"
#include "player/PlayerCtrl.h"
#include "stage/GameBoot.h"
#include "stage/GameMgr.h"
#include "track/RoadCtrl.h"
#include "ui/UIMgr.h"

#include <utility>

namespace wendmoor::desktop {
namespace {
constexpr int kDefaultFrameRate = 30;
/// Frames a bot looks at an advert before pressing its close button (with --ads decline).
constexpr int kAdvertReadFrames = 20;

/// analytics.jsonl in the data folder ("" keeps the lines in memory when it cannot be made).
std::filesystem::path analyticsFile() {
    if (!wm::DataFolder::ensureExists()) return {};
    return wm::dataDir() / wm::DevelopmentHost::kAnalyticsFileName;
}
} // namespace

GamePlayer::GamePlayer(PlayOptions options) : options_(std::move(options)) {
    // Only the bots and the particles draw generators of their own, so a run without a bot
    // plays as the simulator's does (which always makes one); only the particles differ.
    if (options_.bot) bot_ = sim::makeBot(*options_.bot, wm::random::fresh());
    host_ = std::make_shared<wm::DevelopmentHost>(
        HostAdProtocol(), options_.hostScreensByApp ? std::filesystem::path{} : analyticsFile());
    host_->setParams(options_.host.adParams);
    host_->setAdAnswer(options_.host.ads);
    // A recorded attempt meets its adverts' ends on the frames the simulator's host gives them.
    if (options_.framedAdverts)
        host_->countInFrames(wm::RecordingHost::kDefaultRewardFrames, 1.0 / kDefaultFrameRate);
    wm::HostBridge::setHost(host_);
}

GamePlayer::~GamePlayer() {
    RoadCtrl::templateOverride.clear();
    GameMgr::stepReported.remove(stepToken_);
    UIMgr::panelAsked.remove(panelToken_);
    if (wm::HostBridge::host() == host_) wm::HostBridge::setHost(nullptr);
}

bool GamePlayer::boot() {
    panelToken_ = UIMgr::panelAsked.add([this](PanelType type, bool) { asked_.push_back(type); });
    if (options_.startLevel) PlayerData::Instance().curGameLv(*options_.startLevel);
    RoadCtrl::templateOverride = options_.templateKey;
    stepToken_ = GameMgr::stepReported.add([this](const StageEvent& event) {
        if (event.step == StageStep::AttemptBegan) attemptBegan();
    });
    booted_ = bootGame(engine_);
    return booted_;
}

float GamePlayer::frameSeconds() const {
    const int rate = engine_.clock().targetFrameRate;
    return 1.0f / float(rate > 0 ? rate : kDefaultFrameRate);
}

bool GamePlayer::botAtAdvert() {
    if (!host_->screen().fullScreen()) {
        framesOnAdvert_ = 0;
        return false;
    }
    // The finger the bot held is lifted when the advert comes up (the offers it has taken in the
    // attempt stay taken); with --ads decline it presses the close button once it has read the
    // advert.
    if (bot_ && framesOnAdvert_ == 0) bot_->liftFinger(engine_.input());
    if (++framesOnAdvert_ >= kAdvertReadFrames && bot_ && options_.host.ads == wm::AdAnswer::Decline) {
        const wm::AdScreen::Rect& close = wm::AdScreen::kCloseButton;
        host_->tap(close.x + close.width / 2, close.y + close.height / 2);
    }
    return true;
}

void GamePlayer::step(float seconds) {
    const long number = frames_;
    // The host's overlay covers the game: a bot waits in front of it.
    const bool covered = botAtAdvert() || host_->quitAsked();
    if (hooks_.input)
        hooks_.input(number, engine_.input());
    else if (bot_ && !covered)
        bot_->act(sim::lookAtScene(engine_), engine_.input());
    if (hooks_.running) hooks_.running(number);
    engine_.frame(seconds);
    host_->update(seconds);
    // The host sends its settings once the boot scene has started.
    if (frames_ == 0) sim::sendHostMessages(options_.host.messages);
    ++frames_;
    const int stage = GameMgr::Instance ? static_cast<int>(GameDataMgr::Instance().gameStage) : -1;
    if (stage != lastStage_) {
        lastStage_ = stage;
        wm::log::debug("desktop: frame {}: stage {}", frames_, stage);
    }
    for (PanelType panel : asked_) {
        if (attemptBegun_ && (panel == PanelType::GameEndingPanel || panel == PanelType::GameLosePanel))
            ++attemptsEnded_;
    }
    asked_.clear();
    if (hooks_.ran) hooks_.ran(number);
}

void GamePlayer::attemptBegan() {
    attemptBegun_ = true;
    if (bot_) bot_->reset(engine_.input());
}

void GamePlayer::fitScreen(int width, int height) {
    wm::SystemInfo& system = wm::SystemInfo::current();
    if (width > 0 && height > 0 && (system.screenWidth != width || system.screenHeight != height)) {
        system.screenWidth = width;
        system.screenHeight = height;
        system.safeArea = {0, 0, float(width), float(height)};
    }
}

void GamePlayer::draw(wm::gl::DrawList& list, int width, int height) {
    fitScreen(width, height);
    scene_.fill(engine_, height > 0 ? float(width) / float(height) : 0.0f, list);
    canvasBatcher_.build(engine_, canvasMesh_);
    if (!options_.hostScreensByApp) {
        hostOverlay_.update(*host_);
        hostOverlay_.append(canvasBatcher_, canvasMesh_);
    }
    list.canvas = &canvasMesh_;
    // A vibration pulse shakes the picture slightly: the camera moves by a few pixels' worth.
    const float dx = host_->shakeX(), dy = host_->shakeY();
    // About six world units span the screen's width at the runner's distance.
    if (dx != 0 || dy != 0) list.camera.position += list.camera.rotation * wm::Vec3(dx, dy, 0) * 6.0f;
}

bool GamePlayer::hostTakesPress(wm::Vec2 pixels, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    return host_->tap(pixels.x / float(width), pixels.y / float(height));
}

void GamePlayer::drawStage(wm::gl::DrawList& list, int width, int height) const {
    const int stage = GameMgr::Instance ? static_cast<int>(GameDataMgr::Instance().gameStage) : -1;
    fillStageStrip(stage, width, height, list);
}

bool GamePlayer::takeExitRequest() {
    if (exitTaken_ || !host_->quitConfirmed()) return false;
    exitTaken_ = true;
    return true;
}

void GamePlayer::save() {
    if (booted_) PlayerData::Instance().SaveData();
}

} // namespace wendmoor::desktop
