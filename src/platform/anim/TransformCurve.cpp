/*
 * Stores keys sorted by time and samples between them. Both samplers ask locate for the
 * surrounding pair and a fraction, then interpolate: vectors linearly or with a cubic that takes
 * its slopes from neighbouring keys, quaternions with slerp. Euler curves go through the vector
 * path and are converted to a quaternion last.
 */
#include "platform/anim/TransformCurve.h"

#include <algorithm>

namespace wm {
namespace {

// The Quat constructor takes w first, while keys store it last.
Quat toQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}

} // namespace

TransformCurve& TransformCurve::key(float time, const Vec3& value) {
    insert({time, Vec4(value, 0)});
    return *this;
}

TransformCurve& TransformCurve::key(float time, const Quat& rotation) {
    insert({time, Vec4(rotation.x, rotation.y, rotation.z, rotation.w)});
    return *this;
}

void TransformCurve::insert(CurveKey key) {
    // upper_bound places a key behind those of equal time, so insertion order decides which side
    // of a step it forms.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    keys_.insert(at, key);
}

void TransformCurve::locate(float time, const CurveKey*& a, const CurveKey*& b, float& t) const {
    // First key strictly after `time`: the pair around it is (previous, that one).
    auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float tm, const CurveKey& k) { return tm < k.time; });
    if (after == keys_.begin()) {
        a = b = &keys_.front();
        t = 0;
    } else if (after == keys_.end()) {
        a = b = &keys_.back();
        t = 0;
    } else {
        b = &*after;
        a = &*(after - 1);
        // The divisor is above zero, since a is at or before the time and b strictly after it.
        // Keys at 1 and 3 sampled at 1.5 give 0.25.
        t = (time - a->time) / (b->time - a->time);
    }
}

Vec3 TransformCurve::sampleVector(float time) const {
    if (keys_.empty()) return Vec3(0);
    const CurveKey* a = nullptr;
    const CurveKey* b = nullptr;
    float t = 0;
    locate(time, a, b, t);
    if (a == b || interpolation_ == CurveInterpolation::Linear)
        return lerp(Vec3(a->value), Vec3(b->value), t);
    // Cubic Hermite between the two keys, slopes scaled to the segment's length.
    const auto index = static_cast<std::size_t>(a - keys_.data());
    const float span = b->time - a->time;
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * Vec3(a->value) + (t3 - 2 * t2 + t) * span * slope(index) +
           (-2 * t3 + 3 * t2) * Vec3(b->value) + (t3 - t2) * span * slope(index + 1);
}

Vec3 TransformCurve::slope(std::size_t index) const {
    if (index == 0 || index + 1 >= keys_.size()) return Vec3(0);
    const CurveKey& before = keys_[index - 1];
    const CurveKey& here = keys_[index];
    const CurveKey& after = keys_[index + 1];
    // A step (two keys at one time) stays flat on both sides rather than overshooting.
    if (here.time <= before.time || after.time <= here.time) return Vec3(0);
    // With x values 0, 2 and 6 at times 0, 1 and 3, the middle key's slope is 6 / 3 = 2 per
    // second.
    return (Vec3(after.value) - Vec3(before.value)) / (after.time - before.time);
}

Quat TransformCurve::sampleRotation(float time) const {
    if (keys_.empty()) return identityQuat();
    if (property_ == CurveProperty::LocalEulerAngles) return eulerToQuat(sampleVector(time));
    const CurveKey* a = nullptr;
    const CurveKey* b = nullptr;
    float t = 0;
    locate(time, a, b, t);
    if (a == b) return glm::normalize(toQuat(a->value));
    // Eases the fraction so that turning starts and ends at rest: 0.25 becomes 0.15625, while 0.5
    // stays 0.5.
    if (interpolation_ == CurveInterpolation::Smooth) t = t * t * (3 - 2 * t);
    return glm::normalize(glm::slerp(toQuat(a->value), toQuat(b->value), t));
}

} // namespace wm
