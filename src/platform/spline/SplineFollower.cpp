/*
 * Keeps a follower's place as a share of the path length and poses its object from it. Each frame
 * update turns speed and time into metres for move, which converts the share to a distance,
 * applies the wrap rule and converts back. The setters and move all end in placeAtCurrent, which
 * samples the path and applies the pose.
 */
#include "platform/spline/SplineFollower.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/spline/SplineComputer.h"

#include <algorithm>
#include <cmath>

namespace wm {

void SplineFollower::awake() {
    if (!placed_) percent_ = clamp01(startPercent);
}

void SplineFollower::start() {
    // Prefab followers stand on their path from the first frame, moving or not.
    placeAtCurrent();
}

void SplineFollower::update() {
    if (!follow || !spline) return;
    move(followSpeed * engine().clock().deltaTime);
}

void SplineFollower::setSpline(SplineComputer* path) {
    spline = Ref<SplineComputer>(path);
    placeAtCurrent();
}

void SplineFollower::setPercent(float percent) {
    percent_ = clamp01(percent);
    placed_ = true;
    placeAtCurrent();
}

void SplineFollower::setDistance(float metres) {
    const float length = spline ? spline->length() : 0.0f;
    // A path without length has no meaningful share, so the place falls back to the start.
    percent_ = length > 0 ? std::clamp(static_cast<double>(metres) / length, 0.0, 1.0) : 0.0;
    placed_ = true;
    placeAtCurrent();
}

float SplineFollower::distance() const {
    return spline ? static_cast<float>(percent_ * static_cast<double>(spline->length())) : 0.0f;
}

SplineSample SplineFollower::result() const {
    if (!spline) return {};
    return spline->evaluate(static_cast<float>(percent_));
}

void SplineFollower::move(float metres) {
    SplineComputer* path = spline.get();
    if (!path) return;
    const double length = path->length();
    if (length <= 0) {
        placeAtCurrent();
        return;
    }
    const double sign = direction == Direction::Backward ? -1.0 : 1.0;
    // Taken before the move so that Stop reports an arrival once, not on every frame spent waiting
    // at the end.
    const bool wasAtEnd = percent_ >= 1.0, wasAtBeginning = percent_ <= 0.0;
    double d = percent_ * length + sign * metres;
    bool reachedEnd = false, reachedBeginning = false;
    switch (wrap) {
    case Wrap::Stop:
        d = std::clamp(d, 0.0, length);
        reachedEnd = d >= length && !wasAtEnd;
        reachedBeginning = d <= 0 && !wasAtBeginning;
        break;
    case Wrap::Loop:
        if (d >= length || d < 0) {
            reachedEnd = d >= length;
            reachedBeginning = d < 0;
            // On a 10 m path, 12 wraps to 2. Going back to -2, fmod keeps the sign and adding the
            // length gives 8.
            d = std::fmod(d, length);
            if (d < 0) d += length;
        }
        break;
    case Wrap::PingPong:
        if (d > length || d < 0) {
            reachedEnd = d > length;
            reachedBeginning = d < 0;
            // Reflects the overshoot: on a 10 m path, 12 becomes 20 - 12 = 8 and -3 becomes 3. The
            // clamp catches a step so long that its reflection passes the other end.
            d = reachedEnd ? 2 * length - d : -d;
            d = std::clamp(d, 0.0, length);
            direction = direction == Direction::Backward ? Direction::Forward : Direction::Backward;
        }
        break;
    }
    percent_ = std::clamp(d / length, 0.0, 1.0);
    placed_ = true;
    placeAtCurrent();
    // Handlers run last: they see the follower at the end and may restart it.
    if (reachedEnd && onEndReached) onEndReached();
    // The flags are locals fixed before any handler runs, so a restart inside one does not alter
    // them.
    if (reachedBeginning && onBeginningReached) onBeginningReached();
}

void SplineFollower::placeAtCurrent() {
    if (!spline) return;
    applyPose(result());
}

void SplineFollower::applyPose(const SplineSample& sample) {
    Transform& t = transform();
    // Uses the path's own right, so the offset stays on the same side of the path when the
    // direction reverses.
    t.setPosition(sample.position + sample.right * motionOffset.x + sample.up * motionOffset.y);
    if (!applyRotation) return;
    const Vec3 facing = direction == Direction::Backward ? -sample.forward : sample.forward;
    // Multiplying on the right applies the offset in the already turned frame.
    t.setRotation(lookRotation(facing, sample.up) * eulerToQuat(rotationOffset));
}

} // namespace wm
