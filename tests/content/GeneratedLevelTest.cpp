// The generated level templates, built and run through: items on the road collider in their
// lanes, and a runner carried down the road that steers well or badly, on foot (launched by
// the trampolines) or flying, past the walls and over the trap holes.

#include "ContentFixture.h"
#include "core/GameDataMgr.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/spline/SplineComputer.h"
#include "track/obstacles/ChunkCtrl.h"
#include "track/obstacles/ObstacleHit.h"
#include "track/obstacles/Trampoline.h"
#include "track/obstacles/TrapHoleCtrl.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace wm::content_test {
namespace {

constexpr float kStep = 0.02f;
constexpr float kRunSpeed = 8.0f;
constexpr float kLanes[] = {-1.1f, 0.0f, 1.1f};

/// A gate row: where along the road a correct gate stands and how far right of the middle.
struct Row {
    float distance;
    float lateral;
};

class GeneratedLevel : public ContentFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        level = instantiate(GetParam());
        ASSERT_NE(level, nullptr);
        Transform* road = level->transform().find("Road");
        ASSERT_NE(road, nullptr);
        spline = road->object().getComponent<SplineComputer>();
        ASSERT_NE(spline, nullptr);
        // The game fills the slots with element gates; one element for the right ones, one for the wrong.
        for (auto* slot : standIns<Kind::CorrectSlot>(*level))
            instantiate("Modifier_Element_Fire", &slot->object());
        for (auto* slot : standIns<Kind::IncorrectSlot>(*level))
            instantiate("Modifier_Element_Ice", &slot->object());
        frames(1, kStep);
    }

    /// Distance along the road and offset to its right of a world position.
    Row place(const Vec3& world) const {
        const SplineSample s = spline->project(world);
        return {s.distance, glm::dot(world - s.position, s.right)};
    }

    std::vector<Row> correctRows() const {
        std::vector<Row> rows;
        for (auto* slot : standIns<Kind::CorrectSlot>(*level))
            rows.push_back(place(slot->object().transform().position()));
        std::sort(rows.begin(), rows.end(),
                  [](const Row& a, const Row& b) { return a.distance < b.distance; });
        return rows;
    }

    /// Where along the road each trampoline stands and how hard it launches.
    std::vector<std::pair<float, float>> trampolines() const {
        std::vector<std::pair<float, float>> out;
        for (auto* t : level->getComponentsInChildren<wendmoor::Trampoline>(true))
            out.emplace_back(place(t->transform().position()).distance, t->power);
        return out;
    }

    /// The hero's height above the road at `d` for a walker: the arc of a trampoline's launch
    /// (the game sets the upward speed to its power and lets gravity bring the hero down) at
    /// the running speed; 0 on foot.
    float jumpHeight(float d) const {
        for (const auto& [at, power] : trampolines()) {
            const float t = (d - at) / kRunSpeed;
            const float h = power * t - 0.5f * 9.8f * t * t;
            if (t > 0 && h > 0) return h;
        }
        return 0;
    }

    /// Carries a hero-sized capsule down the whole road at `side` × each row's lane (1: into
    /// the correct gates, −1: the other lane), moving over to the next row's lane in the
    /// first 3 m after passing a row. A walker (not `flying`) is launched by the trampolines
    /// unless it is not `jumping`.
    /// Counts the obstacle hits and the steps on foot with no ground under the hero.
    void run(float side, bool flying = false, bool jumping = true) {
        wendmoor::GameDataMgr::Instance().playerMoveType =
            flying ? wendmoor::PlayerMoveType::Fly : wendmoor::PlayerMoveType::Run;
        hits.clear();
        noGround = 0;
        const wm::EventToken token =
            wendmoor::ObstacleHit::obstacleHit.add([this](const std::string& type) { hits.push_back(type); });
        for (auto* s : level->getComponentsInChildren<StandInBase>(true))
            s->playerEnters = 0;
        const std::vector<Row> rows = correctRows();
        std::vector<Row> way{{0, side * rows.front().lateral}};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const float next = i + 1 < rows.size() ? side * rows[i + 1].lateral : 0.0f;
            way.push_back({rows[i].distance + 1.0f, side * rows[i].lateral});
            way.push_back({rows[i].distance + 4.0f, next});
        }
        auto lateral = [&](float d) {
            if (d <= way.front().distance) return way.front().lateral;
            for (std::size_t i = 1; i < way.size(); ++i) {
                if (d <= way[i].distance) {
                    const float t = (d - way[i - 1].distance) / (way[i].distance - way[i - 1].distance);
                    return way[i - 1].lateral + (way[i].lateral - way[i - 1].lateral) * t;
                }
            }
            return way.back().lateral;
        };
        SceneObject& hero = engine.createObject("Hero");
        hero.setTag("Player");
        auto& capsule = hero.addComponent<CharacterController>();
        capsule.setRadius(0.28f);
        capsule.setHeight(1.8f);
        capsule.setCenter(Vec3(0, 0.9f, 0));
        PhysicsWorld& world = PhysicsWorld::of(engine.activeScene());
        const LayerMask ground = LayerTable::global().mask({"Ground"});
        // From where the hero waits for the run (1 % of the road); the road's very first edge
        // is no place a ray can be sure to meet.
        for (float d = spline->length() * 0.01f; d <= spline->length(); d += kRunSpeed * kStep) {
            const SplineSample s = spline->evaluateAtDistance(d);
            const float lift = flying || !jumping ? 0.0f : jumpHeight(d);
            hero.transform().setPosition(s.position + s.right * lateral(d) + Vec3(0, lift, 0));
            hero.transform().setRotation(s.rotation());
            frames(1, kStep);
            if (lift == 0 &&
                !world.raycast(hero.transform().position() + Vec3(0, 0.5f, 0), Vec3(0, -1, 0), 2.0f, ground))
                ++noGround;
        }
        engine.destroy(hero);
        frames(1, kStep);
        wendmoor::ObstacleHit::obstacleHit.remove(token);
        wendmoor::GameDataMgr::Instance().playerMoveType = wendmoor::PlayerMoveType::Run;
    }

    int hitsOf(const std::string& type) const {
        return static_cast<int>(std::count(hits.begin(), hits.end(), type));
    }

    /// Trigger enters of the hero into the gates below the slots of one kind.
    template <Kind K> int gatesEntered() const {
        int n = 0;
        for (auto* slot : standIns<K>(*level)) {
            for (auto* gate : standIns<Kind::Modifier>(slot->object()))
                n += gate->playerEnters;
        }
        return n;
    }
    template <Kind K> int entered() const {
        int n = 0;
        for (auto* s : standIns<K>(*level))
            n += s->playerEnters;
        return n;
    }

    SceneObject* level = nullptr;
    SplineComputer* spline = nullptr;
    std::vector<std::string> hits;
    int noGround = 0;
};

