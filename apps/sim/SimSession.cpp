/*
 * Plays the game in fixed frames, with a bot or a replay giving the input, and gathers a report
 * for each attempt. Stage steps open an attempt and panel requests close it, but the report goes
 * out later, when the next attempt begins or play() finishes, because rewards, adverts and
 * upgrades can still follow the end. Two flags carry this state: inAttempt_ while frames are
 * counted, and ended_ while a result waits to be reported. A revival turns the second back into
 * the first.
 */
#include "SimSession.h"

#include "core/GameDataMgr.h"
#include "data/PlayerData.h"
#include "duel/EnemyCtrl.h"
#include "host/HostAdProtocol.h"
#include "platform/host/HostBridge.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/spline/SplineFollower.h"
#include "player/PlayerCtrl.h"
#include "stage/GameBoot.h"
#include "stage/GameMgr.h"
#include "track/ModifierElementCtrl.h"
#include "track/RoadCtrl.h"
#include "track/obstacles/ObstacleHit.h"
#include "ui/UIMgr.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace wendmoor::sim {

namespace {
// Every frame advances the game by the same time, whatever the real clock says, so a playback
// takes the same steps as the recording.
constexpr float kFrameSeconds = 1.0f / 30.0f;
/// Frames a player looks at an advert before pressing its close button.
constexpr int kAdvertReadFrames = 20;
} // namespace

// Replays store this line and compare it as text, so the order of the keys and the rounding are
// part of the result.
std::string AttemptReport::jsonLine() const {
    nlohmann::ordered_json line;
    line["level"] = level;
    line["result"] = won ? "win" : "lose";
    line["frames"] = frames;
    // Keeps three decimals: 12.34567 becomes 12345.67, is rounded to 12346 and is written as
    // 12.346.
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
    line["duel_frames"] = duelFrames;
    line["panels"] = panels;
    line["upgrades"] = upgrades;
    line["chest"] = chest ? nlohmann::ordered_json(*chest) : nlohmann::ordered_json();
    line["revived"] = revived;
    line["tripled"] = tripled;
    line["jewels_paid"] = jewelsPaid;
    line["ads"] = ads;
    line["events"] = events;
    if (timedOut) line["timed_out"] = true;
    return line.dump();
}

// The bot is made from config_, since the parameter has already been moved from. The host is
// installed here so that it is in place before boot() starts the game.
SimSession::SimSession(PlayConfig config)
    : config_(std::move(config)), bot_(makeBot(config_.bot, wm::random::fresh(), config_.choices)) {
    host_ = std::make_shared<wm::RecordingHost>(HostAdProtocol());
    host_->setParams(config_.host.adParams);
    host_->setAdAnswer(config_.host.ads);
    wm::HostBridge::setHost(host_);
}

// The listeners capture this session, so they are removed before it goes. The host is cleared only
// if it is still this session's own.
SimSession::~SimSession() {
    RoadCtrl::templateOverride.clear();
    GameMgr::stepReported.remove(stepToken_);
    ModifierElementCtrl::gatePassed.remove(gateToken_);
    ObstacleHit::obstacleHit.remove(obstacleToken_);
    UIMgr::panelAsked.remove(panelToken_);
    if (wm::HostBridge::host() == host_) wm::HostBridge::setHost(nullptr);
}

// Listeners, saved level and template are all set before bootGame, so that an attempt begun during
// the boot is heard and starts from the chosen level.
bool SimSession::boot() {
    gateToken_ = ModifierElementCtrl::gatePassed.add([this](bool right) {
        if (!inAttempt_) return;
        ++(right ? current_.gatesRight : current_.gatesWrong);
    });
    obstacleToken_ = ObstacleHit::obstacleHit.add([this](const std::string&) {
        if (inAttempt_) ++current_.obstaclesHit;
    });
    // Requests are only queued here; runFrame sorts them out once the engine's frame is over.
    panelToken_ =
        UIMgr::panelAsked.add([this](PanelType type, bool opened) { asked_.emplace_back(type, opened); });
    if (config_.startLevel) PlayerData::Instance().curGameLv(*config_.startLevel);
    RoadCtrl::templateOverride = config_.templateKey;
    stepToken_ = GameMgr::stepReported.add([this](const StageEvent& event) { onStep(event); });
    return bootGame(engine_);
}

void SimSession::onStep(const StageEvent& event) {
    if (event.step == StageStep::AttemptBegan) {
        // The next attempt's beginning is what completes the previous one. The report must go out
        // before attemptBegan() clears current_.
        if (ended_) attemptReported();
        ++attemptsBegun_;
        attemptBegan();
        return;
    }
    if (event.step == StageStep::PlayerReborn && ended_ && !current_.won) {
        // Revived by an advert: the attempt goes on.
        ended_ = false;
        inAttempt_ = true;
        current_.revived = true;
        return;
    }
    if (!inAttempt_) return;
    if (event.step == StageStep::CameraBeginFight) {
        // A second duel after a revival overwrites these two values, while duelBegan_ keeps the
        // first start, so the duel's length covers both.
        current_.power = event.power;
        current_.ceiling = event.ceiling;
        if (duelBegan_ < 0) duelBegan_ = attemptFrames_;
    }
}

