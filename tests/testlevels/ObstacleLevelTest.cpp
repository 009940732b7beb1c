// The obstacle test level holds every obstacle and mover the track registers, so a play
// through it exercises each one in a real level; and its trap holes are real holes: the road
// under them is open for a walker and the hole holds a flyer.

#include "../content/ContentFixture.h"
#include "core/GameDataMgr.h"
#include "platform/physics/Physics.h"
#include "platform/spline/SplineComputer.h"
#include "track/obstacles/ObstacleComponents.h"
#include "track/obstacles/TrapHoleCtrl.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Parses without exceptions: a missing or malformed file gives a discarded value, which callers
// must test with is_discarded() before they use it.
nlohmann::json readJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// Walks the node and its children depth first and adds the component types to the set, where
// duplicates collapse. A node without "components" or "children" counts as having none, and a
// component without a type adds an empty string, which matches no registered name.
void collectTypes(const nlohmann::json& node, std::set<std::string>& types) {
    for (const nlohmann::json& c : node.value("components", nlohmann::json::array()))
        types.insert(c.value("type", ""));
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
        collectTypes(child, types);
}

// Gathers the types from the level, then from the buildings its spawners name, and compares the
// union with the registry. An obstacle type may therefore be missing from the level itself as long
// as one of those buildings carries it.
TEST(ObstacleLevel, EveryObstacleTypeAppearsInTheTemplateOrTheBuildingsItSpawns) {
    const fs::path content = fs::path(WM_SOURCE_DIR) / "content";
    const nlohmann::json catalog = readJson(content / "catalog.json");
    ASSERT_FALSE(catalog.is_discarded());
    // Maps an asset key to a path relative to the content folder; the level and the buildings are
    // both resolved through it.
    const nlohmann::json& assets = catalog["assets"];
    ASSERT_TRUE(assets.contains("Test_Obstacles"));

    std::set<std::string> types;
    const nlohmann::json level = readJson(content / assets["Test_Obstacles"].get<std::string>());
    ASSERT_FALSE(level.is_discarded());
    collectTypes(level, types);
    // The buildings the spawner places carry the decoration effects.
    std::set<std::string> buildingKeys;
    // A std::function rather than a plain lambda, because the body calls itself by this name for
    // the children.
    const std::function<void(const nlohmann::json&)> findBuildings = [&](const nlohmann::json& node) {
        for (const nlohmann::json& c : node.value("components", nlohmann::json::array())) {
            // Other components are skipped. A CreatBuilding component needs its "fields" object,
            // while a missing "buildings" list just adds no keys.
            if (c.value("type", "") != "CreatBuilding") continue;
            for (const nlohmann::json& key : c["fields"].value("buildings", nlohmann::json::array()))
                buildingKeys.insert(key.get<std::string>());
        }
        for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
            findBuildings(child);
    };
    findBuildings(level);
    // With no keys the loop below would check nothing, so an empty set is a failure in its own
    // right.
    EXPECT_FALSE(buildingKeys.empty());
    for (const std::string& key : buildingKeys) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(assets.contains(key));
        const nlohmann::json building = readJson(content / assets[key].get<std::string>());
        ASSERT_FALSE(building.is_discarded());
        collectTypes(building, types);
    }

    wm::ComponentRegistry registry;
    // The expected names come from the game's own registration, so a newly registered obstacle is
    // demanded here without an edit to this test.
    wendmoor::registerObstacleComponents(registry);
    for (const std::string& type : registry.names())
        EXPECT_TRUE(types.count(type)) << type << " is not in the obstacle test level";
}

