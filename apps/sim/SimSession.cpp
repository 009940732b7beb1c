#include "SimSession.h"

#include "core/GameBoot.h"
#include "core/GameDataMgr.h"
#include "core/GameMgr.h"
#include "data/PlayerData.h"
#include "duel/EnemyCtrl.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "player/PlayerCtrl.h"
#include "ui/UIMgr.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace wendmoor::sim {

namespace {
constexpr float kFrameSeconds = 1.0f / 30.0f;
} // namespace

std::string AttemptReport::jsonLine() const {
    nlohmann::ordered_json line;
    line["level"] = level;
    line["result"] = won ? "win" : "lose";
    line["frames"] = frames;
    line["seconds"] = std::round(seconds * 1000) / 1000;
    line["power"] = power;
    line["ceiling"] = ceiling;
    line["gates_right"] = gatesRight;
    line["gates_wrong"] = gatesWrong;
    line["jewels"] = jewels;
    line["player_hp"] = playerHp;
    line["enemy_hp"] = enemyHp;
    line["blows"] = blows;
    line["obstacles_hit"] = obstaclesHit;
    if (timedOut) line["timed_out"] = true;
    return line.dump();
}

SimSession::SimSession(PlayConfig config)
    : config_(std::move(config)), bot_(makeBot(config_.bot, wm::random::fresh())),
      standIns_(wm::random::fresh()) {}

SimSession::~SimSession() {
    GameMgr::stepObserver = {};
}

bool SimSession::boot() {
    if (config_.startLevel) PlayerData::Instance().curGameLv(*config_.startLevel);
    GameMgr::stepObserver = [this](std::string_view step) { onStep(step); };
    return bootGame(engine_);
}

void SimSession::onStep(std::string_view step) {
    if (!inAttempt_) return;
    if (step == "CameraMgr.BeginFight") {
        const GameDataMgr& run = GameDataMgr::Instance();
        current_.power = run.playerLvNum();
        current_.ceiling = run.playerLvMaxNum;
    }
}

void SimSession::attemptBegan() {
    inAttempt_ = true;
    attemptFrames_ = 0;
    attemptSeconds_ = 0;
    current_ = AttemptReport{};
    current_.level = PlayerData::Instance().curGameLv();
    standIns_.beginAttempt();
    bot_->reset(engine_.input());
}

void SimSession::attemptEnded(bool won, bool timedOut) {
    inAttempt_ = false;
    const GameDataMgr& run = GameDataMgr::Instance();
    current_.won = won;
    current_.timedOut = timedOut;
    current_.frames = attemptFrames_;
    current_.seconds = attemptSeconds_;
    current_.jewels = run.curLvJewelCount;
    current_.blows = run.curLvPlayerAttackCount();
    if (PlayerCtrl* player = PlayerCtrl::Instance) current_.playerHp = player->playerHp();
    if (EnemyCtrl* enemy = EnemyCtrl::Instance) current_.enemyHp = enemy->enemyHp();
    reports_.push_back(current_);
    if (onAttempt_) onAttempt_(current_);
}

void SimSession::frame() {
    bot_->act(lookAtScene(engine_), engine_.input());
    engine_.frame(kFrameSeconds);
    ++framesRun_;

    // A new stage controller is a new load of the main scene: a new attempt.
    if (GameMgr::Instance && GameMgr::Instance != currentStage_) {
        currentStage_ = GameMgr::Instance;
        attemptBegan();
    }
    if (!inAttempt_) return;
    ++attemptFrames_;
    attemptSeconds_ += engine_.clock().deltaTime;

    for (PanelType panel : UIMgr::Instance().takeShownPanels()) {
        standIns_.panelShown(panel);
        if (panel == PanelType::GameEndingPanel) attemptEnded(true, false);
        else if (panel == PanelType::GameLosePanel) attemptEnded(false, false);
        if (!inAttempt_) break;
    }
    if (inAttempt_ && attemptFrames_ >= config_.maxFramesPerAttempt) {
        wm::log::error("sim: level {} did not end within {} frames; counted as lost", current_.level,
                       config_.maxFramesPerAttempt);
        attemptEnded(false, true);
        standIns_.panelShown(PanelType::GameLosePanel);
    }
    standIns_.afterFrame();
}

std::vector<AttemptReport> SimSession::play(const std::function<void(const AttemptReport&)>& onAttempt) {
    onAttempt_ = onAttempt;
    // However the attempts go, the run stops: a whole attempt budget plus the boot.
    const long limit = static_cast<long>(config_.attempts + 1) * (config_.maxFramesPerAttempt + 300);
    while (static_cast<int>(reports_.size()) < config_.attempts && framesRun_ < limit) frame();
    // Let the last screen's choice reach the saved progress (a win raises the level).
    for (int i = 0; i < 120 && static_cast<int>(reports_.size()) >= config_.attempts; ++i) {
        if (!GameMgr::Instance || GameMgr::Instance == currentStage_) frame();
        else break;
    }
    onAttempt_ = {};
    return reports_;
}

} // namespace wendmoor::sim
