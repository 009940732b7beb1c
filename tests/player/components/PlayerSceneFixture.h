/*
 * Gives player tests a fresh scene with real components, built in code, and the helpers to step
 * and inspect it. The content folder is written once per suite; before each test the shared data
 * objects are reset, a recording audio backend is installed, and a new engine is made current and
 * filled. A test then calls loadLevel(), which initialises the player and the input and waits for
 * the hero model, before it uses model() or animator(). Because much of the state lives in
 * singletons, TearDown puts it back so that tests do not affect one another.
 */
#pragma once
/// A small run scene for the player's components: a straight road (a spline over a ground
/// box) with its start point and finish line, the player holder carried by a spline follower,
/// the player controller, the touch input and a joystick in the bottom quarter of the screen.
/// Hero models come from a content folder written once per test suite: the shipped tables, two
/// hero models with the bones, skins, hair, ground check, body slots and ragdoll parts the
/// controller expects, a back-slot effect per element, a skin material and a controller with
/// every animation parameter the game sets.

#include "camera/CameraMgr.h"
#include "core/GameDataMgr.h"
#include "core/GameStage.h"
#include "data/CharData.h"
#include "data/DataTestFixture.h"
#include "data/ElementData.h"
#include "data/GameConfigData.h"
#include "data/LevelData.h"
#include "data/PlayerData.h"
#include "duel/DuelComponents.h"
#include "duel/EnemyCtrl.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerTable.h"
#include "platform/spline/SplineComponents.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiComponents.h"
#include "player/AnimatorMgr.h"
#include "player/JoyMove.h"
#include "player/PlayerComponents.h"
#include "player/PlayerCtrl.h"
#include "player/PlayerInput.h"
#include "player/PlayerMovementCtrl.h"
#include "player/PlayerRules.h"
#include "track/FinishLineCtrl.h"
#include "track/RoadCtrl.h"

#include <fmt/format.h>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

namespace wendmoor::test {

class PlayerSceneTest : public DataFolderTest {
protected:
    // The default step of frames(). secondsOfFrames() has the same rate of 30 written out, so the
    // two must change together.
    static constexpr float kFrame = 1.0f / 30.0f;

    // Written once because the tests of a suite read the same files; the folder goes away after
    // the last of them.
    static void SetUpTestSuite() { writeContent(); }
    static void TearDownTestSuite() { std::filesystem::remove_all(contentRoot()); }

    void SetUp() override {
        DataFolderTest::SetUp();
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, so it
        // has to cope with an engine that was never created.
        ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(contentRoot()));
        GameConfigData::Release();
        GameConfigData::Instance() = GameConfigData{}; // the tuning of a newly created asset
        // The tables are reloaded after the content root has been switched, so that rows kept from
        // an earlier root are not reused.
        CharData::Instance().Reload();
        ElementData::Instance().Reload();
        LevelData::Instance().Reload();
        // Types must be registered before a model is created, because the prefab files name their
        // components by string. This runs for each test on the same global registry.
        registerAll(wm::ComponentRegistry::global());

        // The reset has to come before the loop below, since it would throw away the materials the
        // loop stores.
        GameDataMgr::Instance() = GameDataMgr();
        // Each element id gets an empty material under the skin name the game looks up. Ids that
        // lead to the same name replace one another, so the map may hold fewer than twelve
        // entries.
        for (int id = 1; id <= 12; ++id) {
            auto m = std::make_shared<wm::Material>();
            m->name = elementSkinMaterialName(ElementData::Instance().GetElementType(std::to_string(id)));
            GameDataMgr::Instance()._elementMaterials[m->name] = m;
        }
        // A known starting point: level 1, no upgrades, hero "1" with element "1". loadLevel()
        // later overrides the level alone.
        PlayerData& progress = PlayerData::Instance();
        progress.curGameLv(1);
        progress.damageSkillLv(0);
        progress.hpSkillLv(0);
        progress.curCharId("1");
        progress.Elementstr({"1"});

        wm::audio_output::setClipFolders({WM_BINARY_DIR "/content-gen"});
        // This backend records what is started instead of sounding it; plays() counts from that
        // record.
        wm::audio_output::install(audioBackend);

        engine = std::make_unique<wm::Engine>();
        // The engine is made current before buildScene() creates objects and components in it.
        engine->makeCurrent();
        buildScene();
    }

