/*
 * Builds small obstacle scenes, lets the engine's clock run for fixed times and compares the
 * resulting angles, scales, trigger counts and fields with values worked out beforehand. The timed
 * cases share one pattern: create objects, add the component, note the starting orientation or
 * position, advance with seconds() or frames(), then measure. Expected numbers depend on the total
 * time run so far in a case, so changing one wait shifts the checks after it. The last two cases
 * cover authoring: the registry must list the public fields, and a prefab must fill them and
 * resolve its references.
 */
#include "ObstacleScene.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/TempContent.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/spline/SplineComponents.h"
#include "track/BgCtrl.h"
#include "track/obstacles/Barrel.h"
#include "track/obstacles/BreathEffectCtrl.h"
#include "track/obstacles/ChunkCtrl.h"
#include "track/obstacles/CreatBuilding.h"
#include "track/obstacles/ObstacleComponents.h"
#include "track/obstacles/RocketCtrl.h"
#include "track/obstacles/RotateEffectCtrl.h"
#include "track/obstacles/Roulette.h"
#include "track/obstacles/TrapHoleCtrl.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

using SceneryTest = test::ObstacleScene;

TEST_F(SceneryTest, RouletteSpinsSteadilyWhileItsRidersStayUpright) {
    wm::SceneObject& base = engine.createObject("Base");
    // The tilt makes the upright check meaningful. Riders are compared with the base, so a rider
    // simply reset to world upright would be 20 degrees off and fail.
    base.transform().setEulerAngles({0, 0, 20});
    wm::SceneObject& wheel = engine.createObject("Wheel", &base);
    wm::SceneObject& seat = engine.createObject("Seats", &wheel);
    wm::SceneObject& rider = engine.createObject("Rider", &seat);
    rider.transform().setLocalPosition({2, 0, 0});
    wheel.addComponent<Roulette>().speed = 180;

    const wm::Vec3 startRight = wheel.transform().right();
    seconds(1);
    const wm::Vec3 quarterRight = wheel.transform().right();
    // The arc cosine gives an unsigned angle from 0 to 180, so this check shows how far the wheel
    // has turned but not which way.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(startRight, quarterRight))), 90, 2) << "180 degrees per 2 s";
    EXPECT_NEAR(degreesBetween(rider.transform().rotation(), base.transform().rotation()), 0, 0.01f);
    seconds(2); // a second loop goes on turning the same way
    // Two more seconds add 180 degrees, so the right axis now opposes the one noted at 90 and the
    // dot product is -1. A wheel that swung back after half a turn would be at 90 degrees again
    // and give +1.
    EXPECT_NEAR(glm::dot(quarterRight, wheel.transform().right()), -1, 0.01f) << "now at 270 degrees";
    EXPECT_NEAR(degreesBetween(rider.transform().rotation(), base.transform().rotation()), 0, 0.01f);
}

TEST_F(SceneryTest, ARouletteRiderMeetsTheRunnerOncePerTurnWhereverTheWheelIsCarried) {
    // Counts trigger entries through a pointer to the test's own counter, which lets the test
    // reset the count between its two halves without fetching the component again.
    struct Meetings : wm::Component {
        int* count;
        explicit Meetings(int* c) : count(c) {}
        void onTriggerEnter(wm::Collider& other) override {
            // Filtering by name keeps contacts with other colliders in the scene out of the count.
            if (other.object().name() == "Runner") ++*count;
        }
    };
    wm::SceneObject& base = engine.createObject("Base");
    base.transform().setEulerAngles({0, 0, 20});
    wm::SceneObject& wheel = engine.createObject("Wheel", &base);
    wm::SceneObject& seats = engine.createObject("Seats", &wheel);
    wm::SceneObject& rider = engine.createObject("Rider", &seats);
    // Set off from the hub, the rider circles at a radius of about 2.24, which takes it well away
    // from the runner in mid-turn. It has to leave before a new enter event can fire.
    rider.transform().setLocalPosition({2, 1, 0});
    auto& sphere = rider.addComponent<wm::SphereCollider>();
    sphere.setRadius(0.5f);
    sphere.setIsTrigger(true);
    int met = 0;
    rider.addComponent<Meetings>(&met);
    // The runner stands exactly where the rider starts, so the first meeting comes at once. With a
    // turn of 4 s the meetings fall at about 0, 4 and 8 s, which makes three within 8.5 s.
    placeRunner(rider.transform().position());
    wheel.addComponent<Roulette>().speed = 180;

    wm::LogCapture capture;
    seconds(8.5f); // two turns of 4 s and a bit
    EXPECT_EQ(met, 3);
    // The hub is the wheel, which carries the Roulette, and not the rider's direct parent, the
    // seats.
    EXPECT_EQ(sphere.travelHub(), &wheel) << "the rider keeps to its round";

    base.transform().setPosition({10, 0, 0});
    // The rider's position is read after a frame has run with the base in its new place, so the
    // runner is put on the round as it now lies.
    frames(1);
    placeRunner(rider.transform().position());
    // Reset after the move, so a contact made while the base was being carried does not count. The
    // 4.2 s that follow cover the immediate meeting and the one after a full turn at 4 s.
    met = 0;
    seconds(4.2f);
    EXPECT_EQ(met, 2) << "met where the runner waits now, at once and a turn later";
    EXPECT_FALSE(capture.hasErrors()) << "the round follows the carried hub";
}