/// The level built with the real obstacle components, the platform's own and the content
/// tests' stand-ins for the rest of the game.
class ObstacleLevelScene : public ::testing::Test {
protected:
    // The loader is given the registry while it is still empty; the body fills it before SetUp
    // instantiates the level. The member order matters too, as `registry` has to be constructed
    // before `loader`.
    ObstacleLevelScene() : loader(wm::AssetDatabase::instance(), registry, wm::LayerTable::global()) {
        wm::registerPhysicsComponents(registry);
        wm::registerRenderComponents(registry);
        wm::registerSplineComponents(registry);
        wm::registerAnimComponents(registry);
        wm::content_test::registerStandIns(registry);
        wm::content_test::registerObstacles(registry);
    }
    void SetUp() override {
        ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(fs::path(WM_SOURCE_DIR) / "content"));
        engine.makeCurrent();
        // The move type is global state that the trap holes react to, so it is set before the
        // level exists and set back in TearDown after the test has switched to Fly.
        wendmoor::GameDataMgr::Instance().playerMoveType = wendmoor::PlayerMoveType::Run;
        level = loader.instantiate(engine, "Test_Obstacles", {nullptr, ""});
        ASSERT_NE(level, nullptr);
        // One frame lets the new components start before a test casts rays at them.
        engine.frame(kFrame);
    }
    void TearDown() override {
        wendmoor::GameDataMgr::Instance().playerMoveType = wendmoor::PlayerMoveType::Run;
        wm::AssetDatabase::instance().clearCache();
    }

    /// The height of the first solid thing below `point` (from 2 m above it), or nothing.
    std::optional<float> solidBelow(const wm::Vec3& point) const {
        // The ray starts 2 m above the point and is 20 m long, so it finds surfaces down to 18 m
        // below the point.
        const std::optional<wm::RaycastHit> hit =
            wm::Physics::raycast(engine, point + wm::Vec3(0, 2, 0), {0, -1, 0}, 20);
        if (!hit) return std::nullopt;
        return hit->point.y;
    }

    static constexpr float kFrame = 1.0f / 30.0f;
    wm::Engine engine;
    wm::ComponentRegistry registry;
    wm::AssetLoader loader;
    wm::SceneObject* level = nullptr;
};

TEST_F(ObstacleLevelScene, TrapHolesAreOpenForAWalkerAndHoldAFlyer) {
    const std::vector<wendmoor::TrapHoleCtrl*> holes =
        level->getComponentsInChildren<wendmoor::TrapHoleCtrl>();
    ASSERT_FALSE(holes.empty());
    const wm::Transform* road = level->transform().find("Road");
    ASSERT_NE(road, nullptr);
    const wm::SplineComputer* spline = road->object().getComponent<wm::SplineComputer>();
    ASSERT_NE(spline, nullptr);

    for (wendmoor::TrapHoleCtrl* hole : holes) {
        SCOPED_TRACE(hole->object().name());
        const wm::Vec3 centre = hole->transform().position();
        // The nearest place on the spline gives both the distance along the road and the sideways
        // direction used for the samples below.
        const wm::SplineSample onRoad = spline->project(centre);
        EXPECT_LT(glm::distance(onRoad.position, centre), 0.1f) << "on the road's centre line";
        // A reference spot 8 m earlier on the road, where the surface must be closed.
        const wm::Vec3 before = spline->evaluateAtDistance(onRoad.distance - 8).position;
        for (const float lateral : {-1.5f, 0.0f, 1.5f}) {
            const wm::Vec3 at = centre + onRoad.right * lateral;
            SCOPED_TRACE(lateral);
            const std::optional<float> floor = solidBelow(at);
            // Passes when the ray meets nothing, or when it meets something more than 1 m below
            // road height.
            EXPECT_TRUE(!floor || *floor < -1) << "a walker drops through, the road has a gap here";
            // The same ray at the same sideways offset must hit the road before the hole. Without
            // this, a level with no road colliders would pass as one with open holes.
            const std::optional<float> ground = solidBelow(before + onRoad.right * lateral);
            ASSERT_TRUE(ground.has_value());
            EXPECT_NEAR(*ground, 0, 0.05f) << "the road before the hole";
        }
    }

    wendmoor::GameDataMgr::Instance().playerMoveType = wendmoor::PlayerMoveType::Fly;
    // The holes need a frame to respond to the changed move type before the rays are cast again.
    engine.frame(kFrame);
    for (wendmoor::TrapHoleCtrl* hole : holes) {
        SCOPED_TRACE(hole->object().name());
        const std::optional<float> top = solidBelow(hole->transform().position());
        ASSERT_TRUE(top.has_value());
        EXPECT_NEAR(*top, 0, 0.05f) << "a flyer walks over the hole at road height";
    }
}

} // namespace
