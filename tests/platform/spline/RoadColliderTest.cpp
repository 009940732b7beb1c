/*
 * Casts rays straight down at a road object whose collider should carry the strip that its road
 * mesh builds from its spline. The components are set up inside one batch, and one frame runs
 * before the first ray. The curve supplies both the aim and the expected height of the hit.
 */
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"
#include "platform/spline/RoadMesh.h"
#include "platform/spline/SplineComputer.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

// A road built from a spline is also what the runner stands on: the collider on the road's
// object takes the same strip.
TEST(RoadCollider, ARayDownHitsTheGeneratedRoadAtItsHeightAndMissesPastItsEdge) {
    Engine engine;
    SceneObject& road = engine.createObject("Road");
    road.transform().setPosition({0, 2, 0});
    engine.beginBatch();
    road.addComponent<SplineComputer>().setPoints({{0, 0, 0}, {0, 0.5f, 40}, {6, 1, 80}, {20, 1, 120}});
    road.addComponent<MeshCollider>();
    auto& mesh = road.addComponent<RoadMesh>();
    mesh.settings.width = 4;
    engine.endBatch();
    engine.frame(1 / 30.0f);

    const Spline spline = road.getComponent<SplineComputer>()->spline();
    for (float fraction : {0.1f, 0.5f, 0.9f}) {
        const SplineSample s = spline.evaluate(fraction);
        // The ray starts 20 above the curve and is 40 long, so it reaches 20 below it.
        const auto hit = Physics::raycast(engine, s.position + Vec3(0, 20, 0), {0, -1, 0}, 40);
        ASSERT_TRUE(hit.has_value()) << fraction;
        EXPECT_NEAR(hit->point.y, s.position.y, 0.05f) << fraction;

        // Width 4 puts the edge 2 from the centre line, so 2.5 along right lies outside the strip.
        const Vec3 pastEdge = s.position + s.right * 2.5f;
        EXPECT_FALSE(Physics::raycast(engine, pastEdge + Vec3(0, 20, 0), {0, -1, 0}, 40).has_value())
            << "0.5 m past the right edge at " << fraction;
    }
}

} // namespace
} // namespace wm