TEST_P(GeneratedLevel, ItemsStandOnTheRoadColliderInTheirLanes) {
    PhysicsWorld& world = PhysicsWorld::of(engine.activeScene());
    const LayerMask ground = LayerTable::global().mask({"Ground"});
    // Every snapped item finds the road within 20 m below it, at its own height above it.
    for (auto* item : standIns<Kind::Element>(*level)) {
        const Vec3 p = item->object().transform().position();
        const auto hit = world.raycast(p, Vec3(0, -1, 0), 20.0f, ground);
        ASSERT_TRUE(hit.has_value()) << item->object().name() << " has no ground under it";
        EXPECT_NEAR(p.y - hit->point.y, item->height, 0.02f) << item->object().name();
    }
    // Gates sit on the road in one of the three lanes, as the runtime's own road curve sees them.
    std::vector<SceneObject*> slots;
    for (auto* s : standIns<Kind::CorrectSlot>(*level))
        slots.push_back(&s->object());
    for (auto* s : standIns<Kind::IncorrectSlot>(*level))
        slots.push_back(&s->object());
    ASSERT_GE(standIns<Kind::CorrectSlot>(*level).size(), 5u);
    for (SceneObject* slot : slots) {
        const Vec3 p = slot->transform().position();
        const Row r = place(p);
        const float lane = *std::min_element(std::begin(kLanes), std::end(kLanes), [&](float a, float b) {
            return std::fabs(a - r.lateral) < std::fabs(b - r.lateral);
        });
        EXPECT_NEAR(r.lateral, lane, 0.02f) << slot->name();
        EXPECT_NEAR(p.y, spline->project(p).position.y, 0.01f) << slot->name();
    }
}

TEST_P(GeneratedLevel, SteeringWellTakesEveryCorrectGateAndNoHazard) {
    // On foot, jumping where the trampolines launch, and flying: either way the clean run
    // crosses no wall and never stands over an open hole.
    for (const bool flying : {false, true}) {
        SCOPED_TRACE(flying ? "flying" : "on foot");
        run(1.0f, flying);
        EXPECT_EQ(gatesEntered<Kind::CorrectSlot>(), static_cast<int>(correctRows().size()));
        EXPECT_EQ(gatesEntered<Kind::IncorrectSlot>(), 0);
        EXPECT_EQ(entered<Kind::Barrel>(), 0);
        EXPECT_GT(entered<Kind::Crystal>(), 0);
        EXPECT_EQ(entered<Kind::FinishLine>(), 1);
        EXPECT_EQ(hitsOf("ChunkCtrl"), 0);
        EXPECT_EQ(noGround, 0);
    }
}

