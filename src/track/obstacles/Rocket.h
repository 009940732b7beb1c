#pragma once
/// Rocket: a rocket that waits hidden high above its spline until the runner comes within
/// `dis`, then dives to just above the ground, turns nose forward and flies down its spline
/// toward the runner, kept at its height above the ground. The explosion on contact belongs
/// to the RocketCtrl on the rocket body.

#include "track/obstacles/Place.h"
#include "track/obstacles/SplineMover.h"

namespace wm {
class Collider;
}

namespace wendmoor {

class Rocket : public SplineMover {
public:
    /// Metres the body waits above its lane before the dive.
    static constexpr float kWaitHeight = 10;
    static constexpr float kProbeDistance = 20;
    static constexpr float kDiveSeconds = 1.5f;
    static constexpr float kTurnSeconds = 0.5f;

    Place place = Place::center;
    /// Runner distance below which the rocket launches and flies.
    float dis = 60;

    void start() override;
    void onTriggerEnter(wm::Collider& other) override;

    /// The world height the dive ends at.
    float targetHeight() const { return y; }
    bool launched() const { return startRocker; }

private:
    void tick() override;
    void launch();

    float height = 1;
    float y = 0;
    bool startRocker = false;
};

} // namespace wendmoor
