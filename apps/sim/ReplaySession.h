#pragma once
/// ReplaySession: what a replay records from or plays into — the simulator's session and the
/// desktop game's player alike, so both apps write and play the one replay format (Replay.h).
/// Each runs fixed frames in the same order: the frame's input (a bot's, a player's, or the
/// replay's), then the engine's frame, then the app's own bookkeeping.

#include "platform/input/Input.h"

#include <functional>

namespace wendmoor::sim {

/// What a recorder or a replay adds to every frame; each is given the frame's number.
struct FrameHooks {
    /// Reports the frame's input in place of the bot or the player (a replay); empty lets them play.
    std::function<void(long frame, wm::Input& input)> input;
    /// The frame's input is in; the engine runs the frame next.
    std::function<void(long frame)> running;
    /// The frame has run, its bookkeeping too.
    std::function<void(long frame)> ran;
};

class ReplaySession {
public:
    virtual ~ReplaySession() = default;
    /// The input the game reads (a recorder taps what is reported to it).
    virtual wm::Input& replayInput() = 0;
    virtual void setHooks(FrameHooks hooks) = 0;
    /// Frames run since boot.
    virtual long framesRun() const = 0;
};

} // namespace wendmoor::sim
