#pragma once
/// Barrel: a barrel that waits hidden beside its spline until the runner comes within `dis`,
/// then rolls down its spline toward the runner, kept on the ground. What touching the rolling
/// body does comes from the components the level template puts on it.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Intervals.h"
#include "track/obstacles/Place.h"

namespace wm {
class SplineFollower;
}

namespace wendmoor {

class Barrel : public wm::Component {
public:
    /// Seconds of real time between two distance checks.
    static constexpr double kTickSeconds = 0.03;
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
    void onDestroy() override;

    /// The rolling body (child "Root"); null when the template lacks it.
    wm::Transform* root() const;
    bool isMoving() const { return isMove; }

private:
    void tick();
    void holdOnGround();

    wm::Ref<wm::SplineFollower> splineFollower;
    wm::Ref<wm::SceneObject> rootTr;
    bool isMove = false;
    wm::IntervalHandle _timer;
};

} // namespace wendmoor
