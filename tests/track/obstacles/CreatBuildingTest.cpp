/*
 * Runs the building spawner frame by frame and checks the timing, placement, pooling and cleanup
 * of the pairs it makes. With a path to ride, the builder fills one pool for each template in
 * advance, under an inactive child of its own, and a spawn moves a building from there to a shared
 * parent; without a path, or once a pool is empty, the building is made on the spot. Spawns are
 * observed from outside, by watching the child count of the shared parent. The content and
 * component types are installed in SetUp, before a builder runs its first frame.
 */
#include "track/obstacles/CreatBuilding.h"

#include "ObstacleScene.h"
#include "platform/assets/TempContent.h"
#include "platform/log/Log.h"
#include "track/obstacles/ObstacleComponents.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

/// A builder standing 20 m up, turned to face +x, with two building prefabs in the catalog.
class CreatBuildingTest : public test::ObstacleScene {
protected:
    // The component types are registered before the content is installed, so that RotateEffectCtrl
    // in prefab B can be resolved by name when a building is made.
    void SetUp() override {
        ObstacleScene::SetUp();
        registerObstacleComponents(wm::ComponentRegistry::global());
        // B's sign spins from its awake on, so a building that woke early would show it.
        content.asset("Building_A", "track/Building_A.prefab.json", {{"name", "A"}})
            .asset("Building_B", "track/Building_B.prefab.json",
                   nlohmann::json::parse(R"({"name": "B", "children": [
                       {"name": "Sign", "transform": {"position": [0, 3, 0]},
                        "components": [{"type": "RotateEffectCtrl"}]}]})"));
        content.install();
    }
    /// The builder; with `rideMetres` it rides a straight path of that length (and makes its
    /// buildings ahead), without it it has no path and makes each building when it spawns.
    CreatBuilding& builder(float intervalDis = 10, float speed = 10,
                           std::vector<std::string> keys = {"Building_A", "Building_B"},
                           float rideMetres = 0) {
        // The raised position and the quarter turn make the builder's own axes differ from the
        // world's, so an offset taken along the wrong axes would show in the placement test.
        wm::SceneObject& o = engine.createObject("Builder");
        o.transform().setPosition({5, 20, 0});
        o.transform().setEulerAngles({0, 90, 0});
        follower = &o.addComponent<wm::SplineFollower>();
        follower->follow = false;
        // The spline is what tells the builder how long its ride is; left null, there is no length
        // to make buildings for in advance.
        if (rideMetres > 0) follower->spline = &path({5, 20, 0}, {5 + rideMetres, 20, 0});
        auto& b = o.addComponent<CreatBuilding>();
        b.intervalDis = intervalDis;
        b.speed = speed;
        // keys is this function's own copy, so its strings can be moved out without touching the
        // caller's list.
        for (std::string& key : keys)
            b.buildings.push_back({std::move(key)});
        return b;
    }
    /// Frames (1-based) at which the building parent gained children, over `count` frames;
    /// each gain must be one pair.
    std::vector<int> spawnFrames(const CreatBuilding& b, int count) {
        std::vector<int> at;
        // Counting starts from zero, so children present before the call show up as a gain on
        // frame 1 and must also be exactly two. A builder that has no parent object yet counts as
        // zero.
        int children = 0;
        for (int f = 1; f <= count; ++f) {
            frames(1);
            const int now = b.parentObject() ? b.parentObject()->transform().childCount() : 0;
            // A loss of children also enters this branch and fails the check for a gain of two.
            if (now != children) {
                EXPECT_EQ(now - children, 2) << "frame " << f;
                at.push_back(f);
            }
            children = now;
        }
        return at;
    }

    wm::test::TempContent content;
    wm::SplineFollower* follower = nullptr;
};