TEST_F(SceneryTest, BreathingAndRotatingEffectsLoopForever) {
    wm::SceneObject& breath = engine.createObject("Breath");
    breath.addComponent<BreathEffectCtrl>();
    wm::SceneObject& spin = engine.createObject("Spin");
    spin.addComponent<RotateEffectCtrl>();
    const wm::Vec3 up = spin.transform().up();
    // Signed degrees about z from the starting orientation.
    const auto turned = [&] {
        const wm::Vec3 now = spin.transform().up();
        // The cross product's z gives the sign and the dot product the cosine, so the result lies
        // between -180 and 180. A turn of 315 degrees therefore reads as -45, and near 180 the
        // sign may flip, which is why that check takes the absolute value.
        return glm::degrees(std::atan2(glm::cross(up, now).z, glm::dot(up, now)));
    };

    seconds(1);
    // One breath takes 2 s: the scale peaks at 1.1 after the first second and is back at 1 after
    // the next.
    EXPECT_NEAR(breath.transform().localScale().x, 1.1f, 1e-3f);
    seconds(1);
    EXPECT_NEAR(breath.transform().localScale().y, 1.0f, 1e-3f) << "and back";
    // Half a turn per 9 s, each half eased out: 135 degrees at 4.5 s.
    seconds(2.5f);
    const float first = turned();
    // The time so far is 1 + 1 + 2.5 = 4.5 s, half of a 9 s loop. A quadratic ease-out has covered
    // 1 - 0.5 × 0.5 = 0.75 of the way by then, and 0.75 × 180 = 135.
    EXPECT_NEAR(std::abs(first), 135, 1);
    seconds(4.5f);
    EXPECT_NEAR(std::abs(turned()), 180, 1);
    // 13.5 s: 315 degrees — it went on turning the same way instead of coming back to 45.
    seconds(4.5f);
    // The direction of the spin is left open, so the sign at 4.5 s decides what is expected here:
    // +135 at first means 315 now, which reads as -45, and the reverse for a negative start.
    EXPECT_NEAR(turned(), first > 0 ? -45 : 45, 1);
    EXPECT_NEAR(glm::dot(spin.transform().forward(), wm::kForward), 1, 1e-3f) << "about z only";
}

TEST_F(SceneryTest, BgCtrlIsTheSceneComponent) {
    BgCtrl& placed = engine.createObject("Bg").addComponent<BgCtrl>();
    // Addresses are compared, so Instance() has to hand back the very component placed in the
    // scene and not an equal one made elsewhere.
    EXPECT_EQ(&BgCtrl::Instance(), &placed);
    BgCtrl::Instance().Init();
}

