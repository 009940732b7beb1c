#include "GamePlayer.h"

#include "core/GameDataMgr.h"
#include "data/PlayerData.h"
#include "duel/EnemyCtrl.h"
#include "host/HostAdProtocol.h"
#include "host/PlatformSetting.h"
#include "platform/host/HostBridge.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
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
} // namespace

GamePlayer::GamePlayer(PlayOptions options)
    : options_(std::move(options)),
      bot_(options_.bot ? sim::makeBot(*options_.bot, wm::random::fresh()) : nullptr) {
    host_ = std::make_shared<wm::RecordingHost>(HostAdProtocol());
    host_->setParams("{}");
    wm::HostBridge::setHost(host_);
}

GamePlayer::~GamePlayer() {
    RoadCtrl::templateOverride.clear();
    GameMgr::stepReported.remove(stepToken_);
    UIMgr::panelAsked.remove(panelToken_);
    if (wm::HostBridge::host() == host_) wm::HostBridge::setHost(nullptr);
}

bool GamePlayer::boot() {
    exitRequestsSeen_ = PlatformSetting::Instance().exitRequests;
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

void GamePlayer::step(float seconds) {
    if (bot_) bot_->act(sim::lookAtScene(engine_), engine_.input());
    engine_.frame(seconds);
    host_->advanceFrame();
    ++frames_;
    const int stage = GameMgr::Instance ? static_cast<int>(GameDataMgr::Instance().gameStage) : -1;
    if (stage != lastStage_) {
        lastStage_ = stage;
        wm::log::debug("desktop: frame {}: stage {}", frames_, stage);
    }
    for (PanelType panel : asked_)
        standIns_.panelShown(panel);
    asked_.clear();
    if (attemptBegun_) standIns_.afterFrame();
}

void GamePlayer::attemptBegan() {
    attemptBegun_ = true;
    standIns_.beginAttempt();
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
    list.canvas = &canvasMesh_;
}

void GamePlayer::drawStage(wm::gl::DrawList& list, int width, int height) const {
    const int stage = GameMgr::Instance ? static_cast<int>(GameDataMgr::Instance().gameStage) : -1;
    fillStageStrip(stage, width, height, list);
}

bool GamePlayer::takeExitRequest() {
    const int requests = PlatformSetting::Instance().exitRequests;
    const bool asked = requests != exitRequestsSeen_;
    exitRequestsSeen_ = requests;
    return asked;
}

void GamePlayer::save() {
    if (booted_) PlayerData::Instance().SaveData();
}

} // namespace wendmoor::desktop
