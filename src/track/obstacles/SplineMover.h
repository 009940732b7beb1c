#pragma once
/// SplineMover: what the barrel and the rocket share. Each holds a body (child "Root") that
/// waits hidden beside its spline with the spline follower held still, and checks the runner
/// every kTickSeconds of real time until it sets off down the spline.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Intervals.h"

#include <string_view>

namespace wm {
class SplineFollower;
}

namespace wendmoor {

class SplineMover : public wm::Component {
public:
    /// Seconds of real time between two distance checks.
    static constexpr double kTickSeconds = 0.03;

    void onDestroy() override;

    /// The body (child "Root"); null when the template lacks it.
    wm::Transform* root() const;
    bool isMoving() const { return isMove; }

protected:
    /// Holds the spline follower still, hides the body and starts the ticks. Null, after a
    /// warning naming `kind`, when the template has no body: the mover then stays idle.
    wm::Transform* startHidden(std::string_view kind);
    /// Lets the spline follower carry the mover from now on.
    void followSpline();
    /// One distance check.
    virtual void tick() = 0;

    bool isMove = false;

private:
    wm::Ref<wm::SplineFollower> splineFollower;
    wm::Ref<wm::SceneObject> rootTr;
    wm::IntervalHandle _timer;
};

} // namespace wendmoor
