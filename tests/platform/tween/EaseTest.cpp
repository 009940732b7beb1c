/*
 * Compares easing curves with fixed samples, checks the rules they share at and beyond both ends,
 * and looks names up in both directions. The last tests see the curves act through running tweens,
 * where the eased progress sets how far the value has moved from start to target.
 */
#include "platform/tween/Ease.h"

#include "TweenFixture.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

using testing_tween::TweenTest;

struct EaseCase {
    Ease ease;
    float at[3]; // at 0.25, 0.5 and 0.75
};

// Reference values of the standard curves, worked out independently.
const EaseCase kCases[] = {
    {Ease::Linear, {0.250000f, 0.500000f, 0.750000f}},
    {Ease::InSine, {0.076120f, 0.292893f, 0.617317f}},
    {Ease::OutSine, {0.382683f, 0.707107f, 0.923880f}},
    {Ease::InOutSine, {0.146447f, 0.500000f, 0.853553f}},
    {Ease::InQuad, {0.062500f, 0.250000f, 0.562500f}},
    {Ease::OutQuad, {0.437500f, 0.750000f, 0.937500f}},
    {Ease::InOutQuad, {0.125000f, 0.500000f, 0.875000f}},
    {Ease::InCubic, {0.015625f, 0.125000f, 0.421875f}},
    {Ease::OutCubic, {0.578125f, 0.875000f, 0.984375f}},
    {Ease::InOutCubic, {0.062500f, 0.500000f, 0.937500f}},
    {Ease::InBack, {-0.064137f, -0.087698f, 0.182590f}},
    {Ease::OutBack, {0.817410f, 1.087697f, 1.064137f}},
    {Ease::InOutBack, {-0.099682f, 0.500000f, 1.099682f}},
    {Ease::OutBounce, {0.472656f, 0.765625f, 0.972656f}},
    {Ease::InBounce, {0.027344f, 0.234375f, 0.527344f}},
    {Ease::InOutBounce, {0.117188f, 0.500000f, 0.882812f}},
    {Ease::OutElastic, {0.911612f, 1.015625f, 1.005524f}},
    {Ease::InElastic, {-0.005524f, -0.015625f, 0.088388f}},
};

TEST(Ease, CurvesMatchTheirReferenceValues) {
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(std::string(easeName(c.ease)));
        // The tolerance covers the six-decimal rounding of the table as well as float error in the
        // curve.
        EXPECT_NEAR(evaluateEase(c.ease, 0.25f), c.at[0], 2e-5f);
        EXPECT_NEAR(evaluateEase(c.ease, 0.5f), c.at[1], 2e-5f);
        EXPECT_NEAR(evaluateEase(c.ease, 0.75f), c.at[2], 2e-5f);
    }
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    // The cast from int relies on the enumerators running from 0 without gaps up to InOutBounce; a
    // curve placed after it would not be tested here or in the name test.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(easeName(ease)));
        EXPECT_EQ(evaluateEase(ease, 0), 0.0f);
        EXPECT_EQ(evaluateEase(ease, 1), 1.0f);
        // Out of range progress is clamped, not extrapolated.
        EXPECT_EQ(evaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(evaluateEase(ease, 1.5f), 1.0f);
        // Continuous near the ends: no jump on the first or last frame.
        EXPECT_NEAR(evaluateEase(ease, 1e-4f), 0.0f, 0.02f);
        EXPECT_NEAR(evaluateEase(ease, 1 - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(easeFromName(easeName(ease)), ease);
    }
    EXPECT_EQ(easeFromName("OutBack"), Ease::OutBack);
    // Lookup is case-sensitive, and a name it does not know, the empty one included, gives an
    // empty optional.
    EXPECT_FALSE(easeFromName("outback").has_value());
    EXPECT_FALSE(easeFromName("").has_value());
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
    float value = 0;
    tweens.to([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
    frames(4); // 0.5 s
    // Half way, OutQuad gives 1 − 0.5 × 0.5 = 0.75, where a linear tween would show 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-5f);
}

TEST_F(TweenTest, EaseShapesTheValueOfARunningTween) {
    // OutBack overshoots its target on the way.
    Transform& t = makeObject();
    tweens.localMoveX(t, 10, 1).setEase(Ease::OutBack);
    float highest = 0;
    // Eight frames of 1/8 s fill the whole tween. The peak has to be sampled on the way, since the
    // value is back on its target at the end: at frame 4 the table's 1.087697 puts x near 10.88.
    for (int i = 0; i < 8; ++i) {
        frames(1);
        highest = std::max(highest, t.localPosition().x);
    }
    EXPECT_GT(highest, 10.5f);
    EXPECT_EQ(t.localPosition().x, 10.0f);
}

} // namespace
} // namespace wm
