/*
 * Checks that physics state belongs to a scene: a query given one scene sees that scene's
 * colliders, while the overloads taking the engine search the loaded scenes together. The tests
 * build objects through the fixture, move some to the persistent scene, load or destroy, and then
 * advance whole fixed steps before looking, because moves between scenes are picked up by a step
 * rather than by the call itself.
 */
#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

#include <fmt/format.h>

namespace wm {
namespace {

using test::PhysicsFixture;
using PhysicsSceneTest = PhysicsFixture;

// The 0.1 m radius makes this nearly a point test, so a hit means a collider sits at `p` and not
// merely near it.
bool somethingAt(const Scene& scene, const Vec3& p) {
    return Physics::checkSphere(scene, p, 0.1f);
}

TEST_F(PhysicsSceneTest, EachLoadedSceneHasItsOwnWorld) {
    engine.registerScene("Level", [](Engine& e, Scene&) {
        SceneObject& ground = e.createObject("Ground");
        // Spans x from -5 to 5 and y from -0.5 to 0.5. The ray from x = -8 therefore meets it
        // after 3 m, long before the keeper's face at 19.5.
        ground.addComponent<BoxCollider>().setSize({10, 1, 10});
        return true;
    });
    SceneObject& keeper = box("Keeper", {20, 0, 0}, {1, 1, 1});
    engine.dontDestroyOnLoad(keeper);
    step(); // the keeper moves over to the persistent set's world in the next step
    EXPECT_TRUE(somethingAt(engine.persistentScene(), {20, 0, 0}));

    engine.loadScene("Level");
    step(2);
    Scene& level = engine.activeScene();
    EXPECT_EQ(level.name(), "Level");
    EXPECT_TRUE(somethingAt(level, {0, 0, 0}));
    EXPECT_FALSE(somethingAt(level, {20, 0, 0})) << "the keeper lives in the other world";
    EXPECT_FALSE(somethingAt(engine.persistentScene(), {0, 0, 0}));

    // Game code asks every loaded scene at once.
    const auto nearest = Physics::raycast(engine, {-8, 0, 0}, {1, 0, 0}, 40);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->collider->object().name(), "Ground") << "the nearer of the two worlds' hits";
    // Starts beyond the ground's edge at x = 5 and points away from it, which leaves the keeper,
    // 4.5 m ahead.
    const auto far = Physics::raycast(engine, {15, 0, 0}, {1, 0, 0}, 40);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->collider->object().name(), "Keeper");
    std::vector<Collider*> both;
    // The sphere reaches from x = 0 to x = 20, so it overlaps the ground in one world and the
    // keeper in the other.
    Physics::overlapSphere(engine, {10, 0, 0}, 10, both);
    EXPECT_EQ(both.size(), 2u);
    EXPECT_TRUE(Physics::checkSphere(engine, {20, 0, 0}, 0.1f));

    // Reloading throws the old world away with its objects; the persistent one stays.
    engine.loadScene("Level");
    step(2);
    EXPECT_TRUE(somethingAt(engine.activeScene(), {0, 0, 0}));
    // A count of one shows that the first load's ground did not stay behind beside the new one.
    EXPECT_EQ(PhysicsWorld::find(engine.activeScene())->colliderCount(), 1u);
    EXPECT_TRUE(somethingAt(engine.persistentScene(), {20, 0, 0}));
}

TEST_F(PhysicsSceneTest, ObjectKeptAcrossALoadInTheSameFrameStaysSolid) {
    engine.registerScene("Level", [](Engine&, Scene&) { return true; });
    SceneObject& keeper = box("Keeper", {20, 0, 0}, {1, 1, 1});
    step();
    engine.dontDestroyOnLoad(keeper);
    engine.loadScene("Level"); // the old world goes before it ever steps again
    step(2);
    EXPECT_TRUE(somethingAt(engine.persistentScene(), {20, 0, 0}));
}

TEST_F(PhysicsSceneTest, BodyAndColliderMovedToAnotherSceneKeepFalling) {
    SceneObject& crate = box("Crate", {0, 10, 0}, {1, 1, 1});
    body(crate);
    step(5);
    engine.dontDestroyOnLoad(crate);
    step(10);
    PhysicsWorld* persistent = PhysicsWorld::find(engine.persistentScene());
    ASSERT_NE(persistent, nullptr);
    EXPECT_EQ(persistent->bodyCount(), 1u);
    EXPECT_EQ(PhysicsWorld::find(engine.activeScene())->bodyCount(), 0u);
    // With gravity at 9.81, the ten steps after the move add only about 1.96 m/s. Passing 2 m/s
    // needs the speed gained in the first five steps as well.
    EXPECT_LT(crate.getComponent<Rigidbody>()->velocity().y, -2.0f) << "its speed went with it";
}

TEST_F(PhysicsSceneTest, DestroyingObjectsInTriggerCallbacksIsSafe) {
    struct DestroyOther : Component {
        void onTriggerEnter(Collider& other) override { engine().destroy(other.object()); }
    };
    // The gates all overlap the runner at once, so the same object can be handed to `destroy` by
    // several callbacks. They overlap one another too, and the final count of five shows that no
    // gate removed another.
    for (int i = 0; i < 5; ++i) {
        SceneObject& gate = box(fmt::format("Gate{}", i), {0, 0, 0}, {2, 2, 2}, true);
        gate.addComponent<DestroyOther>();
    }
    SceneObject& runner = box("Runner", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    body(runner).setUseGravity(false);
    step(3);
    EXPECT_EQ(engine.findObject("Runner"), nullptr);
    EXPECT_EQ(world().bodyCount(), 0u);
    EXPECT_EQ(world().colliderCount(), 5u);
}

} // namespace
} // namespace wm