TEST_F(CreatBuildingTest, SpawnsOnePairEveryIntervalDisOverSpeedSeconds) {
    struct Case {
        float intervalDis, speed, periodSeconds;
    };
    // The period is intervalDis / speed: 10 / 10 is 1 s, 20 / 10 is 2 s and 10 / 20 is 0.5 s. The
    // 300 frames cover 10 s, so even the slowest case yields several gaps.
    for (const Case& c : {Case{10, 10, 1}, Case{20, 10, 2}, Case{10, 20, 0.5f}}) {
        SCOPED_TRACE(c.intervalDis / c.speed);
        CreatBuilding& b = builder(c.intervalDis, c.speed);
        const std::vector<int> at = spawnFrames(b, 300);
        // Stops here if nothing was spawned, since front() on an empty vector is undefined.
        ASSERT_FALSE(at.empty());
        EXPECT_EQ(at.front(), 1) << "the first pair comes on the first frame";
        for (std::size_t i = 1; i < at.size(); ++i) {
            // A spawn can only fall on a frame, so a gap may run up to one frame over the period
            // but not under it. For 0.5 s that allows 15 or 16 frames.
            const float gap = static_cast<float>(at[i] - at[i - 1]) * kFrame;
            EXPECT_GE(gap, c.periodSeconds - 1e-4f);
            EXPECT_LE(gap, c.periodSeconds + kFrame + 1e-4f);
        }
        // The helper leaves followSpeed alone, so this value was set by the builder. Moving at
        // speed and spawning every intervalDis / speed seconds puts the pairs intervalDis metres
        // apart.
        EXPECT_FLOAT_EQ(follower->followSpeed, c.speed);
        engine.destroy(b.object());
        // The parent is not a child of the builder and would survive into the next case with its
        // buildings. Reading b here relies on destroy not freeing it before the next frame.
        engine.destroy(*b.parentObject());
        frames(1);
    }
}

TEST_F(CreatBuildingTest, PlacesEachPairBesideAndBelowItselfUnderOneParent) {
    // Made when spawned, and made ahead and woken: the same place, turn and parent.
    for (const float ride : {0.0f, 100.0f}) {
        SCOPED_TRACE(ride);
        // Made before the builder's first frame so that the builder finds it by name instead of
        // making a parent of its own.
        wm::SceneObject& existing = engine.createObject(CreatBuilding::kParentName);
        CreatBuilding& b = builder(10, 10, {"Building_A", "Building_B"}, ride);
        frames(1);
        ASSERT_EQ(b.parentObject(), &existing) << "an existing parent is used";
        ASSERT_EQ(existing.transform().childCount(), 2);
        const wm::Transform& own = b.transform();
        // The pair stands 21 to either side and 12.5 below, along the builder's own axes. From (5,
        // 20, 0), facing +x, that gives y = 20 - 12.5 = 7.5 and z 21 either way. The building on
        // the right is added first.
        const wm::Vec3 right = own.right() * 21.0f;
        const wm::Vec3 down = own.up() * 12.5f;
        const wm::Transform& first = *existing.transform().child(0);
        const wm::Transform& second = *existing.transform().child(1);
        EXPECT_LT(glm::distance(first.position(), own.position() + right - down), 1e-3f);
        EXPECT_LT(glm::distance(second.position(), own.position() - right - down), 1e-3f);
        for (const wm::Transform* t : {&first, &second}) {
            EXPECT_NEAR(degreesBetween(t->rotation(), own.rotation()), 0, 0.01f);
            // The template is picked at random, so either name is right.
            EXPECT_TRUE(t->object().name() == "A" || t->object().name() == "B") << t->object().name();
            EXPECT_TRUE(t->object().activeInHierarchy());
        }
        engine.destroy(b.object());
        engine.destroy(existing);
        frames(1);
    }
}

TEST_F(CreatBuildingTest, PoolsHoldATemplatesShareOfTheRideAndNeverMoreThanTheRide) {
    struct Case {
        int pairs, templates;
    };
    const Case cases[] = {{0, 3}, {10, 0}, {1, 1}, {1, 2}, {1, 3}, {5, 2}, {48, 3}, {200, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pairs << " pairs, " << c.templates << " templates");
        const int size = CreatBuilding::poolSizeFor(c.pairs, c.templates);
        // This branch also keeps a template count of zero away from the division below.
        if (c.pairs <= 0 || c.templates <= 0) {
            EXPECT_EQ(size, 0);
            continue;
        }
        // Each pair takes two buildings, so the share is 2 * pairs / templates in whole numbers: 5
        // pairs of 2 templates give 5, while 1 pair of 3 templates gives 0 and leaves the lower
        // bound open.
        EXPECT_GE(size, 2 * c.pairs / c.templates) << "at least the expected share";
        EXPECT_LE(size, 2 * c.pairs) << "never more than the ride spawns";
        if (c.templates == 1) {
            EXPECT_EQ(size, 2 * c.pairs) << "one template takes every spawn";
        }
    }
    // 96 random picks of 3: the expected 32 and a margin above it.
    EXPECT_GT(CreatBuilding::poolSizeFor(48, 3), 40);
}

