#pragma once
/// The repository's generated content, instantiated into a test engine with the platform's
/// real components and small stand-ins for the game's own: each stand-in reads the fields the
/// content sets and records the "Player" colliders entering its trigger, so tests can check
/// what the content does without the game's singletons.

#include "platform/anim/AnimComponents.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetLoader.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerTable.h"
#include "platform/spline/SplineComponents.h"
#include "track/obstacles/ObstacleComponents.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace wm::content_test {

/// Which game component a stand-in takes the place of.
enum class Kind {
    LevelElementMgr,
    CorrectSlot,
    IncorrectSlot,
    Element,
    Crystal,
    Pill,
    Barrel,
    Modifier,
    Chest,
    FinishLine,
    CharSlot,
    AnimatorMgr,
    AnimatorEventMgr,
    AttackParticleMgr,
    GroundCheck,
};

/// The union of the fields content sets on the game's components.
class StandInBase : public Component {
public:
    bool IsFrist = false;
    float height = 1;
    Ref<ParticleSystem> getPS;
    Ref<SceneObject> iconGO;
    std::string elementId;
    Ref<SceneObject> playerPositionTF;
    Ref<SceneObject> enemyPositionTF;
    int charSlotType = -1;
    Ref<SceneObject> slotGO;
    Ref<SceneObject> attackParticleGO;
    Ref<Component> animator;
    Ref<Component> attackParticleMgr;
    /// Trigger enters of colliders tagged "Player".
    int playerEnters = 0;
    /// Names of the clip events received (AnimatorEventMgr only), in order.
    std::vector<std::string> events;

    void onTriggerEnter(Collider& other) override {
        if (other.object().tag() == "Player") ++playerEnters;
    }
};

template <Kind K> class StandIn : public StandInBase {
public:
    void awake() override {
        if constexpr (K == Kind::AnimatorEventMgr) {
            for (const char* name : {"RunningAnimEvent", "Step", "SwimmingAnimEvent", "FlyingAnimEvent",
                                     "AttackAnimEvent", "OnMadeDamage", "EnemyAttackAnimEvent",
                                     "OnEnemyMadeDamage", "OnAttackEnded", "OnEnemyAttackEnded"}) {
                const std::string n = name;
                defineMethod(n, [this, n](const std::string&) { events.push_back(n); });
            }
        }
    }
};

/// Registers a stand-in under a game type's name, with fields of the shared base.
template <Kind K> struct StandInType {
    ComponentTypeBuilder<StandIn<K>> builder;
    template <class V> StandInType& field(const char* name, V StandInBase::*member) {
        builder.field(name, static_cast<V StandIn<K>::*>(member));
        return *this;
    }
};
template <Kind K> StandInType<K> standIn(ComponentRegistry& r, const char* name) {
    return {r.add<StandIn<K>>(name)};
}

inline void registerStandIns(ComponentRegistry& r) {
    using B = StandInBase;
    standIn<Kind::LevelElementMgr>(r, "LevelElementMgr");
    standIn<Kind::CorrectSlot>(r, "CorrectElementSlotCtrl").field("IsFrist", &B::IsFrist);
    standIn<Kind::IncorrectSlot>(r, "IncorrectElementSlotCtrl");
    standIn<Kind::Element>(r, "Element").field("height", &B::height);
    standIn<Kind::Crystal>(r, "CrystalItemCtrl").field("getPS", &B::getPS).field("iconGO", &B::iconGO);
    standIn<Kind::Pill>(r, "PillItemCtrl").field("getPS", &B::getPS).field("iconGO", &B::iconGO);
    standIn<Kind::Barrel>(r, "BarrelItemCtrl").field("getPS", &B::getPS);
    standIn<Kind::Modifier>(r, "ModifierElementCtrl")
        .field("getPS", &B::getPS)
        .field("iconGO", &B::iconGO)
        .field("elementId", &B::elementId);
    standIn<Kind::Chest>(r, "Chest");
    standIn<Kind::FinishLine>(r, "FinishLineCtrl")
        .field("playerPositionTF", &B::playerPositionTF)
        .field("enemyPositionTF", &B::enemyPositionTF);
    standIn<Kind::CharSlot>(r, "CharSlotCtrl")
        .field("charSlotType", &B::charSlotType)
        .field("slotGO", &B::slotGO);
    standIn<Kind::AnimatorMgr>(r, "AnimatorMgr").field("animator", &B::animator);
    standIn<Kind::AnimatorEventMgr>(r, "AnimatorEventMgr").field("attackParticleMgr", &B::attackParticleMgr);
    standIn<Kind::AttackParticleMgr>(r, "AttackParticleMgr").field("attackParticleGO", &B::attackParticleGO);
    standIn<Kind::GroundCheck>(r, "GroundCheck");
}

/// The building spawner without its spawning (the tests have no game asset loader).
class QuietBuilder : public Component {
public:
    std::vector<AssetKey> buildings;
    float intervalDis = 10;
    float speed = 10;
};

/// The game's obstacle and mover components (they need none of the game's singletons to be
/// built), the building spawner quiet.
inline void registerObstacles(ComponentRegistry& r) {
    wendmoor::registerObstacleComponents(r);
    r.add<QuietBuilder>("CreatBuilding")
        .field("buildings", &QuietBuilder::buildings)
        .field("intervalDis", &QuietBuilder::intervalDis)
        .field("speed", &QuietBuilder::speed);
}

/// The stand-ins of one kind below `root`, active or not, in hierarchy order.
template <Kind K> std::vector<StandIn<K>*> standIns(const SceneObject& root) {
    return root.getComponentsInChildren<StandIn<K>>(true);
}

/// The keys the repository's catalog lists for files in one folder of content/ ("assets/Levels/").
inline std::vector<std::string> catalogKeysIn(const std::string& folder) {
    std::ifstream in(std::filesystem::path(WM_SOURCE_DIR) / "content/catalog.json");
    const nlohmann::json catalog = nlohmann::json::parse(in);
    std::vector<std::string> keys;
    for (const auto& [key, file] : catalog.at("assets").items()) {
        if (file.get<std::string>().rfind(folder, 0) == 0) keys.push_back(key);
    }
    return keys;
}

class ContentFixture : public ::testing::Test {
protected:
    ContentFixture() : loader_(AssetDatabase::instance(), registry_, LayerTable::global()) {
        registerPhysicsComponents(registry_);
        registerRenderComponents(registry_);
        registerSplineComponents(registry_);
        registerAnimComponents(registry_);
        registerStandIns(registry_);
        registerObstacles(registry_);
    }
    void SetUp() override {
        ASSERT_TRUE(
            AssetDatabase::instance().setContentRoot(std::filesystem::path(WM_SOURCE_DIR) / "content"));
    }
    ~ContentFixture() override { AssetDatabase::instance().clearCache(); }

    /// A new instance of the keyed prefab (fails the test when it cannot be built).
    SceneObject* instantiate(const std::string& key, SceneObject* parent = nullptr) {
        SceneObject* o = loader_.instantiate(engine, key, {parent, ""});
        EXPECT_NE(o, nullptr) << key;
        return o;
    }
    void frames(int count, float seconds) {
        for (int i = 0; i < count; ++i)
            engine.frame(seconds);
    }

    Engine engine;

private:
    ComponentRegistry registry_;
    AssetLoader loader_;
};

} // namespace wm::content_test
