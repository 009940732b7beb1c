/*
 * Reads JSON fields into the render components through the registry and checks the values that
 * arrive. The fixture writes a small content folder, points the global asset database at it and
 * puts the old root back at the end. PrefabFields adds each component to a switched-off object,
 * reads its fields, resolves object paths under the prefab object, then restores the active state.
 * Objects named in a path therefore have to exist before the add call. Bad values come back as an
 * error text, while an unknown mesh key is only logged.
 */
#include "platform/render/RenderComponents.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PrefabFields.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/Engine.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace wm {
namespace {

using nlohmann::json;

/// A content folder with one material and one mesh asset.
class RenderComponentsTest : public testing::Test {
protected:
    RenderComponentsTest() {
        registerRenderComponents(registry);
        // The asset database is one instance for the whole process, so the old root is remembered
        // here and restored by the destructor.
        previousRoot = AssetDatabase::instance().contentRoot();
        // One folder per test: ctest runs the tests of this fixture side by side.
        root = std::filesystem::path(WM_BINARY_DIR) / "test-content" / "render-components" /
               testing::UnitTest::GetInstance()->current_test_info()->name();
        // Has to come before write, as an ofstream does not create directories. Folders and files
        // left by an earlier run are no trouble: the call accepts existing folders and each write
        // truncates its file.
        std::filesystem::create_directories(root / "assets");
        write("catalog.json",
              R"({"assets": {"Road_Material": "assets/Road.json", "Crate": "assets/Crate.json"}})");
        write("assets/Road.json", R"({"color": [0.2, 0.2, 0.2, 1], "floats": {"_Control": 0.5}})");
        write("assets/Crate.json", R"({"vertices": [0,0,0, 0,0,2, 2,0,2], "indices": [0,1,2]})");
        // Set last, when the catalogue and the files it names are already on disk.
        EXPECT_TRUE(AssetDatabase::instance().setContentRoot(root));
    }
    ~RenderComponentsTest() override {
        // An empty path means no root was set before, so there is none to go back to.
        if (!previousRoot.empty()) AssetDatabase::instance().setContentRoot(previousRoot);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file when the
    // call returns.
    void write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }

    ComponentRegistry registry;
    std::filesystem::path root, previousRoot;
    Engine engine;
    SceneObject& prefab = engine.createObject("Prefab");
    // Object paths resolve from prefab, which is why it is declared after it and why the tests
    // create their objects as its children.
    test::PrefabFields fields{prefab};
};

TEST_F(RenderComponentsTest, RenderersTakeMeshAndMaterialsByKey) {
    SceneObject& road = engine.createObject("Road", &prefab);
    Component* c = nullptr;
    // An empty string is the success result of add; otherwise it holds the first field that failed
    // and why.
    EXPECT_EQ(
        fields.add(
            registry, "MeshRenderer", road,
            json::parse(R"({"mesh": "Crate", "materials": ["Road_Material", ""], "castShadows": false})"),
            &c),
        "");
    auto* r = dynamic_cast<MeshRenderer*>(c);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->mesh(), nullptr);
    // The crate's vertices run from 0 to 2 in x and z and stay at 0 in y.
    EXPECT_EQ(r->mesh()->bounds.size(), Vec3(2, 0, 2));
    ASSERT_EQ(r->materialCount(), 2u);
    EXPECT_FLOAT_EQ(r->sharedMaterial(0)->getFloat("_Control"), 0.5f);
    // An empty key keeps its place in the list as a slot without a material, so later entries do
    // not move up.
    EXPECT_EQ(r->sharedMaterial(1), nullptr);
    EXPECT_FALSE(r->castShadows);

    SceneObject& body = engine.createObject("ElementSkin", &prefab);
    // Created before the add below, which resolves the bone paths before it returns.
    engine.createObject("Bip001", &prefab);
    EXPECT_EQ(fields.add(registry, "SkinnedMeshRenderer", body,
                         json::parse(R"({"primitive": 3, "rootBone": "Bip001", "bones": ["Bip001", ""]})"),
                         &c),
              "");
    auto* s = dynamic_cast<SkinnedMeshRenderer*>(c);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mesh(), primitiveMesh(PrimitiveType::Capsule));
    EXPECT_EQ(s->rootBone->name(), "Bip001");
    ASSERT_EQ(s->bones.size(), 2u);
    // The empty path in the bones list stands for the root itself, here the prefab.
    EXPECT_EQ(s->bones[1]->name(), "Prefab");
}

