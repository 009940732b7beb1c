#pragma once
/// SimSession: the game played headless. Boots the game in its own engine, runs fixed 1/30 s
/// frames with a bot at the touch screen, answers the screens that do not exist yet, and
/// reports every level attempt.

#include "Bots.h"
#include "HostOptions.h"
#include "PanelStandIns.h"
#include "ReplaySession.h"
#include "core/PanelType.h"
#include "platform/host/RecordingHost.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Event.h"
#include "stage/StageStep.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wendmoor::sim {

struct PlayConfig {
    /// Attempts to play; a lost level is attempted again.
    int attempts = 1;
    BotKind bot = BotKind::Good;
    /// What the bot answers on the screens where a player decides.
    BotChoices choices;
    /// Sets the saved level before playing.
    std::optional<int> startLevel;
    /// Plays this level template in place of the level's own.
    std::string templateKey;
    /// An attempt that has not ended after this many frames counts as lost.
    int maxFramesPerAttempt = 30 * 240;
    /// How the host app answers adverts, what it sends after boot, its advert parameters.
    HostOptions host;
};

/// One level attempt, as the simulator prints it.
struct AttemptReport {
    int level = 0;
    bool won = false;
    bool timedOut = false;
    long frames = 0;
    double seconds = 0;
    int power = 0;   ///< at the finish line
    int ceiling = 0; ///< at the finish line
    int gatesRight = 0;
    int gatesWrong = 0;
    int jewels = 0;
    int playerHp = 0;
    int enemyHp = 0;
    int blows = 0;
    int obstaclesHit = 0;
    /// The placements the host was asked to show adverts at, in order.
    std::vector<std::string> ads;
    /// The analytics events sent (their plain names), in order.
    std::vector<std::string> events;
    /// Frames from crossing the finish line to the end; 0 when the duel was not reached.
    long duelFrames = 0;
    /// The screens opened in the attempt, in order (those stood in for included).
    std::vector<std::string> panels;
    /// Upgrades bought in the attempt.
    int upgrades = 0;
    /// A chest dialog opened: whether its extra power was taken; nothing without one.
    std::optional<bool> chest;

    /// One JSON object on one line, keys in a fixed order.
    std::string jsonLine() const;
};

class SimSession : public ReplaySession {
public:
    explicit SimSession(PlayConfig config);
    ~SimSession() override;
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    /// Boots the game: false when the content cannot start it.
    bool boot();
    /// Plays until the configured number of attempts have ended (or a hard frame limit is
    /// reached); each report is also handed to `onAttempt` as it ends.
    std::vector<AttemptReport> play(const std::function<void(const AttemptReport&)>& onAttempt = {});

    /// Plays on until `frames` frames have run since boot, whether or not an attempt ends (a
    /// replay that holds no attempt lines, as the desktop game records them).
    std::vector<AttemptReport> playFrames(long frames,
                                          const std::function<void(const AttemptReport&)>& onAttempt = {});

    /// One frame: the bot acts, the engine runs 1/30 s, the attempt bookkeeping follows.
    void step() { frame(); }

    using FrameHooks = sim::FrameHooks;
    void setHooks(FrameHooks hooks) override { hooks_ = std::move(hooks); }
    wm::Input& replayInput() override { return engine_.input(); }

    wm::Engine& engine() { return engine_; }
    /// The host app the game talks to: it records every call and answers adverts as scripted.
    wm::RecordingHost& host() { return *host_; }
    long framesRun() const override { return framesRun_; }

private:
    void frame();
    void runFrame();
    void attemptBegan();
    void attemptEnded(bool won, bool timedOut);
    void onStep(const StageEvent& event);
    static int skillLevels();
    /// The player at the host's advert: touches go to it while it covers the game, and a
    /// declined one is closed with its close button once read.
    bool playerAtAdvert();

    PlayConfig config_;
    wm::Engine engine_;
    std::shared_ptr<wm::RecordingHost> host_;
    std::unique_ptr<Bot> bot_;
    BotView view_;
    PanelStandIns standIns_;
    long framesRun_ = 0;

    int attemptsBegun_ = 0;
    wm::EventToken gateToken_ = 0;
    wm::EventToken stepToken_ = 0;
    wm::EventToken obstacleToken_ = 0;
    wm::EventToken panelToken_ = 0;
    /// Panels asked for during the frame: (type, opened).
    std::vector<std::pair<PanelType, bool>> asked_;
    int skillLevelsAtStart_ = 0;
    bool inAttempt_ = false;
    long attemptFrames_ = 0;
    /// Host calls recorded before the attempt began.
    std::size_t attemptFirstCall_ = 0;
    int framesOnAdvert_ = 0;
    bool chestOpened_ = false;
    /// attemptFrames_ when the finish line was crossed; -1 before.
    long duelBegan_ = -1;
    double attemptSeconds_ = 0;
    AttemptReport current_;
    std::vector<AttemptReport> reports_;
    std::function<void(const AttemptReport&)> onAttempt_;
    FrameHooks hooks_;
};

} // namespace wendmoor::sim
