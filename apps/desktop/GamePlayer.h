#pragma once
/// GamePlayer: the game as the desktop app runs it. Boots the game in its own engine, steps it
/// a frame at a time, answers the screens that do not exist yet (the simulator's stand-ins, the
/// one place they live), and draws the loaded scenes with their interface canvases.

#include "Bots.h"
#include "HostOptions.h"
#include "HostOverlay.h"
#include "PanelStandIns.h"
#include "ReplaySession.h"
#include "StageStrip.h"
#include "platform/gl/SceneDrawList.h"
#include "platform/host/DevelopmentHost.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Event.h"
#include "platform/ui/CanvasBatcher.h"
#include "stage/StageStep.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wendmoor::desktop {

/// How the app starts the game: who plays and from where (as the simulator does).
struct PlayOptions {
    /// A bot at the touch screen, acting before every frame; none leaves the mouse alone.
    std::optional<sim::BotKind> bot;
    /// Sets the saved level before booting.
    std::optional<int> startLevel;
    /// Plays this level template in place of the level's own.
    std::string templateKey;
    /// The development host's advert parameters and the settings messages it sends after boot;
    /// `host.ads` says how it answers adverts (with a bot, decline has the bot close each one early).
    sim::HostOptions host;
    /// The host counts adverts in frames as the simulator's does (recording and replaying).
    bool framedAdverts = false;
    /// The app shows the host's screens itself (the browser page): none of them is drawn on the
    /// canvas, and the analytics stay in memory for the app to pass on.
    bool hostScreensByApp = false;
};

class GamePlayer : public sim::ReplaySession {
public:
    explicit GamePlayer(PlayOptions options = {});
    ~GamePlayer() override;
    GamePlayer(const GamePlayer&) = delete;
    GamePlayer& operator=(const GamePlayer&) = delete;

    /// Boots the game; false (logged) when the content cannot start it.
    bool boot();
    /// Seconds of one frame at the rate the game asks for (30 per second until it asks).
    float frameSeconds() const;
    /// Runs one engine frame of `seconds`, then the stand-in screens.
    void step(float seconds);
    /// Fills `list` with the scenes and their canvases for a `width` × `height` target.
    void draw(wm::gl::DrawList& list, int width, int height);
    /// The F3 stage strip.
    void drawStage(wm::gl::DrawList& list, int width, int height) const;
    /// The player said yes to the host's "quit?" since the last call.
    bool takeExitRequest();
    /// A press at `pixels` (from the bottom left) on a `width` × `height` target: true when the
    /// host's overlay took it (it then never reaches the game).
    bool hostTakesPress(wm::Vec2 pixels, int width, int height);
    /// Writes the player's progress (on quitting).
    void save();

    wm::Engine& engine() { return engine_; }
    wm::gl::SceneDrawList& scene() { return scene_; }
    wm::DevelopmentHost& host() { return *host_; }
    /// Level attempts that have ended (won or lost) since boot.
    int attemptsEnded() const { return attemptsEnded_; }

    wm::Input& replayInput() override { return engine_.input(); }
    void setHooks(sim::FrameHooks hooks) override { hooks_ = std::move(hooks); }
    long framesRun() const override { return frames_; }

private:
    void attemptBegan();
    /// A full-screen advert covers the game (the bot's part in front of it, as in the simulator).
    bool botAtAdvert();

    wm::Engine engine_;
    std::shared_ptr<wm::DevelopmentHost> host_;
    HostOverlay hostOverlay_;
    wm::gl::SceneDrawList scene_;
    wm::CanvasBatcher canvasBatcher_;
    wm::CanvasMesh canvasMesh_;
    PlayOptions options_;
    /// Made before the stand-ins so a seeded run draws the same as the simulator's.
    std::unique_ptr<sim::Bot> bot_;
    sim::PanelStandIns standIns_;
    /// Raised by the stage controller; a new attempt begins at its AttemptBegan step.
    wm::EventToken stepToken_ = 0;
    bool attemptBegun_ = false;
    /// Panels the game asked for during the frame.
    std::vector<PanelType> asked_;
    wm::EventToken panelToken_ = 0;
    bool exitTaken_ = false;
    /// Frames a full-screen advert has covered the game in a row.
    int framesOnAdvert_ = 0;
    int attemptsEnded_ = 0;
    sim::FrameHooks hooks_;
    bool booted_ = false;
    /// Frames stepped, and the stage last logged (stage changes are logged with their frame).
    long frames_ = 0;
    int lastStage_ = -1;
};

} // namespace wendmoor::desktop
