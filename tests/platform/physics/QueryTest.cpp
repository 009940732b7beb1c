/*
 * Checks raycasts and sphere queries against scenes small enough to work out each expected hit by
 * hand. The tests cover the geometry of the shapes, filtering by layer and trigger, degenerate
 * input, and how soon a query notices a change. Many of them query straight after the setup or a
 * move, with no step between, so the world has to take in new and changed colliders at query time.
 * Tables of cases run through one loop that traces the row's name, so a failure tells which row it
 * came from.
 */
#include "PhysicsFixture.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/LayerTable.h"

#include <algorithm>
#include <functional>
#include <gmock/gmock.h>

namespace wm {
namespace {

using test::PhysicsFixture;

class QueryTest : public PhysicsFixture {
protected:
    // Keeps the order in which the query returned the colliders, so callers can check the order as
    // well as the members.
    std::vector<std::string> overlapNames(const Vec3& center, float radius, LayerMask mask = kAllLayers,
                                          bool triggers = false) {
        std::vector<std::string> names;
        for (Collider* c : Physics::overlapSphere(engine.activeScene(), center, radius, mask, triggers))
            names.push_back(c->object().name());
        return names;
    }
};

// The origin of a ray cast straight down, and whether it should meet the road.
struct RoadRay {
    const char* name;
    Vec3 origin;
    bool hits;
};

TEST_F(QueryTest, RayDownHitsTheRoadMeshAtItsHeightAndMissesPastItsEdge) {
    // Covers x from -3 to 3 and z from 0 to 300 in quads 5 m long. The rays that miss start only
    // 0.2 to 0.5 m outside, and the one at z = 150 falls on the seam between two quads, where no
    // gap may open.
    road(1.5f, 6, 300, 60);
    const RoadRay rays[] = {
        {"centre near the start", {0, 20, 1}, true},  {"near the left edge", {-2.9f, 20, 150}, true},
        {"near the far end", {2.9f, 20, 299}, true},  {"past the left edge", {-3.2f, 20, 150}, false},
        {"past the far end", {0, 20, 300.5f}, false}, {"before the start", {0, 20, -0.5f}, false},
    };
    for (const RoadRay& r : rays) {
        SCOPED_TRACE(r.name);
        const auto hit = Physics::raycast(engine.activeScene(), r.origin, {0, -1, 0}, 40);
        ASSERT_EQ(hit.has_value(), r.hits);
        // A row that expects a miss is finished here; there is no hit to read.
        if (!hit) continue;
        EXPECT_NEAR(hit->point.y, 1.5f, 1e-4f);
        EXPECT_NEAR(hit->distance, 18.5f, 1e-3f);
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f) << "faces the ray's origin";
        EXPECT_TRUE(hit->collider->object().compareTag("Road"));
    }
}

// A collider to build and where two rays should meet it. `top` and `side` are world coordinates of
// the surface, not distances along the ray, and already include `scale`.
struct ShapeCase {
    const char* name;
    std::function<void(SceneObject&)> add;
    Vec3 scale;
    float top;  // where a ray straight down onto the object's origin meets it
    float side; // where a ray along -x toward the origin meets it
};

TEST_F(QueryTest, ShapesHaveTheirSizeCentreAxisAndScale) {
    // The sphere row that sets no radius relies on the default of 0.5: its largest scale is 4, so
    // it reaches 0.5 * 4 = 2 in each direction, even along x where the scale is 1.
    const ShapeCase cases[] = {
        {"box",
         [](SceneObject& o) {
             o.addComponent<BoxCollider>().setSize({2, 4, 6});
         },
         {1, 1, 1},
         2,
         1},
        {"scaled box",
         [](SceneObject& o) {
             // The scaled size is (2 * 3, 4 * 0.5, 6 * 1) = (6, 2, 6), and half of that gives 1
             // upward and 3 sideways.
             o.addComponent<BoxCollider>().setSize({2, 4, 6});
         },
         {3, 0.5f, 1},
         1,
         3},
        {"box off centre",
         [](SceneObject& o) {
             auto& b = o.addComponent<BoxCollider>();
             b.setSize({2, 2, 2});
             // The box now spans y from 0 to 2, so the top is met at 2. The side ray at y = 0 runs
             // along the bottom face and is still expected to hit at x = 1.
             b.setCenter({0, 1, 0});
         },
         {1, 1, 1},
         2,
         1},
        {"sphere",
         [](SceneObject& o) { o.addComponent<SphereCollider>().setRadius(1.5f); },
         {1, 1, 1},
         1.5f,
         1.5f},
        {"sphere takes the largest scale",
         [](SceneObject& o) { o.addComponent<SphereCollider>(); },
         {1, 4, 2},
         2,
         2},
        {"upright capsule",
         [](SceneObject& o) {
             auto& c = o.addComponent<CapsuleCollider>();
             c.setRadius(0.5f);
             // The height includes the caps: 3 m in all puts the top at 1.5, not at 1.5 + 0.5 = 2.
             c.setHeight(3);
         },
         {1, 1, 1},
         1.5f,
         0.5f},
        {"capsule along x",
         [](SceneObject& o) {
             auto& c = o.addComponent<CapsuleCollider>();
             c.setRadius(0.5f);
             c.setHeight(3);
             // Lays the long axis along x, so the two expected values of the upright capsule
             // change places.
             c.setDirection(0);
         },
         {1, 1, 1},
         0.5f,
         1.5f},
        {"capsule shorter than its caps",
         [](SceneObject& o) {
             auto& c = o.addComponent<CapsuleCollider>();
             c.setRadius(1);
             // Two caps of radius 1 need a height of at least 2. Given less, the capsule is
             // expected to act as a sphere of radius 1 and not to be squeezed to a half height of
             // 0.25.
             c.setHeight(0.5f);
         },
         {1, 1, 1},
         1,
         1},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own engine because the shapes all sit at the origin and would
        // otherwise hide one another from the rays.
        Engine local;
        SceneObject& o = local.createObject("Shape");
        // The scale is in place before the collider exists, so these rows check the scale taken at
        // creation. A later change of scale is checked in QueriesSeeObjectsMovedThisFrame.
        o.transform().setLocalScale(c.scale);
        c.add(o);
        const auto down = Physics::raycast(local.activeScene(), {0, 20, 0}, {0, -1, 0}, 40);
        ASSERT_TRUE(down);
        EXPECT_NEAR(down->point.y, c.top, 0.01f);
        const auto along = Physics::raycast(local.activeScene(), {20, 0, 0}, {-1, 0, 0}, 40);
        ASSERT_TRUE(along);
        EXPECT_NEAR(along->point.x, c.side, 0.01f);
    }
}

TEST_F(QueryTest, RotatedBoxTurnsItsCollider) {
    SceneObject& o = box("Plank", {0, 0, 0}, {4, 0.5f, 0.5f});
    o.transform().setEulerAngles({0, 0, 90}); // the long side now stands up
    const auto hit = world().raycast({0, 20, 0}, {0, -1, 0}, 40);
    ASSERT_TRUE(hit);
    // Half of the 4 m side is 2; without the rotation the ray would meet the top at 0.25.
    EXPECT_NEAR(hit->point.y, 2.0f, 0.01f);
}

TEST_F(QueryTest, RayStopsAtMaxDistanceAndIgnoresBadInput) {
    road(0, 6, 20, 4);
    // The road lies exactly 20 m below the origin, so 19.9 stops just short of it and 20.1 just
    // reaches it.
    EXPECT_FALSE(Physics::raycast(engine.activeScene(), {0, 20, 5}, {0, -1, 0}, 19.9f));
    EXPECT_TRUE(Physics::raycast(engine.activeScene(), {0, 20, 5}, {0, -5, 0}, 20.1f))
        << "direction not unit";
    // A zero vector cannot be normalised, so this has to end as a miss and not as a search with
    // NaN in it.
    EXPECT_FALSE(Physics::raycast(engine.activeScene(), {0, 20, 5}, {0, 0, 0}, 40));
    EXPECT_FALSE(Physics::raycast(engine.activeScene(), {0, 20, 5}, {0, -1, 0}, -1));
}

// Nothing has been added to the engine, so the queries must answer for a scene that never had a
// collider.
TEST_F(QueryTest, SceneWithoutPhysicsHasNothingToHit) {
    EXPECT_FALSE(Physics::raycast(engine.activeScene(), {0, 20, 0}, {0, -1, 0}, 40));
    EXPECT_TRUE(Physics::overlapSphere(engine.activeScene(), {0, 0, 0}, 5).empty());
    EXPECT_FALSE(Physics::checkSphere(engine.activeScene(), {0, 0, 0}, 5));
}

TEST_F(QueryTest, LayerMaskExcludesLayers) {
    const LayerTable& layers = LayerTable::global();
    SceneObject& ground = box("Ground", {0, 0, 0}, {10, 1, 10});
    ground.setLayer(layers.nameToLayer("Ground"));
    SceneObject& enemy = box("Enemy", {0, 5, 0}, {1, 1, 1});
    enemy.setLayer(layers.nameToLayer("Enemy"));

    const auto all = Physics::raycast(engine.activeScene(), {0, 20, 0}, {0, -1, 0}, 40);
    ASSERT_TRUE(all);
    // The enemy's top is at 5.5 and the ground's at 0.5, so the unfiltered ray stops at the enemy.
    // The next ray has to pass through it to reach the ground.
    EXPECT_EQ(&all->collider->object(), &enemy);

    const auto groundOnly =
        Physics::raycast(engine.activeScene(), {0, 20, 0}, {0, -1, 0}, 40, layers.mask({"Ground"}));
    ASSERT_TRUE(groundOnly);
    EXPECT_EQ(&groundOnly->collider->object(), &ground);
    EXPECT_NEAR(groundOnly->point.y, 0.5f, 1e-4f);

    EXPECT_FALSE(Physics::raycast(engine.activeScene(), {0, 20, 0}, {0, -1, 0}, 40, layers.mask({"Player"})));
    // The sphere reaches both boxes: the ground's top is 0.1 m below its centre and the enemy's
    // bottom 3.9 m above it. Only the mask decides which name comes back.
    EXPECT_THAT(overlapNames({0, 0.6f, 0}, 5, ~layers.mask({"Enemy"})), testing::ElementsAre("Ground"));
    EXPECT_THAT(overlapNames({0, 0.6f, 0}, 5, layers.mask({"Enemy"})), testing::ElementsAre("Enemy"));
}

TEST_F(QueryTest, LayerChangedAtRunTimeCountsAtOnce) {
    SceneObject& crate = box("Crate", {0, 0, 0}, {1, 1, 1});
    step();
    const LayerMask enemies = LayerTable::global().mask({"Enemy"});
    EXPECT_FALSE(Physics::checkSphere(engine.activeScene(), {0, 0, 0}, 1, enemies));
    // No step follows before the next query, so the new layer has to count without one.
    crate.setLayer(LayerTable::global().nameToLayer("Enemy"));
    EXPECT_TRUE(Physics::checkSphere(engine.activeScene(), {0, 0, 0}, 1, enemies));
}

TEST_F(QueryTest, TriggersAreSkippedUnlessAsked) {
    box("Ground", {0, 0, 0}, {10, 1, 10});
    box("Crystal", {0, 5, 0}, {1, 1, 1}, true);

    const auto solid = Physics::raycast(engine.activeScene(), {0, 20, 0}, {0, -1, 0}, 40);
    ASSERT_TRUE(solid);
    EXPECT_EQ(solid->collider->object().name(), "Ground");
    // With triggers included, the crystal's top at 5.5 is met before the ground's at 0.5.
    const auto any = Physics::raycast(engine.activeScene(), {0, 20, 0}, {0, -1, 0}, 40, kAllLayers, true);
    ASSERT_TRUE(any);
    EXPECT_EQ(any->collider->object().name(), "Crystal");
    EXPECT_NEAR(any->point.y, 5.5f, 1e-4f);

    // The sphere lies wholly inside the crystal, so the empty result can come only from skipping
    // triggers.
    EXPECT_THAT(overlapNames({0, 5, 0}, 0.2f), testing::IsEmpty());
    EXPECT_THAT(overlapNames({0, 5, 0}, 0.2f, kAllLayers, true), testing::ElementsAre("Crystal"));
}

TEST_F(QueryTest, OverlapSphereListsEachColliderOnceInJoinOrder) {
    road(0, 6, 50, 10); // many triangles under the sphere: still one entry
    box("B", {1, 0, 5}, {1, 1, 1});
    box("A", {-1, 0, 5}, {1, 1, 1});
    box("Far", {0, 0, 40}, {1, 1, 1});
    // "B" before "A" rules out sorting by name, and the two are equally far from the centre, so
    // distance does not explain the order either. "Far" is 35 m away along z.
    EXPECT_THAT(overlapNames({0, 0, 5}, 2), testing::ElementsAre("Road", "B", "A"));
    EXPECT_THAT(overlapNames({0, 3, 5}, 0.5f), testing::IsEmpty()) << "above everything";
}

TEST_F(QueryTest, QueriesSeeObjectsMovedThisFrame) {
    SceneObject& crate = box("Crate", {0, 0, 0}, {1, 1, 1});
    step();
    crate.transform().setPosition({10, 0, 0});
    // The query comes straight after the move, with no step, so the shape's old place must already
    // be empty.
    EXPECT_FALSE(Physics::checkSphere(engine.activeScene(), {0, 0, 0}, 0.5f));
    EXPECT_TRUE(Physics::checkSphere(engine.activeScene(), {10, 0, 0}, 0.5f));
    crate.transform().setLocalScale({4, 1, 1});
    // The box now reaches 10 + 4 / 2 = 12. Unscaled it ended at 10.5, out of reach of a sphere at
    // 11.8.
    EXPECT_TRUE(Physics::checkSphere(engine.activeScene(), {11.8f, 0, 0}, 0.1f))
        << "scale rebuilds the shape";
}

TEST_F(QueryTest, QueriesSeeCollidersCarriedByTheirParents) {
    SceneObject& cart = engine.createObject("Cart");
    SceneObject& frame = engine.createObject("Frame", &cart);
    SceneObject& crate = box("Crate", {0, 0, 0}, {1, 1, 1});
    crate.transform().setParent(&frame.transform());
    step();
    ASSERT_TRUE(Physics::checkSphere(engine.activeScene(), {0, 0, 0}, 0.5f));
    // The rows build on each other: every change starts from the pose the previous one left, so
    // their order matters.
    const struct {
        const char* change;
        std::function<void()> apply;
        Vec3 now;
    } cases[] = {
        {"the top parent moves",
         [&] {
             cart.transform().setPosition({10, 0, 0});
         },
         {10, 0, 0}},
        {"the parent turns",
         [&] {
             // The crate sits at the frame's origin, so turning the frame leaves it in place. The
             // turn shows its effect in the next row.
             frame.transform().setLocalEulerAngles({0, 90, 0});
         },
         {10, 0, 0}},
        {"the crate is moved under the turned parent",
         [&] {
             // The quarter turn about y points the frame's +z along world +x, so 3 m of local z
             // puts the crate at 10 + 3 = 13.
             crate.transform().setLocalPosition({0, 0, 3});
         },
         {13, 0, 0}},
        {"the crate leaves its parents", [&] { crate.transform().setParent(nullptr, false); }, {0, 0, 3}},
        {"its old parent moves again",
         [&] {
             // The crate no longer hangs below the cart, so this move must not carry it along. It
             // stays at the local position it kept when it was detached.
             cart.transform().setPosition({-20, 0, 0});
         },
         {0, 0, 3}},
    };
    Vec3 was{0, 0, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        EXPECT_TRUE(Physics::checkSphere(engine.activeScene(), c.now, 0.2f));
        // Two of the changes leave the crate where it was, and there the old place is rightly
        // still occupied. Where it did move, the distance is at least 3 m, well beyond the reach
        // of a unit box and the small sphere.
        if (glm::length(was - c.now) > 2) {
            EXPECT_FALSE(Physics::checkSphere(engine.activeScene(), was, 0.2f));
        }
        // Looking again after a step catches a step that would put the shape back at its old pose.
        step();
        EXPECT_TRUE(Physics::checkSphere(engine.activeScene(), c.now, 0.2f));
        was = c.now;
    }
}

// Queries look only at shapes whose transforms changed since the last look; a shape that moved
// while it was part of a body, out of the world or out of the simulation must still be found
// where it is once it counts again, and one that left must not be found at all.
TEST_F(QueryTest, QueriesFollowMovesMadeAroundChangesOfWhatAShapeBelongsTo) {
    const Vec3 there{10, 0, 0};
    const struct {
        const char* story;
        std::function<void(SceneObject&)> apply;
        bool found;
    } cases[] = {
        {"a second collider on the moved object",
         [&](SceneObject& o) {
             // With the box off, only the added sphere can be found, so the box cannot answer for
             // it.
             o.getComponent<BoxCollider>()->setEnabled(false);
             o.addComponent<SphereCollider>().setRadius(0.5f);
             step();
             o.transform().setPosition(there);
         },
         true},
        {"moved, then left the world",
         [&](SceneObject& o) {
             o.transform().setPosition(there);
             // The move is still waiting to be noticed when the collider leaves; taking it in
             // later must not bring the shape back.
             o.getComponent<BoxCollider>()->setEnabled(false);
         },
         false},
        {"left the world, moved, came back",
         [&](SceneObject& o) {
             o.getComponent<BoxCollider>()->setEnabled(false);
             // The move happens while the collider is out of the world, so re-enabling has to read
             // the transform afresh instead of reusing the old pose.
             o.transform().setPosition(there);
             o.getComponent<BoxCollider>()->setEnabled(true);
         },
         true},
        {"moved with its body, the body taken off, moved again",
         [&](SceneObject& o) {
             body(o).setIsKinematic(true);
             step();
             o.transform().setPosition({5, 0, 0});
             step();
             // From here the box is a static shape again, and the next move has to be noticed for
             // the box itself and no longer through the body.
             o.getComponent<Rigidbody>()->setEnabled(false);
             o.transform().setPosition(there);
         },
         true},
        {"its body out of the simulation while it moved, then back",
         [&](SceneObject& o) {
             Rigidbody& r = body(o);
             r.setIsKinematic(true);
             step();
             // The step below runs while the body is out of the simulation, so the move must
             // survive until it returns.
             r.setSimulated(false);
             o.transform().setPosition(there);
             step();
             r.setSimulated(true);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        SceneObject& o = box("Crate", {0, 0, 0}, {1, 1, 1});
        step();
        ASSERT_TRUE(Physics::checkSphere(engine.activeScene(), {0, 0, 0}, 0.2f));
        c.apply(o);
        // The first look comes right after the change and the second after a step, so neither the
        // query nor the step may lose the new pose.
        for (int look = 0; look < 2; ++look) {
            EXPECT_FALSE(Physics::checkSphere(engine.activeScene(), {0, 0, 0}, 0.2f)) << "look " << look;
            EXPECT_EQ(Physics::checkSphere(engine.activeScene(), there, 0.2f), c.found) << "look " << look;
            step();
        }
        // The rows share one engine. The old crate has to be gone before the next starts at the
        // origin, or it would spoil the check that this place is empty.
        engine.destroy(o);
        step();
    }
}

TEST_F(QueryTest, MalformedMeshIsReportedAndCollidesWithNothing) {
    LogCapture logs;
    SceneObject& o = engine.createObject("Broken");
    auto& mesh = o.addComponent<MeshCollider>();
    EXPECT_FALSE(logs.hasErrors()) << "a collider waiting for its mesh is not an error";
    // With three vertices the valid indices are 0 to 2, so 7 points outside the list.
    mesh.setTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    EXPECT_TRUE(logs.contains("Broken: a triangle index is outside the vertex list"));
    // The point (0.2, 0.2) lies inside the triangle the vertices would form, so a miss means the
    // mesh was refused as a whole.
    EXPECT_FALSE(Physics::raycast(engine.activeScene(), {0.2f, 5, 0.2f}, {0, -1, 0}, 10));
    mesh.setTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1});
    EXPECT_TRUE(logs.contains("Broken: the triangle index count is not a multiple of 3"));
    // Drops the two errors provoked above, so the next check speaks only of the emptied mesh.
    logs.clear();
    mesh.setTriangles({}, {});
    EXPECT_FALSE(logs.hasErrors()) << "an emptied mesh simply collides with nothing";
    // Reuses the same component to show that earlier refusals do not stop a valid mesh from being
    // accepted.
    mesh.setTriangles({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2});
    EXPECT_TRUE(Physics::raycast(engine.activeScene(), {0.2f, 5, 0.2f}, {0, -1, 0}, 10))
        << "fixed mesh collides";
}

} // namespace
} // namespace wm
