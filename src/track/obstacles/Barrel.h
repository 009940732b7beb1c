#pragma once
/// Barrel: a barrel that waits hidden beside its spline until the runner comes within `dis`,
/// then rolls down its spline toward the runner, kept on the ground. What touching the rolling
/// body does comes from the components the level template puts on it.

#include "track/obstacles/Place.h"
#include "track/obstacles/SplineMover.h"

namespace wendmoor {

class Barrel : public SplineMover {
public:
    /// Height of the rolling body's centre above the ground.
    static constexpr float kGroundClearance = 0.4f;
    /// Longest ground probe, in metres.
    static constexpr float kProbeDistance = 40;
    /// Degrees the body turns about its right axis per tick.
    static constexpr float kRollDegrees = 5;

    Place place = Place::center;
    /// Runner distance below which the barrel rolls.
    float dis = 60;

    void start() override;

private:
    void tick() override;
    void holdOnGround();
};

} // namespace wendmoor