    void TearDown() override {
        // The scene goes first, while the audio backend and the shared data still exist, so
        // components can reach them as they are destroyed.
        engine.reset();
        wm::audio_output::install(nullptr);
        wm::audio_output::setClipFolders({});
        // These static pointers would otherwise still point at components of the destroyed scene
        // when the next test starts.
        RoadCtrl::Instance = nullptr;
        EnemyCtrl::Instance = nullptr;
        GameDataMgr::Instance() = GameDataMgr();
        GameConfigData::Release();
        DataFolderTest::TearDown();
    }

    static void registerAll(wm::ComponentRegistry& registry) {
        wm::registerPhysicsComponents(registry);
        wm::registerRenderComponents(registry);
        wm::registerAnimComponents(registry);
        wm::registerSplineComponents(registry);
        wm::registerUiComponents(registry);
        registerPlayerComponents(registry);
        registerDuelComponents(registry); // the clips' events land in the duel
    }

    /// Runs `n` frames; the touch input is read each frame as the stage controller does.
    void frames(int n, float dt = kFrame) {
        // The input is read after the engine's frame. A tap in frames(1) therefore sets its flags
        // at the end of that call, and the engine's next frame is the first to see them. Moves
        // that the input applies directly are already visible on return.
        for (int i = 0; i < n; ++i) {
            engine->frame(dt);
            input->UpdataFram(dt);
        }
    }

    /// A level loads as the stage controller starts it: the road not ready yet, the player
    /// and the touch input initialised, then the hero model created one second later.
    void loadLevel(int lv, GameStage stage = GameStage::Loading) {
        // Level and stage are set before the Init calls because those depend on them; whether
        // steering is allowed at once, for example, follows from the level.
        PlayerData::Instance().curGameLv(lv);
        GameDataMgr::Instance().gameStage = stage;
        movement->isRoadCreateFinish = false;
        player->Init();
        input->Init();
        // 34 frames of 1/30 s are about 1.13 s, enough to pass the one-second delay before the
        // model appears, with a few frames to spare.
        frames(34);
        // A failed ASSERT returns from loadLevel() only, and the calling test goes on after it.
        ASSERT_TRUE(player->charGO.alive()) << "no hero model was created";
    }

    // Valid once loadLevel() has succeeded, since before that there is no model to dereference.
    wm::SceneObject& model() { return *player->charGO; }
    wm::Animator& animator() { return *model().getComponent<wm::Animator>(); }
    /// The model's rotation inside the holder, as its forward direction.
    wm::Vec3 modelForward() { return model().transform().localRotation() * wm::Vec3{0, 0, 1}; }

    /// The number of seconds' worth of frames at the game's 30 per second.
    static int secondsOfFrames(float seconds) { return static_cast<int>(seconds * 30.0f + 0.5f); }

    /// How many times the audio item of this sound started playing.
    int plays(std::string_view sound) const {
        // Each comparison adds 0 or 1. Clip names carry the folder prefix, so the caller passes
        // the bare sound name.
        int n = 0;
        for (const auto& e : audioBackend->events())
            n += e.kind == wm::SilentAudioBackend::Event::Kind::Play &&
                 e.clipName == fmt::format("Audio/{}", sound);
        return n;
    }

