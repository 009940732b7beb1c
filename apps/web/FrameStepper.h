#pragma once
/// FrameStepper: turns the real time between display frames into whole game frames of a fixed
/// length. The remainder carries over to the next display frame; after a stall (a hidden tab, a
/// long load) at most `maxSteps` frames are played and the rest of the backlog is dropped, so the
/// game slows down instead of racing to catch up.

namespace wendmoor::web {

class FrameStepper {
public:
    explicit FrameStepper(int maxSteps = 4) : maxSteps_(maxSteps > 0 ? maxSteps : 1) {}

    /// Adds `realSeconds` of display time (negative counts as none) and returns how many game
    /// frames of `frameSeconds` to play now.
    int advance(double realSeconds, double frameSeconds);
    /// Time waiting for the next game frame, in seconds.
    double backlog() const { return backlog_; }
    /// Frames dropped after stalls so far.
    long dropped() const { return dropped_; }

private:
    int maxSteps_;
    double backlog_ = 0;
    long dropped_ = 0;
};

} // namespace wendmoor::web
