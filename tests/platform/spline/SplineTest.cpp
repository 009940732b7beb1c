/*
 * Checks the curve that roads and followers rest on: evaluation by fraction and by distance, the
 * frame of each sample, projection onto the curve and sampling at a spacing. A fraction means a
 * share of the length travelled, not of the point list, so the tests use unevenly spaced points to
 * tell the two apart. Expected values come from simple geometry or from dense samples of the same
 * curve. The last test moves a scene object and expects its world spline to follow.
 */
#include "platform/spline/Spline.h"

#include "platform/random/Random.h"
#include "platform/scene/Engine.h"
#include "platform/spline/SplineComputer.h"
#include "support/VecAsserts.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace wm {
namespace {

using test::expectNear;

/// A bend through points spaced very unevenly, the case where a curve parameter and the
/// distance along it disagree most.
std::vector<Vec3> unevenBend() {
    // The gaps between neighbours are about 1, 11, 8.5, 7.3 and 0.5, some 28.4 in all.
    return {{0, 0, 0}, {0, 0, 1}, {0, 0, 12}, {3, 0, 20}, {10, 0, 22}, {10.5f, 0, 22.2f}};
}

TEST(Spline, EqualFractionStepsCoverEqualDistances) {
    const Spline spline(unevenBend());
    // A curve through the points cannot be shorter than the straight lines between them, so 25 is
    // a safe lower bound.
    ASSERT_GT(spline.length(), 25.0f);
    // Chords between neighbours 1/200 apart measure the curve independently of its table.
    constexpr int kSteps = 200;
    const float expected = spline.length() / kSteps;
    Vec3 previous = spline.evaluate(0).position;
    for (int i = 1; i <= kSteps; ++i) {
        const Vec3 p = spline.evaluate(static_cast<float>(i) / kSteps).position;
        // A chord is slightly shorter than the arc it spans, which the 1 % tolerance allows for.
        EXPECT_NEAR(glm::length(p - previous), expected, expected * 0.01f) << "step " << i;
        previous = p;
    }
}

TEST(Spline, StraightLineThroughUnevenPointsIsUniform) {
    const Spline spline({{0, 0, 0}, {0, 0, 1}, {0, 0, 9}, {0, 0, 10}});
    EXPECT_NEAR(spline.length(), 10.0f, 1e-3f);
    struct Case {
        float fraction;
        float z;
    };
    // Fraction 0.05 must give z = 0.5. Stepping evenly through the three spans would give 0.05 * 3
    // = 0.15 of the first one, near z = 0.15.
    for (const Case c : {Case{0, 0}, Case{0.05f, 0.5f}, Case{0.5f, 5}, Case{0.93f, 9.3f}, Case{1, 10}}) {
        const SplineSample s = spline.evaluate(c.fraction);
        expectNear(s.position, {0, 0, c.z}, 2e-3f, "position");
        EXPECT_NEAR(s.distance, c.z, 2e-3f);
        EXPECT_FLOAT_EQ(s.fraction, c.fraction);
    }
}

TEST(Spline, HalfCircleHasItsLengthAndAngleGrowsWithDistance) {
    constexpr float kRadius = 20;
    std::vector<Vec3> points;
    // Uneven angles on purpose.
    for (float deg : {0.0f, 10.0f, 25.0f, 70.0f, 90.0f, 130.0f, 150.0f, 172.0f, 180.0f}) {
        // The points lie in the xz plane, with the angle measured from +x toward +z, so atan2(z,
        // x) below recovers it.
        points.emplace_back(kRadius * std::cos(deg * kDeg2Rad), 0, kRadius * std::sin(deg * kDeg2Rad));
    }
    const Spline spline(points);
    // Half of a circle of radius 20 is about 62.8 long, so 1 % allows an error of about 0.63.
    EXPECT_NEAR(spline.length(), kPi * kRadius, kPi * kRadius * 0.01f);
    for (float f : {0.25f, 0.5f, 0.75f}) {
        const Vec3 p = spline.evaluate(f).position;
        const float angle = std::atan2(p.z, p.x) * kRad2Deg;
        // On a circle the angle grows evenly with the arc, so a quarter of the length must lie
        // near 45 degrees.
        EXPECT_NEAR(angle, 180 * f, 2.0f) << "fraction " << f;
    }
}

TEST(Spline, FrameAtFractionsAndDistances) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        Vec3 forward, up, right;
    };
    // Climbing 10 over 10 forward is a 45 degree slope, whose unit direction has s, about 0.707,
    // in both y and z.
    const float s = 1 / std::sqrt(2.0f);
    const std::vector<Case> cases = {
        {"along z", {{0, 0, 0}, {0, 0, 10}}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
        {"along x", {{0, 0, 0}, {10, 0, 0}}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        {"backward", {{0, 0, 10}, {0, 0, 0}}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}},
        {"climbing", {{0, 0, 0}, {0, 10, 10}}, {0, s, s}, {0, s, -s}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const Spline spline(c.points);
        for (float f : {0.0f, 0.3f, 1.0f}) {
            const SplineSample a = spline.evaluate(f);
            // The same place asked for by distance must agree with the one asked for by fraction.
            const SplineSample b = spline.evaluateAtDistance(f * spline.length());
            expectNear(a.forward, c.forward, 1e-4f, c.name);
            expectNear(a.up, c.up, 1e-4f, c.name);
            expectNear(a.right, c.right, 1e-4f, c.name);
            expectNear(b.position, a.position, 1e-4f, c.name);
            // With two points the path is a straight line, so plain interpolation between them is
            // the reference.
            expectNear(a.position, glm::mix(c.points[0], c.points[1], f), 1e-3f, c.name);
            // The sample's rotation turns the unit axes into its frame.
            expectNear(a.rotation() * kForward, a.forward, 1e-4f, c.name);
            expectNear(a.rotation() * kUp, a.up, 1e-4f, c.name);
        }
    }
}

TEST(Spline, UpStaysLevelAcrossTheRoadInABend) {
    const Spline spline(unevenBend());
    for (float f = 0; f <= 1.0f; f += 0.05f) {
        const SplineSample s = spline.evaluate(f);
        // The points all have y = 0, so any tilt of the right vector would come from the frame and
        // not from the road.
        EXPECT_NEAR(s.right.y, 0, 1e-4f) << "a flat road does not bank";
        EXPECT_NEAR(glm::dot(s.up, s.forward), 0, 1e-4f);
        EXPECT_NEAR(glm::length(s.forward), 1, 1e-4f);
    }
}

TEST(Spline, DistancesOutsideThePathClampToItsEnds) {
    const Spline spline(unevenBend());
    expectNear(spline.evaluateAtDistance(-5).position, {0, 0, 0}, 1e-4f, "before the start");
    expectNear(spline.evaluateAtDistance(spline.length() + 5).position, {10.5f, 0, 22.2f}, 1e-3f,
               "past the end");
    // The returned fraction and distance are clamped as well, not just the position.
    EXPECT_FLOAT_EQ(spline.evaluate(2).fraction, 1);
    EXPECT_FLOAT_EQ(spline.evaluate(-1).distance, 0);
}

TEST(Spline, PassesThroughEveryPointAndProjectsOntoItself) {
    const Spline spline(unevenBend());
    // Starting at -1 lets the first point, at distance 0, pass the strict comparison.
    float lastDistance = -1;
    for (const Vec3& p : unevenBend()) {
        const SplineSample s = spline.project(p);
        expectNear(s.position, p, 1e-3f, "authored point");
        EXPECT_GT(s.distance, lastDistance) << "points come in order along the path";
        lastDistance = s.distance;
        // The sample found by projection is the one evaluation gives at its distance.
        expectNear(spline.evaluateAtDistance(s.distance).position, s.position, 1e-3f, "round trip");
    }
}

TEST(Spline, ProjectionOfAPointBesideTheRoadLandsAcrossFromIt) {
    const Spline spline(unevenBend());
    const SplineSample onRoad = spline.evaluate(0.6f);
    // The offset uses only right and up, which are square to the path, so moving sideways and up
    // must not change the distance found.
    const Vec3 beside = onRoad.position + onRoad.right * 1.3f + onRoad.up * 0.5f;
    const SplineSample found = spline.project(beside);
    EXPECT_NEAR(found.distance, onRoad.distance, 1e-2f);
    expectNear(found.position, onRoad.position, 1e-2f, "closest point");
}

TEST(Spline, ProjectionFindsTheNearestPointAnywhereAround) {
    const Spline spline(unevenBend());
    // Brute force over dense samples is the reference for points all around the curve.
    std::vector<Vec3> dense;
    for (int i = 0; i <= 4000; ++i)
        dense.push_back(spline.evaluate(static_cast<float>(i) / 4000).position);
    // The fixed seed gives the same 200 points on each run, so a failure can be repeated.
    Random random(5);
    for (int n = 0; n < 200; ++n) {
        const Vec3 p{random.range(-10.0f, 25.0f), random.range(-5.0f, 5.0f), random.range(-10.0f, 35.0f)};
        float best = std::numeric_limits<float>::infinity();
        for (const Vec3& q : dense)
            best = std::min(best, glm::length(q - p));
        // Distances are compared rather than positions, because two places on a bend can be
        // equally near. Neighbouring dense samples lie less than 0.01 apart, which is within the
        // tolerance.
        EXPECT_NEAR(glm::length(spline.project(p).position - p), best, 2e-2f)
            << p.x << " " << p.y << " " << p.z;
    }
}

TEST(Spline, SamplesAtASpacingEndAtTheEnd) {
    const Spline spline({{0, 0, 0}, {0, 0, 10.5f}});
    std::vector<SplineSample> samples;
    // The last gap may be shorter than the spacing: here it is 0.5, from 10 to 10.5.
    spline.sampleEvery(2, samples);
    ASSERT_EQ(samples.size(), 7u); // 0, 2, … 10 and 10.5
    for (std::size_t i = 0; i + 1 < samples.size(); ++i)
        EXPECT_NEAR(samples[i].distance, 2.0f * i, 1e-3f);
    EXPECT_NEAR(samples.back().position.z, 10.5f, 1e-3f);

    std::vector<SplineSample> exact;
    // Length 4 is a whole number of steps, so 0, 2 and 4 already include the end.
    Spline({{0, 0, 0}, {0, 0, 4}}).sampleEvery(2, exact);
    EXPECT_EQ(exact.size(), 3u) << "no doubled end sample";
    std::vector<SplineSample> point;
    Spline({{1, 1, 1}}).sampleEvery(2, point);
    EXPECT_EQ(point.size(), 1u);
}

TEST(Spline, DegeneratePointListsDoNotBreakEvaluation) {
    const Spline none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.length(), 0);
    expectNear(none.evaluate(0.5f).position, {0, 0, 0}, 0, "no points");

    // Two equal points have no length between them to divide by, so they must collapse into one.
    const Spline one({{1, 2, 3}, {1, 2, 3}});
    EXPECT_EQ(one.points().size(), 1u) << "repeated points count once";
    expectNear(one.evaluate(0.7f).position, {1, 2, 3}, 0, "one point");
    expectNear(one.project({5, 5, 5}).position, {1, 2, 3}, 0, "one point");
}

TEST(SplineComputer, WorldSplineFollowsItsObject) {
    Engine engine;
    SceneObject& road = engine.createObject("Road");
    auto& sc = road.addComponent<SplineComputer>();
    sc.setPoints({{0, 0, 0}, {0, 0, 10}});
    expectNear(sc.evaluate(1).position, {0, 0, 10}, 1e-4f, "unmoved");

    road.transform().setPosition({5, 1, 0});
    road.transform().setEulerAngles({0, 90, 0});
    // A 90 degree turn about y carries +z to +x, so the local end (0, 0, 10) becomes (10, 0, 0),
    // and adding (5, 1, 0) gives (15, 1, 0).
    expectNear(sc.evaluate(1).position, {15, 1, 0}, 1e-3f, "turned and moved");
    expectNear(sc.evaluate(0.5f).forward, {1, 0, 0}, 1e-4f, "turned");
    expectNear(sc.localSpline().evaluate(1).position, {0, 0, 10}, 1e-4f, "local stays");

    // The spline has been read before, so new points must replace whatever was worked out from the
    // old ones.
    sc.setPoints({{0, 0, 0}, {0, 0, 4}});
    EXPECT_NEAR(sc.length(), 4, 1e-3f);
}

} // namespace
} // namespace wm
