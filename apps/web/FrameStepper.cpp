#include "FrameStepper.h"

#include <cmath>

namespace wendmoor::web {

int FrameStepper::advance(double realSeconds, double frameSeconds) {
    if (!(frameSeconds > 0)) return 0;
    if (realSeconds > 0 && std::isfinite(realSeconds)) backlog_ += realSeconds;
    // A hair under a whole frame counts as one: display intervals jitter around the frame time.
    const double epsilon = frameSeconds * 1e-3;
    int steps = 0;
    while (backlog_ + epsilon >= frameSeconds && steps < maxSteps_) {
        backlog_ -= frameSeconds;
        ++steps;
    }
    if (backlog_ + epsilon >= frameSeconds) {
        const double whole = std::floor((backlog_ + epsilon) / frameSeconds);
        dropped_ += static_cast<long>(whole);
        backlog_ -= whole * frameSeconds;
    }
    if (backlog_ < 0) backlog_ = 0;
    return steps;
}

} // namespace wendmoor::web
