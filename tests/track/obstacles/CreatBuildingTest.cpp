#include "track/obstacles/CreatBuilding.h"

#include "ObstacleScene.h"
#include "platform/assets/TempContent.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

/// A builder standing 20 m up, turned to face +x, with two building prefabs in the catalog.
class CreatBuildingTest : public test::ObstacleScene {
protected:
    void SetUp() override {
        ObstacleScene::SetUp();
        content.asset("Building_A", "track/Building_A.prefab.json", {{"name", "A"}})
            .asset("Building_B", "track/Building_B.prefab.json", {{"name", "B"}});
        content.install();
    }
    CreatBuilding& builder(float intervalDis = 10, float speed = 10,
                           std::vector<std::string> keys = {"Building_A", "Building_B"}) {
        wm::SceneObject& o = engine.createObject("Builder");
        o.transform().setPosition({5, 20, 0});
        o.transform().setEulerAngles({0, 90, 0});
        follower = &o.addComponent<wm::SplineFollower>();
        auto& b = o.addComponent<CreatBuilding>();
        b.intervalDis = intervalDis;
        b.speed = speed;
        for (std::string& key : keys)
            b.buildings.push_back({std::move(key)});
        return b;
    }
    /// Frames (1-based) at which the building parent gained children, over `count` frames;
    /// each gain must be one pair.
    std::vector<int> spawnFrames(const CreatBuilding& b, int count) {
        std::vector<int> at;
        int children = 0;
        for (int f = 1; f <= count; ++f) {
            frames(1);
            const int now = b.parentObject() ? b.parentObject()->transform().childCount() : 0;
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
    for (const Case& c : {Case{10, 10, 1}, Case{20, 10, 2}, Case{10, 20, 0.5f}}) {
        SCOPED_TRACE(c.intervalDis / c.speed);
        CreatBuilding& b = builder(c.intervalDis, c.speed);
        const std::vector<int> at = spawnFrames(b, 300);
        ASSERT_FALSE(at.empty());
        EXPECT_EQ(at.front(), 1) << "the first pair comes on the first frame";
        for (std::size_t i = 1; i < at.size(); ++i) {
            const float gap = static_cast<float>(at[i] - at[i - 1]) * kFrame;
            EXPECT_GE(gap, c.periodSeconds - 1e-4f);
            EXPECT_LE(gap, c.periodSeconds + kFrame + 1e-4f);
        }
        EXPECT_FLOAT_EQ(follower->followSpeed, c.speed);
        engine.destroy(b.object());
        engine.destroy(*b.parentObject());
        frames(1);
    }
}

TEST_F(CreatBuildingTest, PlacesEachPairBesideAndBelowItselfUnderOneParent) {
    wm::SceneObject& existing = engine.createObject(CreatBuilding::kParentName);
    CreatBuilding& b = builder();
    frames(1);
    ASSERT_EQ(b.parentObject(), &existing) << "an existing parent is used";
    ASSERT_EQ(existing.transform().childCount(), 2);
    const wm::Transform& own = b.transform();
    const wm::Vec3 right = own.right() * 21.0f;
    const wm::Vec3 down = own.up() * 12.5f;
    const wm::Transform& first = *existing.transform().child(0);
    const wm::Transform& second = *existing.transform().child(1);
    EXPECT_LT(glm::distance(first.position(), own.position() + right - down), 1e-3f);
    EXPECT_LT(glm::distance(second.position(), own.position() - right - down), 1e-3f);
    for (const wm::Transform* t : {&first, &second}) {
        EXPECT_NEAR(degreesBetween(t->rotation(), own.rotation()), 0, 0.01f);
        EXPECT_TRUE(t->object().name() == "A" || t->object().name() == "B") << t->object().name();
    }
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
        frames(70);
        ASSERT_NE(b.parentObject(), nullptr);
        EXPECT_EQ(b.parentObject()->transform().childCount(), 0);
        bool found = false;
        for (const auto& line : log.lines())
            found = found || line.text.find(c.line) != std::string::npos;
        EXPECT_TRUE(found);
        engine.destroy(b.object());
        frames(1);
    }
}

} // namespace
} // namespace wendmoor
