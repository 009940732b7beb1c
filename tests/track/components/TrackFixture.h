#pragma once
/// A small world for the track and duel components: an engine, a content folder of this test
/// (small element and level tables, prefabs added by the test), the run state and the progress
/// record set to a known level, and helpers that build prefab documents and carry a "Player"-
/// tagged body through triggers.

#include "audio/AudioMgr.h"
#include "core/GameDataMgr.h"
#include "data/BuildSetting.h"
#include "data/DataTestFixture.h"
#include "data/ElementData.h"
#include "data/GameConfigData.h"
#include "data/LevelData.h"
#include "data/PlayerData.h"
#include "duel/DuelComponents.h"
#include "platform/assets/TempContent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/spline/SplineComponents.h"
#include "player/AnimatorMgr.h"
#include "player/PlayerMovementCtrl.h"
#include "stage/GameMgr.h"
#include "support/PanelRequests.h"
#include "track/TrackComponents.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace wendmoor::test {

using nlohmann::json;

/// An object of a prefab document.
inline json node(const std::string& name, json components = json::array(), json children = json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
/// A component of a prefab document.
inline json comp(const std::string& type, json fields = json::object()) {
    return {{"type", type}, {"fields", std::move(fields)}};
}
/// An object placed at `position`.
inline json placed(json object, const std::vector<float>& position) {
    object["transform"] = {{"position", position}};
    return object;
}
inline json inactive(json object) {
    object["active"] = false;
    return object;
}

/// Element table of these tests: ids 1 and 4 share the type "Fire".
inline constexpr const char* kElementTable = "ID,ElementType,ElementName\n"
                                             "编号,元素类型,元素名称\n"
                                             "1,Fire,火\n"
                                             "2,Ice,冰\n"
                                             "3,Water,水\n"
                                             "4,Fire,烈火\n"
                                             "5,Wind,风\n";

class TrackFixture : public DataFolderTest {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override {
        DataFolderTest::SetUp();
        engine.makeCurrent();
        // Kept settings and the audio container come from the shipped content; the tuning
        // numbers are those of a newly created asset, which the rules' examples are written in.
        GameConfigData::Instance() = GameConfigData{};
        BuildSetting::Instance();
        AudioMgr::Instance();
        panels.emplace(engine);

        wm::ComponentRegistry& registry = wm::ComponentRegistry::global();
        wm::registerPhysicsComponents(registry);
        wm::registerRenderComponents(registry);
        wm::registerSplineComponents(registry);
        registerTrackComponents(registry);
        registerDuelComponents(registry);
        registry.add<AnimatorMgr>("AnimatorMgr");

        GameDataMgr& run = GameDataMgr::Instance();
        run.Reset();
        run.gameStage = GameStage::Preparing;
        run.playerLvMaxNum = 0;
        run.curLvJewelCount = 0;
        run.curLvIncorrectElementID.clear();
        run.Element1 = 0;
        run.Element2 = 0;

        level(3, {"1"});
        unlock({"1", "2"});

        content.write("resources/Data/CSV/ElementData.csv", kElementTable);
        content.write("resources/Data/CSV/LevelData.csv", levelTable());
        for (const char* type : {"Fire", "Ice", "Water", "Wind"})
            content.asset(std::string("Modifier_Element_") + type,
                          std::string("mod/") + type + ".prefab.json", modifier(type));
    }

    void TearDown() override {
        PlayerMovementCtrl::Instance = nullptr;
        wm::AssetDatabase::instance().setContentRoot(fs::path(WM_SOURCE_DIR) / "content");
        ElementData::Instance().Reload();
        LevelData::Instance().Reload();
        DataFolderTest::TearDown();
    }

    /// Enemy models: rows 1, 6, 11, 17, 23 use "Enemy_Plain", every other row "Enemy_Test".
    static std::string levelTable() {
        std::string csv =
            "ID,EnemyName,EnemyCharId,EnemyPrefabName,ElementNum\n关卡,敌人名称,敌人角色,敌人模型,元素数量\n";
        for (int row = 0; row < 30; ++row) {
            const bool plain = row == 1 || row == 6 || row == 11 || row == 17 || row == 23;
            csv += std::to_string(row) + ",E,1," + (plain ? "Enemy_Plain" : "Enemy_Test") + ",1\n";
        }
        return csv;
    }

    /// A gate prefab of one element type: a trigger with an icon and a burst.
    static json modifier(const std::string& type) {
        const std::string id = type == "Fire" ? "1" : type == "Ice" ? "2" : type == "Water" ? "3" : "5";
        return node(
            "Gate",
            {comp("BoxCollider", {{"isTrigger", true}, {"size", {2, 2, 0.5}}}),
             comp("ModifierElementCtrl", {{"elementId", id}, {"iconGO", "Icon"}, {"getPS", "Burst"}})},
            {node("Icon"), inactive(node("Burst", {comp("ParticleSystem", {{"playOnAwake", false}})}))});
    }

    /// Writes the catalog, points the asset database here and loads the tables of this test.
    void install() {
        content.install();
        ElementData::Instance().Reload();
        LevelData::Instance().Reload();
    }

    static void level(int lv, std::vector<std::string> picks, bool newLevel = false) {
        PlayerData& data = PlayerData::Instance();
        data.curGameLv(lv);
        data.NewLevel(newLevel);
        data.Elementstr(std::move(picks));
    }
    /// Elements 1 … 5 in the progress record, the given ones unlocked.
    static void unlock(const std::vector<std::string>& ids) {
        std::vector<ElementInfo>& list = PlayerData::Instance().playerData.playerInfo.elementList;
        list.clear();
        for (int k = 1; k <= 5; ++k) {
            ElementInfo e;
            e.id = std::to_string(k);
            e.isUnlock = std::find(ids.begin(), ids.end(), e.id) != ids.end();
            list.push_back(e);
        }
    }

    void runSeconds(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kFrame)
            engine.frame(kFrame);
    }

    /// A hero body the trigger test can carry: kinematic, boxed, tagged as asked.
    wm::SceneObject& hero(const std::string& tag = "Player") {
        wm::SceneObject& o = engine.createObject("Hero");
        o.setTag(tag);
        o.transform().setPosition({0, 0, -3});
        o.addComponent<wm::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
        o.addComponent<wm::Rigidbody>().setIsKinematic(true);
        return o;
    }
    /// Carries `body` along z from 3 m before `target` to 3 m past it, a frame per step.
    void passThrough(wm::SceneObject& body, const wm::Vec3& target) {
        for (int i = 0; i <= 30; ++i) {
            const float z = target.z - 3.0f + 6.0f * static_cast<float>(i) / 30.0f;
            body.transform().setPosition({target.x, target.y, z});
            engine.frame(kFrame);
        }
    }

    wm::Engine engine;
    std::optional<test::PanelRequests> panels;
    wm::test::TempContent content;
};

} // namespace wendmoor::test
