#include "platform/time/FixedStepper.h"

#include <cmath>

namespace wm {

int FixedStepper::advance(double realSeconds, double frameSeconds) {
    if (!(frameSeconds > 0)) return 0;
    if (realSeconds > 0 && std::isfinite(realSeconds)) owed_ += realSeconds;
    // A hair under a whole frame still counts as one: a display at the game's rate whose frames
    // jitter around its length must step once a draw, and one at exactly twice the rate must not
    // skip a step to rounding. The hair is borrowed from the next frame, so no time is lost.
    const double slack = frameSeconds * 1e-3;
    int steps = 0;
    while (owed_ + slack >= frameSeconds && steps < maxSteps_) {
        owed_ -= frameSeconds;
        ++steps;
    }
    if (owed_ + slack >= frameSeconds) {
        // A stall: drop what the cap could not step, keeping the part of a frame already owed.
        const double whole = std::floor((owed_ + slack) / frameSeconds);
        dropped_ += static_cast<long>(whole);
        owed_ -= whole * frameSeconds;
    }
    return steps;
}

} // namespace wm
