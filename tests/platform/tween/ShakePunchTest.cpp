/*
 * Runs position shakes and scale punches to their end on a real engine and checks the path taken
 * as well as the final value. Shakes go through shakeOffsets, which records the distance from rest
 * after every frame, so tests can compare whole runs or parts of them by frame index. Shakes draw
 * on the shared random generator, which is seeded where a test needs a repeatable run.
 */
#include "TweenFixture.h"
#include "platform/random/Random.h"
#include "platform/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace wm {
namespace {

using testing_tween::TweenTest;

// A power of two is exact in binary, so frame times add up without error and a 1 s shake takes
// exactly 64 frames.
constexpr float kSmall = 1.0f / 64;

class ShakeTest : public TweenTest {
protected:
    // The generator is shared, so a seed left in place would fix the random values of later tests
    // too.
    void TearDown() override { random::unseed(); }

    /// The offsets from rest seen each frame while a shake of `seconds` runs to its end.
    std::vector<Vec3> shakeOffsets(Transform& t, float seconds, const Vec3& strength, bool snapping = false,
                                   bool fadeOut = true, float randomness = 90) {
        // Read before the shake starts, because the tween moves the transform away from it.
        const Vec3 rest = t.localPosition();
        TweenHandle h = tweens.shakePosition(t, seconds, strength, 10, randomness, snapping, fadeOut);
        std::vector<Vec3> offsets;
        // The frame that ends the tween is recorded too, so the last offset is the one left after
        // the shake has finished.
        while (h.alive()) {
            engine.frame(kSmall);
            offsets.push_back(t.localPosition() - rest);
        }
        return offsets;
    }
};

// Takes the half-open frame range from `from` up to but not including `to`; an empty range gives
// 0.
float largest(const std::vector<Vec3>& offsets, std::size_t from, std::size_t to) {
    float m = 0;
    for (std::size_t i = from; i < to; ++i)
        m = std::max(m, glm::length(offsets[i]));
    return m;
}

TEST_F(ShakeTest, ShakeMovesThenEndsExactlyWhereItStarted) {
    Transform& camera = makeObject("Camera", {1.5f, 2.25f, -3.1f});
    const std::vector<Vec3> offsets = shakeOffsets(camera, 1, Vec3(0.3f));
    ASSERT_EQ(offsets.size(), 64u);
    EXPECT_GT(largest(offsets, 0, offsets.size()), 0.15f);
    // The limit holds for each axis by itself; the length of an offset may exceed 0.3.
    for (const Vec3& o : offsets) {
        EXPECT_LE(std::fabs(o.x), 0.3f + 1e-5f);
        EXPECT_LE(std::fabs(o.y), 0.3f + 1e-5f);
        EXPECT_LE(std::fabs(o.z), 0.3f + 1e-5f);
    }
    EXPECT_EQ(camera.localPosition(), Vec3(1.5f, 2.25f, -3.1f));
}

TEST_F(ShakeTest, SeededRunsShakeAlikeAndOtherSeedsDiffer) {
    Transform& t = makeObject();
    random::seed(1234);
    const std::vector<Vec3> first = shakeOffsets(t, 0.5f, Vec3(1));
    random::seed(1234);
    const std::vector<Vec3> again = shakeOffsets(t, 0.5f, Vec3(1));
    random::seed(99);
    const std::vector<Vec3> other = shakeOffsets(t, 0.5f, Vec3(1));
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

TEST_F(ShakeTest, StrengthPerAxisKeepsAZeroAxisStill) {
    Transform& t = makeObject();
    for (const Vec3& o : shakeOffsets(t, 0.5f, {1, 0, 0})) {
        EXPECT_EQ(o.y, 0);
        EXPECT_EQ(o.z, 0);
    }
}

TEST_F(ShakeTest, FadeOutShrinksTheJoltsTowardTheEnd) {
    Transform& t = makeObject();
    random::seed(5);
    const std::vector<Vec3> fading = shakeOffsets(t, 2, Vec3(1), false, true);
    // Two seconds make 128 frames, so this compares the last quarter with the first.
    EXPECT_LT(largest(fading, 96, 128), 0.5f * largest(fading, 0, 32));
    random::seed(5);
    const std::vector<Vec3> steady = shakeOffsets(t, 2, Vec3(1), false, false);
    // Stops at frame 120 because even a steady shake has to return to rest by frame 128.
    EXPECT_GT(largest(steady, 96, 120), 0.8f);
}

TEST_F(ShakeTest, NoRandomnessShakesStraightBackAndForth) {
    Transform& t = makeObject();
    const std::vector<Vec3> offsets = shakeOffsets(t, 1, Vec3(1), false, false, 0);
    // Integer division picks index 6 of 64, early in the shake and away from rest, as normalize
    // needs a length above zero.
    const Vec3 axis = glm::normalize(offsets[offsets.size() / 10]);
    for (const Vec3& o : offsets) {
        // Offsets close to zero have no dependable direction. The absolute value below accepts
        // both ways along the axis.
        if (glm::length(o) > 1e-3f) {
            EXPECT_NEAR(std::fabs(glm::dot(glm::normalize(o), axis)), 1.0f, 1e-3f);
        }
    }
}

TEST_F(ShakeTest, SnappingShakesOnWholeUnitsAndStillEndsAtRest) {
    Transform& t = makeObject("Snapped", {0.25f, 0, 0});
    const std::vector<Vec3> offsets = shakeOffsets(t, 1, Vec3(3), true);
    // Leaves out the last frame, which restores the rest position of 0.25, not a whole unit.
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        // Snapping rounds the position and not the offset, so the rest position is added back
        // first.
        const Vec3 p = offsets[i] + Vec3(0.25f, 0, 0);
        EXPECT_EQ(p, glm::round(p));
    }
    EXPECT_EQ(t.localPosition(), Vec3(0.25f, 0, 0));
}

TEST_F(TweenTest, PunchSwingsOutAndBackAndEndsOnTheRestScale) {
    // A countdown number: punched by 0.6 with one vibration and full elasticity.
    Transform& number = makeObject("Number");
    std::vector<float> seen;
    TweenHandle h = tweens.punchScale(number, Vec3(0.6f), 0.5f, 1, 1);
    while (h.alive()) {
        engine.frame(kSmall);
        seen.push_back(number.localScale().x);
    }
    ASSERT_EQ(seen.size(), 32u);
    EXPECT_FLOAT_EQ(seen[7], 1.6f);  // the first swing reaches the full punch (at 1/8 s)
    // Index 23 is the 24th frame, at 3/8 s: 1 − 0.6 / 2 = 0.7.
    EXPECT_FLOAT_EQ(seen[23], 0.7f); // the swing back is half as big and goes past the rest scale
    EXPECT_EQ(number.localScale(), Vec3(1));
}

TEST_F(TweenTest, PunchWithoutElasticityNeverDropsBelowRest) {
    Transform& t = makeObject();
    t.setLocalScale(Vec3(2));
    TweenHandle h = tweens.punchScale(t, {0.5f, 0.5f, 0}, 1, 6, 0);
    float lowest = 2;
    float highest = 2;
    while (h.alive()) {
        engine.frame(kSmall);
        lowest = std::min(lowest, t.localScale().x);
        highest = std::max(highest, t.localScale().x);
        EXPECT_EQ(t.localScale().z, 2);
    }
    EXPECT_GE(lowest, 2);
    // The full punch would reach 2.5; the lower limit allows for a peak that falls between two
    // frames.
    EXPECT_GT(highest, 2.4f);
    EXPECT_EQ(t.localScale(), Vec3(2));
}

} // namespace
} // namespace wm
