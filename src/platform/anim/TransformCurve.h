#pragma once
/// TransformCurve: keyframes of one local pose property of one transform, found by path below
/// the animated object, sampled with linear or smooth interpolation.

#include "platform/anim/CurveInterpolation.h"
#include "platform/anim/CurveProperty.h"
#include "platform/math/Math.h"

#include <string>
#include <vector>

namespace wm {

/// One keyframe: a time in seconds from the clip start and a value (x, y, z for vectors and Euler
/// angles; x, y, z, w for quaternions).
struct CurveKey {
    float time = 0;
    Vec4 value{0, 0, 0, 0};
};

class TransformCurve {
public:
    /// `path` is a child path below the animated object ("Bip001/Bip001 Pelvis"; "" is the object itself).
    TransformCurve(std::string path, CurveProperty property) : path_(std::move(path)), property_(property) {}

    const std::string& path() const { return path_; }
    CurveProperty property() const { return property_; }
    const std::vector<CurveKey>& keys() const { return keys_; }
    CurveInterpolation interpolation() const { return interpolation_; }
    TransformCurve& setInterpolation(CurveInterpolation interpolation) {
        interpolation_ = interpolation;
        return *this;
    }

    /// Adds a key of a vector property (or Euler degrees). Keys are kept in time order; a key at the
    /// same time as an earlier one follows it, which makes a step.
    TransformCurve& key(float time, const Vec3& value);
    /// Adds a key of a quaternion rotation.
    TransformCurve& key(float time, const Quat& rotation);

    /// The vector value at `time` seconds: the first key before it, the last key after it.
    Vec3 sampleVector(float time) const;
    /// The rotation at `time` seconds, for either rotation form.
    Quat sampleRotation(float time) const;

private:
    /// The keys around `time` and the fraction between them.
    void locate(float time, const CurveKey*& a, const CurveKey*& b, float& t) const;
    void insert(CurveKey key);
    /// Slope of the vector value at key `index` for smooth curves (per second).
    Vec3 slope(std::size_t index) const;

    std::string path_;
    CurveProperty property_;
    CurveInterpolation interpolation_ = CurveInterpolation::Linear;
    std::vector<CurveKey> keys_;
};

} // namespace wm
