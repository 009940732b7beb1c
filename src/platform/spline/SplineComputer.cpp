/*
 * Keeps one list of local points and two lazily built splines, local and world. setPoints only
 * advances a version; each getter compares it with the version it last built from.
 */
#include "platform/spline/SplineComputer.h"

#include "platform/scene/SceneObject.h"

namespace wm {

void SplineComputer::setPoints(std::vector<Vec3> localPoints) {
    points_ = std::move(localPoints);
    ++version_;
}

const Spline& SplineComputer::localSpline() const {
    if (localVersion_ != version_) {
        local_.setPoints(points_, kUp);
        localVersion_ = version_;
    }
    return local_;
}

const Spline& SplineComputer::spline() const {
    const Transform& t = transform();
    const Mat4 m = t.localToWorldMatrix();
    // An exact matrix comparison: any change of pose, however small, rebuilds the world curve.
    if (worldVersion_ != version_ || m != worldMatrix_) {
        std::vector<Vec3> world;
        world.reserve(points_.size());
        for (const Vec3& p : points_)
            world.emplace_back(m * Vec4(p, 1.0f));
        world_.setPoints(std::move(world), t.up());
        worldVersion_ = version_;
        worldMatrix_ = m;
    }
    return world_;
}

} // namespace wm