void SimSession::attemptBegan() {
    inAttempt_ = true;
    attemptFrames_ = 0;
    attemptSeconds_ = 0;
    // -1 means no duel has begun, since 0 is a valid frame number.
    duelBegan_ = -1;
    current_ = AttemptReport{};
    chestOpened_ = false;
    current_.level = PlayerData::Instance().curGameLv();
    skillLevelsAtStart_ = skillLevels();
    // Remembers how many host calls came earlier, so the report lists only those of this attempt.
    attemptFirstCall_ = host_->callCount();
    bot_->reset(engine_.input());
}

// The two levels are summed so that one subtraction counts the upgrades: from 3 + 2 to 4 + 3 is 2
// upgrades.
int SimSession::skillLevels() {
    const PlayerData& data = PlayerData::Instance();
    return data.hpSkillLv() + data.damageSkillLv();
}

// Takes the values as they stand at the end and leaves the report open. After a revival it runs a
// second time and replaces the earlier result.
void SimSession::attemptEnded(bool won, bool timedOut) {
    inAttempt_ = false;
    const GameDataMgr& run = GameDataMgr::Instance();
    current_.won = won;
    current_.timedOut = timedOut;
    current_.frames = attemptFrames_;
    current_.seconds = attemptSeconds_;
    // A duel begun at frame 400 of an attempt that ends at frame 520 lasted 120 frames.
    if (duelBegan_ >= 0) current_.duelFrames = attemptFrames_ - duelBegan_;
    current_.jewels = run.curLvJewelCount;
    current_.blows = run.curLvPlayerAttackCount();
    current_.upgrades = skillLevels() - skillLevelsAtStart_;
    if (chestOpened_) current_.chest = run.GetAdditionalPower;
    if (PlayerCtrl* player = PlayerCtrl::Instance) current_.playerHp = player->playerHp();
    if (EnemyCtrl* enemy = EnemyCtrl::Instance) current_.enemyHp = enemy->enemyHp();
    ended_ = true;
    jewelsAtEnd_ = PlayerData::Instance().curJewelCount();
}

void SimSession::attemptReported() {
    ended_ = false;
    // Counts what the balance gained since the end: 100 jewels then and 150 now gives 50 paid.
    current_.jewelsPaid = PlayerData::Instance().curJewelCount() - jewelsAtEnd_;
    current_.ads.clear();
    current_.events.clear();
    const std::vector<wm::RecordingHost::Call> calls = host_->calls();
    // The start is limited to the list's length, so a list shorter than the remembered count gives
    // no entries.
    for (std::size_t i = std::min(attemptFirstCall_, calls.size()); i < calls.size(); ++i) {
        if (calls[i].name == "showAd") current_.ads.push_back(calls[i].args.at(1));
        if (calls[i].name == "SendEvent") current_.events.push_back(calls[i].args.at(0));
    }
    current_.tripled = std::find(current_.events.begin(), current_.events.end(), "ADMultRewardFinish") !=
                       current_.events.end();
    reports_.push_back(current_);
    if (onAttempt_) onAttempt_(current_);
}

// Returns whether an advert covers the game. The counter returns to zero whenever none is up, so
// each advert shown after a gap gets its full reading time.
bool SimSession::playerAtAdvert() {
    const auto& advert = host_->screen().fullScreen();
    if (!advert) {
        framesOnAdvert_ = 0;
        return false;
    }
    // The finger the bot held is lifted when the advert comes up; the offers it has taken in
    // the attempt stay taken.
    if (framesOnAdvert_ == 0) bot_->liftFinger(engine_.input());
    // The count rises even while the advert is not yet waiting for the player. From the 20th frame
    // on, the close button is tapped at its centre in every frame where the advert waits.
    if (++framesOnAdvert_ >= kAdvertReadFrames && advert->waitsForPlayer) {
        const wm::AdScreen::Rect& close = wm::AdScreen::kCloseButton;
        host_->screen().tap(close.x + close.width / 2, close.y + close.height / 2);
    }
    return true;
}

void SimSession::frame() {
    // Taken before runFrame raises framesRun_, so all three hooks see the same index.
    const long number = framesRun_;
    // An advert covers the game: the player's touches go to it.
    const bool atAdvert = playerAtAdvert();
    // A replay's inputs are reported even under an advert, which keeps them on their recorded
    // frames. The tap that closes an advert goes to the host's screen and not to this input, so a
    // playback makes it again itself.
    if (hooks_.input) {
        hooks_.input(number, engine_.input());
    } else if (!atAdvert) {
        lookAtScene(engine_, view_);
        bot_->act(view_, engine_.input());
    }
    if (hooks_.running) hooks_.running(number);
    runFrame();
    if (hooks_.ran) hooks_.ran(number);
}