TEST_F(SceneryTest, EveryComponentIsAuthorableWithItsPublicFields) {
    wm::ComponentRegistry registry;
    registerObstacleComponents(registry);
    // Pairs a type name as prefabs write it with the field names it must offer. An empty list is a
    // check too: the type must be registered and expose no fields.
    struct Case {
        const char* type;
        std::vector<const char*> fields;
    };
    const Case cases[] = {
        {"Barrel", {"place", "dis"}},
        {"Rocket", {"place", "dis"}},
        {"RocketCtrl", {"flameParticle", "explodionParticle"}},
        {"Roulette", {"speed"}},
        {"Trampoline", {"power"}},
        {"TrapHoleCtrl", {"_collider"}},
        {"ChunkCtrl", {"radius", "power", "originObject", "chunkRoot", "colliderList"}},
        {"JumpTrigger", {}},
        {"CreatBuilding", {"buildings", "intervalDis", "speed"}},
        {"BgCtrl", {}},
        {"BreathEffectCtrl", {}},
        {"RotateEffectCtrl", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const wm::ComponentTypeInfo* info = registry.find(c.type);
        // A missing type ends the whole test here, because info is dereferenced below; the types
        // after it in the table are then not checked.
        ASSERT_NE(info, nullptr);
        // The count together with the name lookups pins the exact set of fields. A newly exposed
        // field fails here until it is added to the table.
        EXPECT_EQ(info->fields.size(), c.fields.size());
        for (const char* field : c.fields)
            EXPECT_NE(info->field(field), nullptr) << field;
    }
}

TEST_F(SceneryTest, ATemplateFillsTheFieldsAndReferences) {
    wm::test::TempContent content;
    // References are written as paths that start below the root, such as "Rocket/Flame", the same
    // form that transform().find takes further down.
    content.asset("Obstacles", "track/Obstacles.prefab.json", nlohmann::json::parse(R"({
      "name": "Obstacles",
      "children": [
        { "name": "Barrel", "components": [ { "type": "Barrel", "fields": { "place": 1, "dis": 30 } } ],
          "children": [ { "name": "Root" } ] },
        { "name": "Rocket", "components": [ { "type": "RocketCtrl", "fields": {
            "flameParticle": "Rocket/Flame", "explodionParticle": "Rocket/Blast" } } ],
          "children": [ { "name": "Flame", "components": [ { "type": "ParticleSystem" } ] },
                        { "name": "Blast", "components": [ { "type": "ParticleSystem" } ] } ] },
        { "name": "Hole", "components": [ { "type": "BoxCollider" },
            { "type": "TrapHoleCtrl", "fields": { "_collider": "Hole" } } ] },
        { "name": "Wall", "components": [ { "type": "ChunkCtrl", "fields": {
            "radius": 6, "power": 12, "originObject": "Wall/Origin", "chunkRoot": "Wall/Chunks" } } ],
          "children": [ { "name": "Origin" },
                        { "name": "Chunks", "children": [
                          { "name": "P1", "components": [ { "type": "BoxCollider" } ] },
                          { "name": "P2", "components": [ { "type": "BoxCollider" } ] } ] } ] },
        { "name": "Builder", "components": [ { "type": "CreatBuilding", "fields": {
            "buildings": ["Obstacles"], "intervalDis": 15, "speed": 5 } } ] }
      ] })"));
    wm::AssetDatabase& db = content.install();
    wm::ComponentRegistry registry;
    // The prefab mixes platform types such as BoxCollider and ParticleSystem with the obstacles'
    // own, so both kinds must be registered before the loader instantiates it.
    wm::registerPhysicsComponents(registry);
    wm::registerRenderComponents(registry);
    wm::registerSplineComponents(registry);
    registerObstacleComponents(registry);
    wm::AssetLoader loader(db, registry, wm::LayerTable::global());
    wm::SceneObject* root = loader.instantiate(engine, "Obstacles");
    ASSERT_NE(root, nullptr);

    auto* barrel = root->transform().find("Barrel")->object().getComponent<Barrel>();
    ASSERT_NE(barrel, nullptr);
    // The prefab stores the enum as its number, so 1 has to arrive as Place::right. Reordering the
    // enum would change the meaning of stored prefabs.
    EXPECT_EQ(barrel->place, Place::right);
    EXPECT_FLOAT_EQ(barrel->dis, 30);
    auto* rocket = root->transform().find("Rocket")->object().getComponent<RocketCtrl>();
    ASSERT_NE(rocket, nullptr);
    // The path names an object while the field refers to a component on it, so the owning objects
    // are compared.
    EXPECT_EQ(&rocket->flameParticle->object(), &root->transform().find("Rocket/Flame")->object());
    EXPECT_EQ(&rocket->explodionParticle->object(), &root->transform().find("Rocket/Blast")->object());
    auto* hole = root->transform().find("Hole")->object().getComponent<TrapHoleCtrl>();
    ASSERT_NE(hole, nullptr);
    EXPECT_TRUE(hole->_collider);
    auto* wall = root->transform().find("Wall")->object().getComponent<ChunkCtrl>();
    ASSERT_NE(wall, nullptr);
    EXPECT_FLOAT_EQ(wall->radius, 6);
    EXPECT_FLOAT_EQ(wall->power, 12);
    EXPECT_EQ(wall->originObject.get(), &root->transform().find("Wall/Origin")->object());
    // The prefab gives no colliderList. The two entries are the box colliders of P1 and P2 below
    // chunkRoot, so they can be collected only after chunkRoot has been resolved.
    EXPECT_EQ(wall->colliderList.size(), 2u) << "gathered once the references were set";
    auto* builder = root->transform().find("Builder")->object().getComponent<CreatBuilding>();
    ASSERT_NE(builder, nullptr);
    // Checked with ASSERT because the next line reads element 0. The entry keeps the asset key as
    // written, here that of the prefab itself.
    ASSERT_EQ(builder->buildings.size(), 1u);
    EXPECT_EQ(builder->buildings[0].key, "Obstacles");
    EXPECT_FLOAT_EQ(builder->intervalDis, 15);
}

} // namespace
} // namespace wendmoor
