#include "platform/anim/TransformCurve.h"

#include <algorithm>

namespace wm {
namespace {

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
        t = (time - a->time) / (b->time - a->time);
    }
}

Vec3 TransformCurve::sampleVector(float time) const {
    if (keys_.empty()) return Vec3(0);
    const CurveKey* a = nullptr;
    const CurveKey* b = nullptr;
    float t = 0;
    locate(time, a, b, t);
    return lerp(Vec3(a->value), Vec3(b->value), t);
}

Quat TransformCurve::sampleRotation(float time) const {
    if (keys_.empty()) return identityQuat();
    if (property_ == CurveProperty::LocalEulerAngles) return eulerToQuat(sampleVector(time));
    const CurveKey* a = nullptr;
    const CurveKey* b = nullptr;
    float t = 0;
    locate(time, a, b, t);
    if (a == b) return glm::normalize(toQuat(a->value));
    return glm::normalize(glm::slerp(toQuat(a->value), toQuat(b->value), t));
}

} // namespace wm
