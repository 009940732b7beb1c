#pragma once
/// Rocket: a rocket that waits hidden high above its spline until the runner comes within
/// `dis`, then dives to just above the ground, turns nose forward and flies down its spline
/// toward the runner, kept at its height above the ground. The explosion on contact belongs
/// to the RocketCtrl on the rocket body.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Intervals.h"
#include "track/obstacles/Place.h"

namespace wm {
class Collider;
class SplineFollower;
} // namespace wm

namespace wendmoor {

class Rocket : public wm::Component {
public:
    static constexpr double kTickSeconds = 0.03;
    /// Metres the body waits above its lane before the dive.
    static constexpr float kWaitHeight = 10;
    static constexpr float kProbeDistance = 20;
    static constexpr float kDiveSeconds = 1.5f;
    static constexpr float kTurnSeconds = 0.5f;

    Place place = Place::center;
    /// Runner distance below which the rocket launches and flies.
    float dis = 60;

    void start() override;
    void onDestroy() override;
    void onTriggerEnter(wm::Collider& other) override;

    /// The body (child "Root"); null when the template lacks it.
    wm::Transform* root() const;
    /// The world height the dive ends at.
    float targetHeight() const { return y; }
    bool launched() const { return startRocker; }
    bool isMoving() const { return isMove; }

private:
    void tick();
    void launch();

    float height = 1;
    wm::Ref<wm::SplineFollower> splineFollower;
    wm::Ref<wm::SceneObject> rootTr;
    float y = 0;
    bool startRocker = false;
    bool isMove = false;
    wm::IntervalHandle _timer;
};

} // namespace wendmoor
