#pragma once
/// SplineFollower: carries its object along a spline at a speed.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/spline/SplineSample.h"

#include <functional>

namespace wm {

class SplineComputer;

/// Moves its object along `spline` at `followSpeed` metres per second while `follow` is on,
/// every frame in update (scaled time). The object takes the path's position (plus
/// `motionOffset` in the path's frame) and, unless `applyRotation` is off, faces the way it
/// travels with the path's up, turned further by `rotationOffset`.
///
/// The place on the path is a share of its length (the percent), so a path whose length
/// changes keeps its followers at the same share.
class SplineFollower : public Component {
public:
    enum class Direction { Forward = 1, Backward = -1 };
    /// What happens at an end of the path.
    enum class Wrap {
        /// Stay at the end.
        Stop = 0,
        /// Jump to the other end and go on.
        Loop = 1,
        /// Turn round.
        PingPong = 2,
    };

    // Fields; prefabs name them as the members are named.
    /// The path followed; nothing moves without one.
    Ref<SplineComputer> spline;
    /// The follow switch: off, the object stays where it is (restart and setPercent still place it).
    bool follow = true;
    /// Metres per second along the path; negative runs against `direction`.
    float followSpeed = 1;
    Direction direction = Direction::Forward;
    Wrap wrap = Wrap::Stop;
    /// Where the follower stands before it first moves, 0…1.
    float startPercent = 0;
    /// Sideways (x, along the path's right) and upward (y, along its up) offset in metres.
    Vec2 motionOffset{0, 0};
    /// Euler degrees applied after the path's rotation.
    Vec3 rotationOffset{0, 0, 0};
    bool applyRotation = true;

    /// Called when the follower arrives at the end (percent 1) / the beginning (percent 0),
    /// after its object was placed there. A handler may restart the follower.
    std::function<void()> onEndReached;
    std::function<void()> onBeginningReached;

    void awake() override;
    void start() override;
    void update() override;

    /// Sets the path, keeping the current percent.
    void setSpline(SplineComputer* path);
    /// Places the follower at `percent` (0…1) at once and carries its object there.
    void setPercent(float percent);
    /// Places the follower `distance` metres along the path at once.
    void setDistance(float distance);
    /// Starts over at `percent`: placed there at once, the next frame moves on from it.
    void restart(float percent = 0) { setPercent(percent); }

    /// The current share of the path, 0…1.
    float percent() const { return static_cast<float>(percent_); }
    /// Metres from the start of the path.
    float distance() const;
    /// The path's sample at the current place (default sample without a path).
    SplineSample result() const;

    /// Moves `metres` along the path in the direction of travel (negative: back), handling the
    /// ends by `wrap`, then places the object. What update does each frame with speed × time.
    void move(float metres);

private:
    void applyPose(const SplineSample& sample);
    void placeAtCurrent();

    double percent_ = 0;
    /// Placed by code before awake: the start percent no longer applies.
    bool placed_ = false;
};

} // namespace wm
