#include "platform/anim/TransformCurve.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

TEST(TransformCurve, LinearAndSmoothSampling) {
    // Keys 0 → 10 → 20 at 0, 1, 2 s. Smooth: flat at the ends, slope 10/s through the middle key.
    struct Case {
        CurveInterpolation interpolation;
        float time;
        float x;
    } cases[] = {
        {CurveInterpolation::Linear, -1, 0},    {CurveInterpolation::Linear, 0.5f, 5},
        {CurveInterpolation::Linear, 1.5f, 15}, {CurveInterpolation::Linear, 3, 20},
        {CurveInterpolation::Smooth, 0, 0},     {CurveInterpolation::Smooth, 0.5f, 3.75f},
        {CurveInterpolation::Smooth, 1, 10},    {CurveInterpolation::Smooth, 1.5f, 16.25f},
        {CurveInterpolation::Smooth, 2, 20},    {CurveInterpolation::Smooth, 3, 20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << curveInterpolationName(k.interpolation) << " at " << k.time);
        TransformCurve curve("Arm", CurveProperty::LocalPosition);
        curve.setInterpolation(k.interpolation).key(0, {0, 0, 0}).key(1, {10, 1, 0}).key(2, {20, 2, 0});
        EXPECT_NEAR(curve.sampleVector(k.time).x, k.x, 1e-4f);
    }
}

TEST(TransformCurve, SmoothStepKeysDoNotOvershoot) {
    // Two keys at 1 s make a jump; the smooth segments on either side stay within their values.
    TransformCurve curve("Arm", CurveProperty::LocalPosition);
    curve.setInterpolation(CurveInterpolation::Smooth).key(0, {0, 0, 0}).key(1, {1, 0, 0}).key(1, {5, 0, 0});
    curve.key(2, {6, 0, 0});
    for (float t = 0; t <= 2; t += 0.05f) {
        const float x = curve.sampleVector(t).x;
        EXPECT_GE(x, t < 1 ? 0.0f : 5.0f) << t;
        EXPECT_LE(x, t < 1 ? 1.0f : 6.0f) << t;
    }
    EXPECT_FLOAT_EQ(curve.sampleVector(1).x, 5) << "at the jump the later key holds";
}

TEST(TransformCurve, SmoothQuaternionEasesInAndOut) {
    TransformCurve curve("Arm", CurveProperty::LocalRotation);
    curve.setInterpolation(CurveInterpolation::Smooth).key(0, identityQuat()).key(1, eulerToQuat({0, 90, 0}));
    // A quarter of the way in time is 0.15625 of the way in angle (3t² − 2t³).
    const Quat q = curve.sampleRotation(0.25f);
    EXPECT_NEAR(std::fabs(glm::dot(q, eulerToQuat({0, 90 * 0.15625f, 0}))), 1.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(glm::dot(curve.sampleRotation(0.5f), eulerToQuat({0, 45, 0}))), 1.0f, 1e-6f);
}

} // namespace
} // namespace wm