void SimSession::runFrame() {
    engine_.frame(kFrameSeconds);
    host_->advanceFrame();
    // The host sends its settings once the boot scene has started.
    if (++framesRun_ == 1) sendHostMessages(config_.host.messages);

    // While a result waits, requested panels are still added to its list, but no frames or seconds
    // are counted.
    if (ended_) {
        // The screens the ending one hands over to belong to the attempt it ended.
        for (const auto& [panel, opened] : asked_)
            if (opened) current_.panels.emplace_back(panelTypeText(panel));
        asked_.clear();
    }
    if (!inAttempt_) return;
    ++attemptFrames_;
    attemptSeconds_ += engine_.clock().deltaTime;

    std::vector<std::pair<PanelType, bool>> asked;
    // Empties the queue in one step, so that each request is handled once.
    asked.swap(asked_);
    for (const auto& [panel, opened] : asked) {
        if (opened) current_.panels.emplace_back(panelTypeText(panel));
        if (opened && panel == PanelType::ChestUIPanel) chestOpened_ = true;
        // These two panels decide the result, and the request alone is enough: whether the panel
        // really opened is not asked.
        if (panel == PanelType::GameEndingPanel)
            attemptEnded(true, false);
        else if (panel == PanelType::GameLosePanel)
            attemptEnded(false, false);
        if (!inAttempt_) break;
    }
    // Checked after the panels, so an attempt that ends on its last permitted frame keeps its real
    // result.
    if (inAttempt_ && attemptFrames_ >= config_.maxFramesPerAttempt) {
        wm::log::error("sim: level {} did not end within {} frames; counted as lost", current_.level,
                       config_.maxFramesPerAttempt);
        if (PlayerCtrl* player = PlayerCtrl::Instance) {
            wm::SceneObject* model = player->charGO.get();
            wm::SplineFollower* follower = player->playerSF.get();
            const wm::Vec3 local = model ? model->transform().localPosition() : wm::Vec3{};
            wm::log::error(
                "sim: stage {}, speed {}, road {:.3f}, runner at ({:.2f}, {:.2f}, {:.2f}) in its holder",
                static_cast<int>(GameDataMgr::Instance().gameStage), GameDataMgr::Instance().playerSpeed(),
                follower ? follower->percent() : -1.0, local.x, local.y, local.z);
        }
        // Must come before the restart: it sets ended_, and that makes the next AttemptBegan send
        // this report.
        attemptEnded(false, true);
        // The run is abandoned: the level starts again as a player's restart would.
        if (GameMgr* mgr = GameMgr::Instance) mgr->BeginRestartLv();
    }
}

// The limit covers one attempt more than asked for and 300 further frames for each. With 3
// attempts of at most 9000 frames it is 4 * 9300 = 37200.
std::vector<AttemptReport> SimSession::play(const std::function<void(const AttemptReport&)>& onAttempt) {
    onAttempt_ = onAttempt;
    // However the attempts go, the run stops: a whole attempt budget plus the boot.
    const long limit = static_cast<long>(config_.attempts + 1) * (config_.maxFramesPerAttempt + 300);
    // Counts a result still waiting for its report as well, so the frame loop stops as soon as the
    // last attempt ends.
    const auto known = [this] { return static_cast<int>(reports_.size()) + (ended_ ? 1 : 0); };
    for (;;) {
        // The loop after this one gives the last screen up to 1200 frames, 40 seconds of game
        // time, to settle. If a revival clears ended_ meanwhile, known() drops by one and this
        // loop takes up play again.
        while (known() < config_.attempts && framesRun_ < limit)
            frame();
        // The last screen is answered and its choice reaches the saved progress (a win raises
        // the level) before the last report goes out.
        for (int i = 0; i < 30 * 40 && ended_; ++i)
            frame();
        // A revival on the last screen takes the attempt up again: it plays on to its end.
        if (ended_ || known() >= config_.attempts || framesRun_ >= limit) break;
    }
    // No further attempt will begin to send the last report, so it is sent here.
    if (ended_) attemptReported();
    // Dropped because the callback may refer to objects of the caller that do not outlive this
    // call.
    onAttempt_ = {};
    return reports_;
}

std::vector<AttemptReport>
SimSession::playFrames(long frames, const std::function<void(const AttemptReport&)>& onAttempt) {
    onAttempt_ = onAttempt;
    // The number is a total counted from boot, not frames to add: after 100 frames, asking for 150
    // runs 50 more.
    while (framesRun_ < frames)
        frame();
    onAttempt_ = {};
    return reports_;
}

} // namespace wendmoor::sim