TEST_P(GeneratedLevel, WhereTheRoadIsClosedAFlyerCrossesAndAWalkerMustJump) {
    // Where a trampoline stands, a wall or a hole closes the whole road after it: carried on
    // foot without the launch, the clean run meets it; flying, it crosses everything.
    if (trampolines().empty()) return;
    run(1.0f, false, false);
    EXPECT_GT(hitsOf("ChunkCtrl") + noGround, 0);
    run(1.0f, true);
    EXPECT_EQ(hitsOf("ChunkCtrl"), 0);
    EXPECT_EQ(noGround, 0);
}

TEST_P(GeneratedLevel, SteeringBadlyMeetsAHazardAtEveryGateRow) {
    run(-1.0f);
    EXPECT_EQ(gatesEntered<Kind::CorrectSlot>(), 0);
    const int hazards = gatesEntered<Kind::IncorrectSlot>() + entered<Kind::Barrel>();
    EXPECT_GE(hazards, static_cast<int>(correctRows().size()));
}

TEST_P(GeneratedLevel, TheDuelStandsLieBeyondTheFinishLine) {
    const auto finishes = standIns<Kind::FinishLine>(*level);
    ASSERT_EQ(finishes.size(), 1u);
    const StandInBase& line = *finishes[0];
    ASSERT_TRUE(line.playerPositionTF.alive());
    ASSERT_TRUE(line.enemyPositionTF.alive());
    const float finish = place(line.object().transform().position()).distance;
    const Row player = place(line.playerPositionTF->transform().position());
    const Row enemy = place(line.enemyPositionTF->transform().position());
    // Far enough that the hero walking onto its stand never re-enters the line's trigger.
    EXPECT_GT(player.distance, finish + 3.0f);
    // Within reach of a blow, and inside the duel camera's side view of the hero.
    EXPECT_GT(enemy.distance, player.distance + 1.5f);
    EXPECT_LT(enemy.distance, player.distance + 3.0f);
    EXPECT_LT(enemy.distance + 5.0f, spline->length());
    // The enemy faces the hero.
    const Vec3 toHero =
        line.playerPositionTF->transform().position() - line.enemyPositionTF->transform().position();
    EXPECT_GT(glm::dot(glm::normalize(toHero), line.enemyPositionTF->transform().forward()), 0.99f);
    // Every item comes before the line.
    for (auto* item : standIns<Kind::Element>(*level))
        EXPECT_LT(place(item->object().transform().position()).distance, finish) << item->object().name();
}

void collectTypes(const nlohmann::json& node, std::set<std::string>& types) {
    for (const nlohmann::json& c : node.value("components", nlohmann::json::array()))
        types.insert(c.value("type", ""));
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
        collectTypes(child, types);
}

TEST(Campaign, LevelsOneAndTwoTeachTheGatesAndTheRestUseEveryObstacle) {
    const std::filesystem::path content = std::filesystem::path(WM_SOURCE_DIR) / "content";
    std::ifstream in(content / "catalog.json");
    const nlohmann::json assets = nlohmann::json::parse(in).at("assets");
    // The obstacles a level can place (a trampoline brings its landing trigger, the building
    // spawner its scenery root and the buildings their effects).
    const std::set<std::string> kinds = {"Barrel",     "Rocket",   "ChunkCtrl",    "TrapHoleCtrl",
                                         "Trampoline", "Roulette", "CreatBuilding"};
    std::set<std::string> seen;
    for (int n = 1; n <= 10; ++n) {
        const std::string key = "Level_" + std::to_string(n);
        SCOPED_TRACE(key);
        ASSERT_TRUE(assets.contains(key));
        std::ifstream file(content / assets[key].get<std::string>());
        std::set<std::string> types;
        collectTypes(nlohmann::json::parse(file), types);
        int used = 0;
        for (const std::string& kind : kinds) {
            if (!types.count(kind)) continue;
            ++used;
            seen.insert(kind);
        }
        if (n <= 2)
            EXPECT_EQ(used, 0);
        else
            EXPECT_GE(used, 2);
        // From level 6 the road closes after a trampoline: a flyer crosses, a runner must jump.
        if (n >= 6) {
            EXPECT_TRUE(types.count("Trampoline"));
            EXPECT_TRUE(types.count("TrapHoleCtrl") || types.count("ChunkCtrl"));
        } else {
            EXPECT_FALSE(types.count("Trampoline") || types.count("TrapHoleCtrl"));
        }
    }
    EXPECT_EQ(seen, kinds);
}

std::vector<std::string> levelTemplates() {
    std::vector<std::string> keys;
    for (const std::string& key : catalogKeysIn("assets/Levels/"))
        if (key.rfind("Level_", 0) == 0) keys.push_back(key);
    return keys;
}

INSTANTIATE_TEST_SUITE_P(Templates, GeneratedLevel, ::testing::ValuesIn(levelTemplates()));

} // namespace
} // namespace wm::content_test