    std::shared_ptr<wm::SilentAudioBackend> audioBackend = std::make_shared<wm::SilentAudioBackend>();
    // Owns the scene. The raw pointers below refer to its objects and components; they are set in
    // buildScene() and must not be used after TearDown has reset the engine. input is different,
    // as it points at PlayerInput::Instance().
    std::unique_ptr<wm::Engine> engine;
    wm::SplineComputer* road = nullptr;
    RoadCtrl* roadCtrl = nullptr;
    wm::SceneObject* startPoint = nullptr;
    wm::SceneObject* stand = nullptr;
    wm::SceneObject* holder = nullptr;
    wm::SplineFollower* follower = nullptr;
    PlayerMovementCtrl* movement = nullptr;
    PlayerCtrl* player = nullptr;
    PlayerInput* input = nullptr;
    wm::Joystick* stick = nullptr;
    JoyMove* joy = nullptr;

private:
    void buildScene() {
        wm::Engine& e = *engine;
        // The ground object and the movement's layer mask both use this layer. If they differed,
        // the ground check would not find the road.
        const int groundLayer = wm::LayerTable::global().nameToLayer("Ground");

        wm::SceneObject& ground = e.createObject("Ground");
        ground.setTag("Road");
        ground.setLayer(groundLayer);
        // The box is 1 high and centred at -0.55, so its top lies at -0.05, just under the road at
        // height 0. With a length of 120 around z = 50 it reaches from -10 to 110, ten units past
        // both ends of the spline.
        ground.transform().setPosition({0, -0.55f, 50});
        ground.addComponent<wm::BoxCollider>().setSize({20, 1, 120});

        wm::SceneObject& roadObject = e.createObject("Road");
        road = &roadObject.addComponent<wm::SplineComputer>();
        // The three points lie on one line along z, so steering sideways is a move along x and
        // expected positions are easy to work out.
        road->setPoints({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
        roadCtrl = &roadObject.addComponent<RoadCtrl>();
        roadCtrl->levelMainSC = road;
        startPoint = &e.createObject("StartPoint", &roadObject);
        startPoint->transform().setPosition({0, 0.25f, 1});
        roadCtrl->StartPointTF = startPoint;
        wm::SceneObject& finishObject = e.createObject("FinishLine", &roadObject);
        auto& finish = finishObject.addComponent<FinishLineCtrl>();
        stand = &e.createObject("PlayerPosition", &finishObject);
        stand->transform().setPosition({1.0f, 0, 6});
        finish.playerPositionTF = stand;
        roadCtrl->finishLineCtrl = &finish;
        // Set by hand, as the scene is put together here without a level being built; TearDown
        // clears it again.
        RoadCtrl::Instance = roadCtrl;

        holder = &e.createObject("Player");
        follower = &holder->addComponent<wm::SplineFollower>();
        // The follower starts switched off and at speed 0, so the holder does not travel before
        // the player code asks for it.
        follower->follow = false;
        follower->followSpeed = 0;
        movement = &holder->addComponent<PlayerMovementCtrl>();
        movement->layerMask = wm::LayerTable::bit(groundLayer);
        movement->groundCheckRadius = 0.3f;

        wm::SceneObject& ui = e.createObject("Joystick");
        stick = &ui.addComponent<wm::Joystick>();
        // Fractions of the screen: full width, lowest quarter. Touch tests with y = 100 land
        // inside it.
        stick->area = {0, 0, 1, 0.25f};
        joy = &ui.addComponent<JoyMove>();
        joy->joystick = stick;

        wm::SceneObject& controller = e.createObject("PlayerCtrl");
        player = &controller.addComponent<PlayerCtrl>();
        // The controller is handed its joystick and follower here, before loadLevel() calls its
        // Init.
        player->joyMove = joy;
        player->playerSF = follower;

        input = &PlayerInput::Instance();
    }

    // The path is computed anew on each call but stays the same within a process, so writing,
    // loading and removing agree on it.
    static std::filesystem::path contentRoot() {
        // One folder per process: test runners start several test processes at once.
        return std::filesystem::path(WM_BINARY_DIR) / "test-data" / "PlayerComponents" /
               fmt::format("content-{}", ::getpid());
    }

    static void writeJson(const std::filesystem::path& file, const nlohmann::json& doc) {
        // An output stream does not create missing folders, so this has to come first.
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(file) << doc.dump(2);
    }

    // The defaults are explicit arrays, because a default-constructed json value is null and would
    // be written as null instead of an empty list.
    static nlohmann::json node(const std::string& name, nlohmann::json components = nlohmann::json::array(),
                               nlohmann::json children = nlohmann::json::array()) {
        return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
    }
    static nlohmann::json component(const std::string& type,
                                    nlohmann::json fields = nlohmann::json::object()) {
        return {{"type", type}, {"fields", std::move(fields)}};
    }

    /// A hero model: bones with two ragdoll parts, the two skins, hair, the ground check, a
    /// leg slot and the back slot, and the hit particles.
    static nlohmann::json heroModel(const std::string& name) {
        using nlohmann::json;
        // Used for the pelvis and the spine, which gives the model exactly two rigidbodies and two
        // box colliders for the ragdoll.
        const json ragdollPart = json::array(
            {component("Rigidbody", {{"mass", 1.0}}), component("BoxCollider", {{"size", {0.3, 0.3, 0.3}}})});
        // The slotGO paths start below the model's root and spell out the bone names, so renaming
        // or moving a bone means changing them as well.
        const json slots = json::array(
            {node("LegSlot",
                  json::array({component("CharSlotCtrl", {{"charSlotType", 0},
                                                          {"slotGO", "Bip001/Bip001 Pelvis/LegSlot/Deco"}})}),
                  json::array({node("Deco")})),
             node(
                 "BackSlot",
                 json::array({component("CharSlotCtrl", {{"charSlotType", 19},
                                                         {"slotGO", "Bip001/Bip001 Pelvis/BackSlot/Deco"}})}),
                 json::array({node("Deco")}))});
        json pelvis = node("Bip001 Pelvis", ragdollPart, slots);
        // The spine has to be attached before root is built, because root takes a copy of pelvis
        // and would miss later additions.
        pelvis["children"].push_back(node("Spine", ragdollPart));
        // The capsule is 2 high with its centre at 1, so its lower end sits at the model's origin
        // and a standing hero has a height near 0.
        json root = node(
            name,
            json::array(
                {component("CharacterController", {{"center", {0, 1, 0}}, {"radius", 0.3}, {"height", 2.0}}),
                 component("Animator", {{"controller", "Test_Hero"}}), component("AnimatorMgr"),
                 component("AnimatorEventMgr")}),
            json::array(
                {node("Bip001", json::array(), json::array({pelvis})),
                 node("ElementSkin",
                      json::array({component("SkinnedMeshRenderer",
                                             {{"materials", {"Test_Skin_Base", "Test_Skin_Base"}}})})),
                 node("ElementSkinPro",
                      json::array({component("SkinnedMeshRenderer", {{"materials", {"Test_Skin_Base"}}})})),
                 node("Char_02"), node("GroundCheck"),
                 node("Hit",
                      json::array({component("AttackParticleMgr", {{"attackParticleGO", "Hit/Sparks"}})}),
                      json::array({node("Sparks")}))}));
        return root;
    }

    static nlohmann::json controller() {
        using nlohmann::json;
        json parameters = json::array();
        for (const char* p : {"GameState", "MoveState"})
            parameters.push_back({{"name", p}, {"type", "int"}, {"default", 0}});
        parameters.push_back({{"name", "MoveSpeed"}, {"type", "float"}, {"default", 0}});
        parameters.push_back({{"name", "Dead"}, {"type", "bool"}, {"default", false}});
        // Tests read these triggers by name; "Attack 1" to "Attack 4" must match the list in the
        // movement tests.
        for (const char* t : {"Idle", "Attack 1", "Attack 2", "Attack 3", "Attack 4", "EnemyAttack 1",
                              "EnemyAttack 2", "EnemyAttack 3", "EnemyAttack 4", "Hit", "Final Attack",
                              "AttackFast", "Victory", "Stop Attacking", "IsFall"})
            parameters.push_back({{"name", t}, {"type", "trigger"}});
        return {{"parameters", parameters}, {"states", json::array({{{"name", "Idle"}}})}};
    }

    static void writeContent() {
        namespace fs = std::filesystem;
        const fs::path root = contentRoot();
        // Process ids can be reused, so a folder left by an interrupted run may already exist
        // under this name.
        fs::remove_all(root);
        fs::create_directories(root);
        // The data tables come from the real content, while models, materials and the animator
        // controller are made up below.
        fs::copy(fs::path(WM_SOURCE_DIR) / "content" / "resources", root / "resources",
                 fs::copy_options::recursive);
        // Maps asset names to paths relative to the content root. The json library turns a list of
        // pairs that start with a string into an object, which is why no object is named here.
        nlohmann::json catalog = {{"assets",
                                   {{"Char_1", "assets/Char_1.prefab.json"},
                                    {"Char_2", "assets/Char_2.prefab.json"},
                                    {"Test_Skin_Base", "assets/Test_Skin_Base.material.json"},
                                    {"Test_Hero", "assets/Test_Hero.controller.json"}}}};
        writeJson(root / "assets" / "Char_1.prefab.json", heroModel("Char_1"));
        writeJson(root / "assets" / "Char_2.prefab.json", heroModel("Char_2"));
        writeJson(root / "assets" / "Test_Skin_Base.material.json", {{"name", "Test_Skin_Base"}});
        writeJson(root / "assets" / "Test_Hero.controller.json", controller());
        for (const char* type : {"Fire", "Ice", "Water", "Wind"}) {
            // The key serves as catalog entry, file name and object name, for example
            // "VFX_Slot_Fire" for the Fire element.
            const std::string key = std::string("VFX_Slot_") + type;
            catalog["assets"][key] = "assets/" + key + ".prefab.json";
            writeJson(
                root / "assets" / (key + ".prefab.json"),
                {{"name", key}, {"transform", {{"position", {0, 0.2, -0.1}}, {"scale", {0.5, 0.5, 0.5}}}}});
        }
        // Written last, because the loop above still adds entries to the catalog.
        writeJson(root / "catalog.json", catalog);
    }
};

} // namespace wendmoor::test
