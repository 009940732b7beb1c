#pragma once
/// SplineComputer: the component that holds a path's points and builds its spline.

#include "platform/scene/Component.h"
#include "platform/spline/Spline.h"

#include <cstdint>
#include <vector>

namespace wm {

/// Points local to its object; the spline through them, in the object's space and in the
/// world. The world spline follows the object: it is rebuilt on the first query after the
/// points or the object's pose changed. Followers, road meshes and gameplay queries use it.
class SplineComputer : public Component {
public:
    /// Replaces the points (in this object's space).
    void setPoints(std::vector<Vec3> localPoints);
    const std::vector<Vec3>& points() const { return points_; }

    /// The curve in this object's space (what a road mesh on this object is built from).
    const Spline& localSpline() const;
    /// The curve in world space.
    const Spline& spline() const;

    /// World-space length in metres.
    float length() const { return spline().length(); }
    /// World-space sample at a share 0…1 of the length.
    SplineSample evaluate(float fraction) const { return spline().evaluate(fraction); }
    SplineSample evaluateAtDistance(float distance) const { return spline().evaluateAtDistance(distance); }
    /// World-space samples every `spacing` metres and at the end (see Spline::sampleEvery).
    std::vector<SplineSample> samples(float spacing) const {
        std::vector<SplineSample> out;
        spline().sampleEvery(spacing, out);
        return out;
    }
    /// The world-space point of the path closest to a world position.
    SplineSample project(const Vec3& worldPosition) const { return spline().project(worldPosition); }

private:
    std::vector<Vec3> points_;
    std::uint64_t version_ = 1;

    mutable Spline local_;
    mutable std::uint64_t localVersion_ = 0;
    mutable Spline world_;
    mutable std::uint64_t worldVersion_ = 0;
    mutable Mat4 worldMatrix_{1.0f};
};

} // namespace wm
