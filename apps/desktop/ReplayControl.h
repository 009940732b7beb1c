#pragma once
/// ReplayControl: the desktop game's --record FILE and --replay FILE, in the simulator's replay
/// format (Replay.h), so an attempt recorded in either app plays back in the other.
///
/// Recording taps the game's input (the mouse as a touch, the keys) frame by frame; presses the
/// host's overlay takes are the host's and stay out of it, and the host answers adverts by the
/// recorded settings, on the frames the simulator's host does. Playing back feeds the recorded
/// input to the game in place of the player and compares the game's state every second with the
/// recording: the first difference stops it with a message, as does the end of the recording.
/// On screen the player's keys steer the playback instead of the game: Space pauses and
/// resumes, Right (or .) steps one frame while paused, F plays at four times the speed.

#include "GamePlayer.h"
#include "Replay.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace wendmoor::desktop {

class ReplayControl {
public:
    enum class Key { Pause, Step, Fast };

    /// Plays `file` back in `game` (built from the file's settings, not yet booted).
    static std::unique_ptr<ReplayControl> playing(GamePlayer& game, sim::ReplayFile file, std::string name);
    /// Records `game` (not yet booted) to `target`; `header` holds the run's settings.
    static std::unique_ptr<ReplayControl> recording(GamePlayer& game, sim::ReplayFile header,
                                                    std::filesystem::path target);
    ~ReplayControl();
    ReplayControl(const ReplayControl&) = delete;
    ReplayControl& operator=(const ReplayControl&) = delete;

    bool isPlayback() const { return player_ != nullptr; }
    /// Game frames to step now, for the `due` the display's clock owes: none while paused or
    /// once the playback has stopped, one for a step key, four times `due` at speed.
    int framesToStep(int due);
    void press(Key key);
    /// After each game frame: a playback stops at its end or at its first difference, and says
    /// which once.
    void afterFrame();
    /// A playback has stopped (ended, or differed).
    bool stopped() const { return stopped_; }
    bool paused() const { return paused_; }
    bool fast() const { return fast_; }

    /// Ends the session: a recording is written (false, printed, when it cannot be); a playback
    /// that has not stopped says how far it got. Answers whether all went as it should.
    bool finish();

private:
    explicit ReplayControl(GamePlayer& game) : game_(game) {}

    GamePlayer& game_;
    std::string name_;
    sim::ReplayFile file_;
    std::unique_ptr<sim::ReplayPlayer> player_;
    std::unique_ptr<sim::ReplayRecorder> recorder_;
    std::filesystem::path target_;
    bool paused_ = false;
    bool fast_ = false;
    int steps_ = 0;
    bool stopped_ = false;
    bool differed_ = false;
};

/// The speed-up of the fast key.
inline constexpr int kReplayFastFactor = 4;

} // namespace wendmoor::desktop