TEST_F(RenderComponentsTest, ParticleSystemFieldsByName) {
    SceneObject& fx = engine.createObject("getPS", &prefab);
    Component* c = nullptr;
    // Ranges come in two forms: a pair gives minimum and maximum, a single number such as
    // startSpeed 3 a range of just that value.
    EXPECT_EQ(fields.add(registry, "ParticleSystem", fx, json::parse(R"({
        "duration": 0.5, "looping": false, "playOnAwake": false, "startLifetime": [0.2, 0.4],
        "startSpeed": 3, "startColor": "#FF8000", "rateOverTime": 0, "bursts": [{"time": 0, "count": 8}],
        "coneAngle": 180, "sizeOverLifetime": [1, 0], "randomSeed": 5, "autoRandomSeed": false})"),
                         &c),
              "");
    auto* ps = dynamic_cast<ParticleSystem*>(c);
    ASSERT_NE(ps, nullptr);
    // The object is active again after add, so with playOnAwake left on the system would be
    // running by now.
    EXPECT_FALSE(ps->isPlaying()) << "playOnAwake off";
    EXPECT_EQ(ps->startLifetime, FloatRange(0.2f, 0.4f));
    EXPECT_EQ(ps->startSpeed, FloatRange(3));
    ps->play();
    // With a rate of 0, all 8 particles come from the burst at time 0, which play emits at once.
    EXPECT_EQ(ps->particleCount(), 8u);
}

TEST_F(RenderComponentsTest, CameraAndRigFieldsByName) {
    SceneObject& cam = engine.createObject("Main Camera", &prefab);
    engine.createObject("Follwer", &prefab);
    Component* c = nullptr;
    EXPECT_EQ(
        fields.add(registry, "Camera", cam, json::parse(R"({"fieldOfView": 70, "farClipPlane": 300})"), &c),
        "");
    auto* camera = dynamic_cast<Camera*>(c);
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 300);

    SceneObject& vcam = engine.createObject("CM vcam", &prefab);
    // Paths name objects, but the camera field ends up with the Camera component on the object
    // named, so the camera has to be added first. The followSpace number 1 arrives as World.
    EXPECT_EQ(fields.add(registry, "VirtualCamera", vcam, json::parse(R"({
        "follow": "Follwer", "lookAt": "Follwer", "followOffset": [0, 1, -2], "aimOffset": [0, 0.4, 0],
        "fieldOfView": 70, "priority": 20, "followDamping": 0.3, "camera": "Main Camera", "followSpace": 1})"),
                         &c),
              "");
    auto* rig = dynamic_cast<VirtualCamera*>(c);
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->follow->name(), "Follwer");
    EXPECT_EQ(rig->camera.get(), camera);
    EXPECT_EQ(rig->followOffset, Vec3(0, 1, -2));
    EXPECT_EQ(rig->followSpace, VirtualCamera::FollowSpace::World);
    EXPECT_EQ(rig->priority, 20);
    EXPECT_FLOAT_EQ(rig->followDamping, 0.3f);
}

TEST_F(RenderComponentsTest, BadValuesAndKeysAreReported) {
    struct Case {
        const char* type;
        const char* json;
        // Start of the expected message, field name first; the rest of the text is left open.
        const char* error;
    };
    const Case cases[] = {
        {"MeshRenderer", R"({"castShadows": 1})", "castShadows: expected true or false"},
        {"MeshRenderer", R"({"materials": "Road_Material"})", "materials: expected a list"},
        {"ParticleSystem", R"({"bursts": [{"time": 0}]})", "bursts: item 0: expected {\"time\""},
        {"ParticleSystem", R"({"startSize": [1, 2, 3]})", "startSize: expected a number or [min, max]"},
        {"VirtualCamera", R"({"followOffset": [0, 1]})", "followOffset:"},
        {"Camera", R"({"zoom": 2})", "zoom: unknown field"},
    };
    for (const Case& c : cases) {
        // A new object for each case, because add leaves the component on the object even when a
        // field fails.
        SceneObject& o = engine.createObject(c.type, &prefab);
        const std::string error = fields.add(registry, c.type, o, json::parse(c.json));
        // Searching backwards from position 0 can only match at the very start, so 0 means the
        // error begins with the expected text.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.json << " gave: " << error;
    }
    LogCapture logs;
    SceneObject& o = engine.createObject("Missing", &prefab);
    Component* c = nullptr;
    // A missing asset is not a field error: add reports success, the mesh stays null and the log
    // names the key.
    EXPECT_EQ(fields.add(registry, "MeshRenderer", o, json::parse(R"({"mesh": "Nope"})"), &c), "");
    EXPECT_EQ(dynamic_cast<MeshRenderer*>(c)->mesh(), nullptr);
    EXPECT_TRUE(logs.contains("Nope"));
}

} // namespace
} // namespace wm
