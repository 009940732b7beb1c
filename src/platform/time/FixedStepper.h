#pragma once
/// FixedStepper: turns the real time between two drawn frames into whole game frames of the
/// length the game asks for, so the game runs at the same speed on every machine and a run
/// steps through exactly the frames the simulator steps through. Drawing may be faster than
/// the game (a frame is then drawn again) or slower (several game frames are stepped before the
/// next draw, up to a cap; time beyond the cap is dropped so the game slows down instead of
/// spiralling). The desktop's window loop and the browser's animation frames both use it.

namespace wm {

class FixedStepper {
public:
    /// `maxStepsPerDraw`: how many game frames one draw may catch up at most.
    explicit FixedStepper(int maxStepsPerDraw = 4) : maxSteps_(maxStepsPerDraw > 0 ? maxStepsPerDraw : 1) {}

    /// Adds `realSeconds` of real time (negative or not a number counts as none) and returns
    /// how many game frames of `frameSeconds` to step before the next draw.
    int advance(double realSeconds, double frameSeconds);

    /// Real time owed to the game but not yet stepped, in seconds: less than one frame after
    /// each `advance`, and a hair below zero when a step was taken a hair early.
    double owed() const { return owed_; }
    /// Whole game frames dropped after stalls so far.
    long dropped() const { return dropped_; }

private:
    int maxSteps_;
    double owed_ = 0;
    long dropped_ = 0;
};

} // namespace wm
