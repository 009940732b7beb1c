#include "FixedStepper.h"

namespace wendmoor::desktop {

int FixedStepper::advance(double realSeconds, double frameSeconds) {
    if (!(frameSeconds > 0)) return 0;
    if (realSeconds > 0) owed_ += realSeconds;
    // A hair under a whole frame still counts as one: a display at exactly twice the game's rate
    // must not skip a step to rounding.
    const double slack = frameSeconds * 1e-6;
    int steps = 0;
    while (owed_ + slack >= frameSeconds && steps < maxSteps_) {
        owed_ -= frameSeconds;
        ++steps;
    }
    if (owed_ + slack >= frameSeconds) owed_ = 0; // a stall: drop what the cap could not step
    if (owed_ < 0) owed_ = 0;
    return steps;
}

} // namespace wendmoor::desktop