TEST_F(CreatBuildingTest, BuildingsMadeAheadSleepUntilASpawnWakesThem) {
    // 100 m at 10 m a pair: 11 pairs on the ride.
    CreatBuilding& b = builder(10, 10, {"Building_A", "Building_B"}, 100);
    frames(1);
    // 100 m hold ten gaps of 10 m, and the pair on the first frame makes eleven.
    const int size = CreatBuilding::poolSizeFor(11, 2);
    ASSERT_GT(size, 0);
    EXPECT_EQ(b.pooledCount(0) + b.pooledCount(1), 2 * size - 2) << "the first pair came from the pools";
    wm::Transform* pool = b.transform().find(CreatBuilding::kPoolName);
    ASSERT_NE(pool, nullptr);
    // The inactive pool object is what keeps the buildings under it asleep, so their components
    // must not have started.
    EXPECT_FALSE(pool->object().activeInHierarchy());
    ASSERT_EQ(pool->childCount(), 2 * size - 2);
    for (const wm::Transform* sleeping : pool->children()) {
        for (const auto& c : sleeping->object().getComponentsInChildren<wm::Component>(true))
            EXPECT_FALSE(c->started()) << sleeping->object().name();
    }

    // Run until the pools are empty and beyond: every pair still comes, awake.
    const std::vector<int> at = spawnFrames(b, 31 * 2 * size);
    EXPECT_EQ(b.pooledCount(0) * b.pooledCount(1), 0) << "a pool ran dry";
    const wm::Transform& parent = b.parentObject()->transform();
    // spawnFrames counts from no children, so the pair already standing is among its gains.
    EXPECT_GT(static_cast<int>(at.size()), size);
    EXPECT_EQ(parent.childCount(), 2 * static_cast<int>(at.size())) << "spawns go on once a pool is empty";
    for (const wm::Transform* building : parent.children()) {
        for (const auto& c : building->object().getComponentsInChildren<wm::Component>())
            EXPECT_TRUE(c->started()) << building->object().name();
    }
    // A woken B spins as a fresh one does: its sign turns from its spawn on.
    int turning = 0;
    for (const wm::Transform* building : parent.children()) {
        // Building A has no Sign and is passed over. The sign is authored without a rotation, so
        // being more than 1 degree from identity means its component has run. One such sign is
        // enough, as another may just have been spawned.
        if (const wm::Transform* sign = building->find("Sign"))
            turning += degreesBetween(sign->localRotation(), wm::Quat(1, 0, 0, 0)) > 1 ? 1 : 0;
    }
    EXPECT_GT(turning, 0);
}

TEST_F(CreatBuildingTest, TheSleepingBuildingsGoWithTheBuilderAndTheSpawnedOnesStay) {
    CreatBuilding& b = builder(10, 10, {"Building_A", "Building_B"}, 100);
    frames(1);
    // The reference can still be asked whether its object is alive after the builder has gone. The
    // parent is fetched now because b must not be used after the next frame.
    wm::Ref<wm::SceneObject> pool(&b.transform().find(CreatBuilding::kPoolName)->object());
    wm::SceneObject* parent = b.parentObject();
    engine.destroy(b.object());
    frames(1);
    EXPECT_FALSE(pool.alive());
    ASSERT_NE(parent, nullptr);
    // The pair from the first frame had already moved to the shared parent, so it is not destroyed
    // along with the pool.
    EXPECT_EQ(parent->transform().childCount(), 2);
}

TEST_F(CreatBuildingTest, MissingTemplatesAreLoggedAndSkipped) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        const char* line;
    };
    const Case cases[] = {
        {"no templates", {}, "no building templates"},
        {"missing key", {"Building_X"}, "Building_X load fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wm::LogCapture log;
        CreatBuilding& b = builder(10, 10, c.keys);
        // 70 frames are about 2.3 s, so several spawns come due at one a second, and none of them
        // may add a child. The parent object is made all the same.
        frames(70);
        ASSERT_NE(b.parentObject(), nullptr);
        EXPECT_EQ(b.parentObject()->transform().childCount(), 0);
        bool found = false;
        for (const auto& line : log.lines())
            found = found || line.text.find(c.line) != std::string::npos;
        EXPECT_TRUE(found);
        // The empty parent is left behind; the next case can find it again and still expects no
        // children.
        engine.destroy(b.object());
        frames(1);
    }
}

} // namespace
} // namespace wendmoor
