/*
 * Builds small scenes in an Engine, has SceneDrawList turn each into a DrawList, and checks what
 * comes out: meshes, camera, offscreen views, billboards, shadows and lane markings. SceneFixture
 * holds the engine, one camera and the SceneDrawList, so a test adds objects, calls fill() and
 * reads the returned list. The SceneDrawList lives as long as its fixture and keeps converted
 * meshes and looked-up textures between fills, so several tests depend on the order and number of
 * their fills. The golden tests go one step further, rendering the list through GlFixture and
 * comparing the picture with a stored one or counting mesh uploads.
 */
#include "platform/gl/SceneDrawList.h"

#include "gl/GlFixture.h"
#include "gl/GoldenImage.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Texture.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerTable.h"
#include "platform/spline/RoadMesh.h"
#include "platform/spline/SplineComputer.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>

namespace wm::gl::test {
namespace {

// A plain material sets no "_Control" float, which is what sets it apart from skin() below: it
// draws the whole mesh.
std::shared_ptr<const Material> material(Color color) {
    auto m = std::make_shared<Material>();
    m->color = color;
    return m;
}

// The "_Control" float makes this a fill: at 0.6 it is drawn as a fill-only layer with that
// amount, and at 0 it is not drawn at all.
std::shared_ptr<const Material> skin(Color color, float control) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->setFloat("_Control", control);
    return m;
}

/// A flat strip along +z from z = 0, like a generated road.
std::shared_ptr<const Mesh> roadStrip(float width, float length, int segments) {
    // There are segments + 1 rows of two vertices, left then right, so row i starts at index 2 *
    // i. At least one segment is needed, since z divides by the count.
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Road";
    for (int i = 0; i <= segments; ++i) {
        // A length of 20 in 4 segments puts rows at z = 0, 5, 10, 15 and 20.
        const float z = length * float(i) / float(segments);
        mesh->vertices.push_back({-width / 2, 0, z});
        mesh->vertices.push_back({width / 2, 0, z});
        // Here v is plain metres along the strip, unlike builtRoad(), where 2 m make one unit of
        // v.
        mesh->uvs.push_back({0, z});
        mesh->uvs.push_back({1, z});
    }
    for (std::uint32_t i = 0; i < std::uint32_t(segments); ++i) {
        // Segment 1 has a = 2 and gives triangles (2, 4, 3) and (3, 4, 5). Both share one winding,
        // with edges a to a + 2 and a to a + 1 whose cross product points to +y; swapping two
        // indices would turn a face over.
        const std::uint32_t a = 2 * i;
        mesh->indices.insert(mesh->indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    // Normals and bounds are derived from the vertices and indices, so they come after both are
    // complete.
    mesh->recalculateNormals();
    mesh->recalculateBounds();
    return mesh;
}

/// A runner's body: 0.8 × 2 × 0.5 standing on its origin.
std::shared_ptr<const Mesh> bodyMesh() {
    // The box is copied into a mesh of its own because the vertices are about to be moved.
    auto mesh = std::make_shared<Mesh>(primitives::box({0.8f, 2, 0.5f}));
    for (Vec3& v : mesh->vertices)
        v.y += 1;
    // The vertices have moved up by half the height, so the bounds taken from the centred box no
    // longer fit.
    mesh->recalculateBounds();
    return mesh;
}

/// An engine with a camera behind and above the origin looking down the road (+z).
class SceneFixture {
public:
    SceneFixture() {
        SceneObject& eye = engine.createObject("Camera");
        // From 3.2 m up and pitched 18 degrees down, the view axis meets y = 0 about 9.8 m ahead,
        // near z = 3.8. Most tests place their objects around there so that they are in view.
        eye.transform().setPosition({0, 3.2f, -6});
        eye.transform().setEulerAngles({18, 0, 0});
        // The engine's object owns the component; this pointer is for tests that change or disable
        // the camera.
        camera = &eye.addComponent<Camera>();
        camera->fieldOfView = 55;
    }

    // Adds an object with a renderer of type R and returns the renderer, so a test can go on to
    // change its layer, mesh or materials. Draws come out in the order the renderers were added,
    // and tests rely on that when they index list.meshes.
    template <class R = MeshRenderer>
    R& renderer(const std::string& name, std::shared_ptr<const Mesh> mesh,
                std::vector<std::shared_ptr<const Material>> materials, Vec3 position = {0, 0, 0},
                SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject(name, parent);
        o.transform().setPosition(position);
        auto& r = o.addComponent<R>();
        r.setMesh(std::move(mesh));
        r.setMaterials(std::move(materials));
        return r;
    }

    // Each call starts from an empty list but reuses scene, so mesh ids carry over from one fill
    // to the next. The default aspect is a portrait 0.5625.
    DrawList fill(float aspect = 180.0f / 320.0f) {
        DrawList list;
        scene.fill(engine, aspect, list);
        return list;
    }

    Engine engine;
    Camera* camera = nullptr;
    SceneDrawList scene;
};

/// A curving road built by RoadMesh (4 m wide, v in metres / 2) with a MeshRenderer.
MeshRenderer& builtRoad(Engine& engine, Color color) {
    SceneObject& road = engine.createObject("Road");
    engine.beginBatch();
    road.addComponent<SplineComputer>().setPoints({{0, 0, -4}, {0, 0, 20}, {3, 0, 45}, {10, 0, 80}});
    auto& renderer = road.addComponent<MeshRenderer>();
    renderer.setMaterials({material(color)});
    auto& mesh = road.addComponent<RoadMesh>();
    mesh.settings.width = 4;
    mesh.settings.widthSegments = 2;
    mesh.settings.uvLength = 2;
    engine.endBatch();
    return renderer;
}

// --- What is drawn -------------------------------------------------------------------------

class SceneDrawListTest : public testing::Test, public SceneFixture {};

// Each case makes one change to a red box standing beside a green one that stays as it is. Exactly
// one green draw must remain, which shows both that the red box was dropped and that the fill
// still worked for the rest.
TEST_F(SceneDrawListTest, OnlyVisibleRenderersWithAMaterialAreDrawn) {
    const auto box = primitiveMesh(PrimitiveType::Box);
    struct Case {
        const char* name;
        std::function<void(MeshRenderer&)> change;
    };
    const Case cases[] = {
        {"inactive object", [](MeshRenderer& r) { r.object().setActive(false); }},
        {"inactive parent", [](MeshRenderer& r) { r.transform().parent()->object().setActive(false); }},
        {"disabled renderer", [](MeshRenderer& r) { r.setEnabled(false); }},
        {"no mesh", [](MeshRenderer& r) { r.setMesh(nullptr); }},
        {"every slot empty",
         [](MeshRenderer& r) {
             // Two slots that are both null, as opposed to the next case, which has no slots at
             // all.
             r.setMaterials({nullptr, nullptr});
         }},
        {"no slots", [](MeshRenderer& r) { r.setMaterials({}); }},
        {"skin with nothing filled",
         [](MeshRenderer& r) {
             // The colour is opaque red; only the control of 0 keeps it from being drawn.
             r.setMaterials({skin({1, 0, 0, 1}, 0)});
         }},
        {"behind the camera",
         [](MeshRenderer& r) {
             // The camera stands at z = -6 and looks along +z, so this is 14 m behind it.
             r.transform().setPosition({0, 1, -20});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case keeps one case's change from reaching the next; the test's own
        // inherited scene stays unused here.
        SceneFixture f;
        SceneObject& parent = f.engine.createObject("Parent");
        MeshRenderer& shown = f.renderer("Shown", box, {material({0, 1, 0, 1})}, {1, 0.5f, 2});
        MeshRenderer& target = f.renderer("Target", box, {material({1, 0, 0, 1})}, {-1, 0.5f, 2}, &parent);
        c.change(target);
        const DrawList list = f.fill();
        ASSERT_EQ(list.meshes.size(), 1u);
        EXPECT_EQ(list.meshes[0].world, shown.transform().localToWorldMatrix());
        EXPECT_EQ(list.meshes[0].color, (Color{0, 1, 0, 1}));
    }
}

// Three slots give two draws: the null slot in the middle is skipped and the others keep their
// order.
TEST_F(SceneDrawListTest, EachMaterialDrawsTheMeshAndSkinsDrawOnlyTheirFill) {
    const auto body = bodyMesh();
    renderer<SkinnedMeshRenderer>("Runner", body,
                                  {material({0.9f, 0.9f, 0.9f, 1}), nullptr, skin({1, 0.4f, 0.1f, 1}, 0.6f)},
                                  {0, 0, 2});
    const DrawList list = fill();
    ASSERT_EQ(list.meshes.size(), 2u);
    const MeshDraw& base = list.meshes[0];
    // This name hides the fixture's fill() for the rest of the test, so the list has to be filled
    // before it.
    const MeshDraw& fill = list.meshes[1];
    EXPECT_FALSE(base.fillOnly);
    EXPECT_EQ(base.control, 0);
    EXPECT_EQ(base.color, (Color{0.9f, 0.9f, 0.9f, 1}));
    EXPECT_TRUE(fill.fillOnly);
    EXPECT_FLOAT_EQ(fill.control, 0.6f);
    // A fill carries its colour in skinColor, where a plain draw uses color.
    EXPECT_EQ(fill.skinColor, (Color{1, 0.4f, 0.1f, 1}));
    // Both draws refer to one converted mesh, however many materials are on the renderer.
    EXPECT_EQ(base.meshId, fill.meshId);
}

// Both renderers share a skin with control 0, so neither would be drawn. Setting the float on A
// has to give A a material of its own: if it wrote to the shared one, B would appear as well and
// the count would be 2.
TEST_F(SceneDrawListTest, RendererOwnMaterialCopiesAreWhatIsDrawn) {
    const auto shared = skin({0.2f, 0.6f, 1, 1}, 0);
    MeshRenderer& a = renderer("A", bodyMesh(), {shared}, {-1, 0, 2});
    renderer("B", bodyMesh(), {shared}, {1, 0, 2});
    a.setFloat("_Control", 0.5f);
    const DrawList list = fill();
    ASSERT_EQ(list.meshes.size(), 1u);
    EXPECT_FLOAT_EQ(list.meshes[0].control, 0.5f);
    EXPECT_EQ(list.meshes[0].world, a.transform().localToWorldMatrix());
}

// Walks down the choice of camera: the inactive one of depth 9 is passed over for the active one
// of depth 2, then the fixture's camera takes over, then there is none left.
TEST_F(SceneDrawListTest, TheActiveCameraWithTheHighestDepthIsUsedWithTheTargetAspect) {
    SceneObject& second = engine.createObject("Second");
    second.transform().setPosition({5, 10, 0});
    auto& high = second.addComponent<Camera>();
    high.depth = 2;
    high.fieldOfView = 40;
    SceneObject& third = engine.createObject("Off");
    third.addComponent<Camera>().depth = 9;
    third.setActive(false);

    DrawList list = fill(0.5f);
    EXPECT_TRUE(scene.lastFill().hasCamera);
    EXPECT_EQ(list.camera.position, Vec3(5, 10, 0));
    EXPECT_FLOAT_EQ(list.camera.fieldOfView, 40);
    // The aspect given to fill() is written back to the chosen camera component as well as to the
    // list.
    EXPECT_FLOAT_EQ(high.aspect, 0.5f);
    EXPECT_FLOAT_EQ(list.camera.aspect, 0.5f);

    high.setEnabled(false);
    list = fill();
    EXPECT_EQ(list.camera.position, camera->position());

    camera->setEnabled(false);
    // This box stands in view of the fixture's camera, so the empty list below comes from having
    // no camera and not from having nothing to draw.
    renderer("Box", primitiveMesh(PrimitiveType::Box), {material({})}, {0, 0, 3});
    list = fill();
    EXPECT_FALSE(scene.lastFill().hasCamera);
    EXPECT_TRUE(list.meshes.empty());
    EXPECT_EQ(list.clearColor, scene.skyColor);
}

TEST_F(SceneDrawListTest, ACameraWithATargetDrawsItsLayersIntoAPictureAndTheScreenLeavesThemOut) {
    const int ui = LayerTable::global().nameToLayer("UI");
    // The culling mask below is built from this layer number, so a name that is not found must
    // stop the test here.
    ASSERT_GE(ui, 0);
    SceneObject& stage = engine.createObject("Stage");
    stage.transform().setPosition({0, -100, 0});
    SceneObject& eye = engine.createObject("PictureEye", &stage);
    // The local offset from the stage puts the eye at (0, -99, -5), 5 m in front of the model at
    // (0, -99, 0).
    eye.transform().setLocalPosition({0, 1, -5});
    auto& picture = eye.addComponent<Camera>();
    picture.depth = 50; // never the screen's camera, whatever its depth
    picture.cullingMask = LayerTable::bit(ui);
    // A target size is what turns a camera into one that draws a picture; setting the width back
    // to 0 at the end undoes it.
    picture.targetWidth = 64;
    picture.targetHeight = 32;
    renderer("Model", primitiveMesh(PrimitiveType::Box), {material({})}, {0, -99, 0}).object().setLayer(ui);
    renderer("World", primitiveMesh(PrimitiveType::Box), {material({})}, {0, 0, 3});
    renderer("Hidden", primitiveMesh(PrimitiveType::Box), {material({})}, {0, 0, 5}).object().setLayer(9);
    // The screen sees every layer but 9, so "Hidden" is left out by its layer although it stands
    // in view.
    camera->cullingMask = kAllLayers & ~LayerTable::bit(9);

    DrawList list = fill();
    EXPECT_EQ(list.camera.position, camera->position()) << "the screen keeps its own camera";
    ASSERT_EQ(list.meshes.size(), 1u) << "the model is not on the screen, nor the layer it does not see";
    // world[3] is the translation column, and z = 3 tells "World" from "Hidden" at z = 5.
    EXPECT_FLOAT_EQ(list.meshes[0].world[3].z, 3);
    ASSERT_EQ(list.offscreen.size(), 1u);
    const OffscreenView& view = list.offscreen[0];
    EXPECT_EQ(view.target, picture.targetTexture());
    ASSERT_NE(view.target, nullptr);
    EXPECT_TRUE(view.target->renderTarget);
    EXPECT_EQ(view.width, 64);
    EXPECT_EQ(view.height, 32);
    // The picture's aspect comes from its own 64 by 32 target, not from the aspect passed to
    // fill().
    EXPECT_FLOAT_EQ(view.camera.aspect, 2.0f);
    // Zero alpha leaves the picture transparent around the model.
    EXPECT_EQ(view.clearColor.a, 0);
    ASSERT_EQ(view.meshes.size(), 1u);
    EXPECT_FLOAT_EQ(view.meshes[0].world[3].y, -99);

    picture.targetWidth = 0; // back to a screen camera of depth 50: it takes the screen
    list = fill();
    EXPECT_TRUE(list.offscreen.empty());
    EXPECT_EQ(list.camera.position, picture.position());
}

TEST_F(SceneDrawListTest, SmallSpheresAndCapsulesAreDrawnCoarserWhenAsked) {
    // At 1000 pixels high a radius of 0.5 m spans 15 pixels about 32 m in front of this camera
    // and 6 pixels about 80 m in front.
    const Vec3 eye = camera->position();
    // Shapes go along the view axis so that their distance is also their depth, which the pixel
    // sizes depend on.
    const Vec3 forward = camera->rotation() * kForward;
    struct Case {
        PrimitiveType type;
        float distance;
        int detail;
    };
    // With a field of view of 55 degrees and 1000 pixels, a radius of 0.5 m covers about 960 * 0.5
    // / distance pixels: 48 at 10 m, 9.6 at 50 m and 3.2 at 150 m. These fall above 15, between 15
    // and 6, and below 6, hence details 0, 1 and 2.
    const Case cases[] = {
        {PrimitiveType::Sphere, 10, 0},
        {PrimitiveType::Sphere, 50, 1},
        {PrimitiveType::Sphere, 150, 2},
        {PrimitiveType::Capsule, 10, 0},
        {PrimitiveType::Capsule, 50, 1},
        {PrimitiveType::Capsule, 150, 2},
        // Other shapes are always drawn as they are.
        {PrimitiveType::Box, 150, 0},
        {PrimitiveType::Cylinder, 150, 0},
    };
    for (const Case& c : cases) {
        MeshRenderer& r =
            renderer("Shape", primitiveMesh(c.type), {material({1, 1, 1, 1})}, eye + forward * c.distance);
        // Capsules lie across the view, as a fallen limb does: the outline is what counts.
        if (c.type == PrimitiveType::Capsule) r.transform().setEulerAngles({0, 0, 90});
    }
    const auto drawnTriangles = [&](const DrawList& list, std::size_t i) {
        // A draw without a mesh counts as 0 triangles, so it fails the comparison instead of
        // crashing the test.
        return list.meshes[i].mesh ? list.meshes[i].mesh->indices.size() / 3 : 0;
    };
    // This fill comes before detailPixelHeight is set and is the full-detail reference for the
    // second one.
    const DrawList full = fill();
    ASSERT_EQ(full.meshes.size(), std::size(cases));
    scene.detailPixelHeight = 1000;
    const DrawList coarse = fill();
    ASSERT_EQ(coarse.meshes.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(fmt::format("{} at {} m", primitiveName(c.type), c.distance));
        EXPECT_EQ(drawnTriangles(full, i), primitiveMesh(c.type)->indices.size() / 3) << "not asked";
        EXPECT_EQ(drawnTriangles(coarse, i), coarserPrimitiveMesh(c.type, c.detail)->indices.size() / 3);
        // Only the mesh is swapped for a coarser one; the shape stays where it was.
        EXPECT_EQ(coarse.meshes[i].world, full.meshes[i].world);
    }
    // Each level is coarser than the one before.
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule})
        for (int detail = 1; detail <= kCoarsestDetail; ++detail)
            EXPECT_LT(coarserPrimitiveMesh(type, detail)->indices.size(),
                      coarserPrimitiveMesh(type, detail - 1)->indices.size());
}

// Follows one mesh through its life in the cache: shared by two renderers, reused by the next
// fill, rebuilt, then freed. Every step depends on the cache state left by the one before, so the
// order matters.
TEST_F(SceneDrawListTest, MeshesAreConvertedOnceAndRetiredWhenFreedOrRebuilt) {
    // roadStrip() returns a const mesh, so it is copied into one that can be rebuilt through the
    // same pointer.
    auto road = std::make_shared<Mesh>(*roadStrip(4, 20, 4));
    renderer("Road1", road, {material({})});
    renderer("Road2", road, {material({})}, {0, 0, 20});
    DrawList list = fill();
    ASSERT_EQ(list.meshes.size(), 2u);
    EXPECT_EQ(scene.lastFill().meshConversions, 1);
    EXPECT_EQ(list.meshes[0].meshId, list.meshes[1].meshId);
    EXPECT_NE(list.meshes[0].meshId, 0u);
    ASSERT_TRUE(list.meshes[0].mesh);
    EXPECT_EQ(list.meshes[0].mesh->positions.size(), road->vertices.size());
    const std::uint64_t first = list.meshes[0].meshId;

    list = fill();
    EXPECT_EQ(scene.lastFill().meshConversions, 0);
    EXPECT_EQ(list.meshes[0].meshId, first);
    EXPECT_TRUE(scene.takeRetiredMeshIds().empty());

    // Rebuilt in place with more segments: converted again under a new id.
    *road = *roadStrip(4, 20, 8);
    // The Mesh object is still the same one and only its contents differ, so the cache cannot go
    // by the pointer alone.
    list = fill();
    EXPECT_EQ(scene.lastFill().meshConversions, 1);
    EXPECT_NE(list.meshes[0].meshId, first);
    // Taking the ids also removes them: the later take returns just the second id, not this one
    // again.
    EXPECT_EQ(scene.takeRetiredMeshIds(), std::vector<std::uint64_t>{first});
    const std::uint64_t second = list.meshes[0].meshId;

    // Freed: its id comes back once the cache has been swept.
    std::vector<MeshRenderer*> renderers;
    // Both renderers and the local pointer must let go of the road, or it would stay alive and its
    // id would not be retired.
    engine.findAll(renderers);
    for (MeshRenderer* r : renderers)
        r->setMesh(primitiveMesh(PrimitiveType::Box));
    road.reset();
    std::vector<std::uint64_t> retired;
    // The sweep need not happen on the very next fill, so this keeps filling until an id turns up;
    // the limit of 100 makes a cache that never sweeps fail instead of hang.
    for (int i = 0; i < 100 && retired.empty(); ++i) {
        fill();
        retired = scene.takeRetiredMeshIds();
    }
    EXPECT_EQ(retired, std::vector<std::uint64_t>{second});
    EXPECT_EQ(scene.cachedMeshCount(), 1u);
}

// Four renderers use three keys over two frames, and each key is asked for once. That includes the
// key that finds nothing, so a failed lookup is remembered too.
TEST_F(SceneDrawListTest, MainTexturesAreLookedUpOnceByKey) {
    // 2 by 2 pixels of 4 bytes each make the 16 bytes.
    auto checker = std::make_shared<const Image>(Image{2, 2, std::vector<std::uint8_t>(16, 200)});
    std::vector<std::string> asked;
    // The lambda refers to locals of this test while scene outlives them, so fills belong inside
    // the test body.
    scene.textureSource = [&](const std::string& key) -> TextureLookup {
        asked.push_back(key);
        if (key == "Textures/Checker") return {checker, {1, 1, 1, 1}};
        if (key == "Textures/Flat") return {nullptr, {0.5f, 0.5f, 0.5f, 1}};
        // An empty lookup has no image and a tint that changes nothing, as the blue box shows
        // below.
        return {};
    };
    const auto textured = [](const std::string& key, Color color) {
        auto m = std::make_shared<Material>();
        m->color = color;
        m->textures[SceneDrawList::kMainTexture] = key;
        return std::shared_ptr<const Material>(m);
    };
    const auto box = primitiveMesh(PrimitiveType::Box);
    renderer("A", box, {textured("Textures/Checker", {1, 0, 0, 1})}, {-1, 0.5f, 2});
    renderer("B", box, {textured("Textures/Checker", {0, 1, 0, 1})}, {1, 0.5f, 2});
    renderer("C", box, {textured("Textures/Flat", {1, 1, 1, 1})}, {0, 0.5f, 4});
    renderer("D", box, {textured("Textures/Missing", {0, 0, 1, 1})}, {0, 0.5f, 6});

    for (int frame = 0; frame < 2; ++frame) {
        const DrawList list = fill();
        ASSERT_EQ(list.meshes.size(), 4u);
        EXPECT_NE(list.meshes[0].textureId, 0u);
        EXPECT_EQ(list.meshes[0].textureId, list.meshes[1].textureId);
        EXPECT_EQ(list.meshes[0].texture, checker);
        EXPECT_EQ(list.meshes[1].color, (Color{0, 1, 0, 1}));
        // A flat texture tints; a missing one leaves the colour alone and no texture.
        EXPECT_EQ(list.meshes[2].textureId, 0u);
        // The white material under the 0.5 grey tint comes out as 0.5 grey.
        EXPECT_EQ(list.meshes[2].color, (Color{0.5f, 0.5f, 0.5f, 1}));
        EXPECT_EQ(list.meshes[3].textureId, 0u);
        EXPECT_EQ(list.meshes[3].color, (Color{0, 0, 1, 1}));
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"Textures/Checker", "Textures/Flat", "Textures/Missing"}));
}

TEST(TextureFromAssets, ReadsTheImageOrTheFlatColourAndRefusesWhatIsMissing) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(WM_BINARY_DIR) / "scene-texture-content";
    // Clears what an earlier run left, so that just the files written below exist.
    fs::remove_all(root);
    fs::create_directories(root / "tex");
    const auto write = [&](const fs::path& file, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed by the end of the statement
        // and can be read straight away.
        std::ofstream(root / file) << text;
    };
    write("catalog.json", R"({"assets": {
        "Checker": "tex/Checker.texture.json", "Flat": "tex/Flat.texture.json",
        "Lost": "tex/Lost.texture.json"}})");
    write("tex/Checker.texture.json", R"({"size": [2, 1], "image": "tex/checker.png"})");
    write("tex/Flat.texture.json", R"({"size": [4, 4], "color": "#804020"})");
    // This entry is in the catalog, but its image file is deliberately not written.
    write("tex/Lost.texture.json", R"({"size": [4, 4], "image": "tex/none.png"})");
    ASSERT_TRUE(writePng((root / "tex/checker.png").string(), Image{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}}));

    AssetDatabase& assets = AssetDatabase::instance();
    // The database is shared by the whole process, so the old content root is kept and put back at
    // the end for the tests that follow.
    const fs::path previous = assets.contentRoot();
    ASSERT_TRUE(assets.setContentRoot(root));
    const TextureLookup checker = textureFromAssets("Checker");
    ASSERT_TRUE(checker.image);
    EXPECT_EQ(checker.image->width, 2);
    // The pixels are red, then blue. Byte 6 is the blue channel of the second pixel, 255 there but
    // 0 in the first, so it checks both pixel and channel order.
    EXPECT_EQ(checker.image->rgba[6], 255);
    const TextureLookup flat = textureFromAssets("Flat");
    EXPECT_FALSE(flat.image);
    // "#804020" has red 0x80 = 128 and blue 0x20 = 32, each divided by 255.
    EXPECT_NEAR(flat.tint.r, 128 / 255.0f, 1e-3f);
    EXPECT_NEAR(flat.tint.b, 32 / 255.0f, 1e-3f);
    {
        // Both kinds of failure must leave a message naming what was not found: the image file for
        // "Lost", the key for the other.
        LogCapture capture;
        const TextureLookup lost = textureFromAssets("Lost");
        EXPECT_FALSE(lost.image);
        EXPECT_EQ(lost.tint, (Color{1, 1, 1, 1}));
        EXPECT_FALSE(textureFromAssets("NotInTheCatalog").image);
        EXPECT_TRUE(capture.contains("none.png"));
        EXPECT_TRUE(capture.contains("NotInTheCatalog"));
    }
    if (!previous.empty()) assets.setContentRoot(previous);
}

TEST_F(SceneDrawListTest, RoadsBuiltFromSplinesGetLaneMarkingsInTheirOwnUnits) {
    MeshRenderer& road = builtRoad(engine, {0.4f, 0.4f, 0.45f, 1});
    ASSERT_NE(road.mesh(), nullptr) << "the road mesh is handed to its renderer";
    // This strip's mesh is also named "Road", but no RoadMesh made it, so it shows that the name
    // does not bring on the markings.
    renderer("Strip", roadStrip(4, 40, 8), {material({})}, {0, 0.01f, 0});
    scene.roadMarkings = {3, 0.2f, 0.4f, 3, 1, {1, 1, 0, 1}};
    DrawList list = fill();
    ASSERT_EQ(list.meshes.size(), 2u);
    const LaneMarkings& lanes = list.meshes[0].lanes;
    EXPECT_EQ(lanes.lanes, 3);
    EXPECT_FLOAT_EQ(lanes.lineWidth, 0.2f / 4) << "metres across become u";
    EXPECT_FLOAT_EQ(lanes.edgeInset, 0.4f / 4);
    EXPECT_FLOAT_EQ(lanes.dashLength, 3.0f / 2) << "metres along become v";
    EXPECT_FLOAT_EQ(lanes.gapLength, 1.0f / 2);
    EXPECT_EQ(lanes.color.b, 0);
    EXPECT_EQ(list.meshes[1].lanes.lanes, 0) << "a mesh no road built is not painted";

    // Another mesh on the road's renderer is not the road; no lanes paints nothing.
    road.setMesh(primitiveMesh(PrimitiveType::Box));
    EXPECT_EQ(fill().meshes[0].lanes.lanes, 0);
    // Rebuilding hands the road's own mesh back to the renderer in place of the box, and the
    // markings return with it.
    road.object().getComponent<RoadMesh>()->rebuild();
    EXPECT_EQ(fill().meshes[0].lanes.lanes, 3);
    scene.roadMarkings.lanes = 0;
    EXPECT_EQ(fill().meshes[0].lanes.lanes, 0);
}

TEST_F(SceneDrawListTest, ParticlesBecomeBillboardsInTheWorld) {
    // The random source is global, so it is seeded before the particles are made and released
    // again once they exist.
    random::seed(3);
    SceneObject& effect = engine.createObject("Sparks");
    effect.transform().setPosition({2, 1, 5});
    auto& system = effect.addComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.rateOverTime = 0;
    // One burst of 5 at time 0, with no steady rate and no start on awake, makes the count exact.
    system.bursts = {{0, 5}};
    // With no speed the particles stay at the emitter, so each billboard must lie at the effect's
    // world position.
    system.startSpeed = FloatRange(0);
    system.startSize = FloatRange(0.4f);
    system.startColor = {1, 0.5f, 0, 1};
    system.restart();
    system.simulate(0.1f);
    random::unseed();
    ASSERT_EQ(system.particleCount(), 5u);

    const DrawList list = fill();
    ASSERT_EQ(list.billboards.size(), 5u);
    for (const Billboard& b : list.billboards) {
        EXPECT_NEAR(glm::distance(b.position, Vec3(2, 1, 5)), 0, 1e-4f);
        EXPECT_FLOAT_EQ(b.size, 0.4f);
    }
    effect.setActive(false);
    EXPECT_TRUE(fill().billboards.empty());
}

TEST_F(SceneDrawListTest, ShadowsLieOnTheGroundBelowEachCharacter) {
    // Ground: a box whose top is at y = 1 under z 0…10; nothing under z = 20.
    SceneObject& ground = engine.createObject("Ground");
    ground.transform().setPosition({0, 0.5f, 5});
    // The box is 1 high around y = 0.5 and 10 deep around z = 5, which gives the top and the z
    // range stated above.
    ground.addComponent<BoxCollider>().setSize({10, 1, 10});

    SceneObject& player = engine.createObject("Player");
    player.setTag("Player");
    player.transform().setPosition({0, 3, 4});
    // The player has both a tag and, on its child, a controller; either would earn a shadow, but
    // the two count as one character.
    auto& controller = engine.createObject("Body", &player).addComponent<CharacterController>();
    controller.setCenter({0, 1, 0});

    SceneObject& walker = engine.createObject("Walker");
    walker.transform().setPosition({2, 1, 6});
    // This one has no tag: the controller alone makes it a character.
    auto& own = walker.addComponent<CharacterController>();
    own.setCenter({0, 1, 0});

    SceneObject& enemy = engine.createObject("Enemy");
    enemy.setTag("Enemy");
    enemy.transform().setPosition({0, 0.5f, 20});

    SceneObject& prop = engine.createObject("Prop");
    prop.transform().setPosition({-2, 1, 3});
    // A collider without a tag or controller casts no shadow, so the count below is 3 and not 4.
    prop.addComponent<BoxCollider>();

    const DrawList list = fill();
    ASSERT_EQ(list.shadows.size(), 3u);
    // The player's child controller adds no second shadow; the player is 2 m up, so fainter.
    EXPECT_NEAR(glm::distance(list.shadows[0].position, Vec3(0, 1, 4)), 0, 1e-3f);
    // The walker's ray starts inside its own capsule and goes on to the ground.
    EXPECT_NEAR(list.shadows[1].position.y, 1, 1e-3f);
    // With no ground below, the shadow lies at y = 0 and not at the enemy's own height of 0.5.
    EXPECT_NEAR(glm::distance(list.shadows[2].position, Vec3(0, 0, 20)), 0, 1e-3f);
    EXPECT_LT(list.shadows[0].opacity, list.shadows[1].opacity);

    walker.setActive(false);
    enemy.setTag("Untagged");
    // With the walker inactive and the enemy's tag gone, just the player keeps its shadow.
    EXPECT_EQ(fill().shadows.size(), 1u);
}

// --- Golden images -------------------------------------------------------------------------

class SceneDrawListGolden : public GlFixture, public SceneFixture {
protected:
    Image renderScene() {
        // The aspect follows the size of the rendered image, so shapes are not stretched; the
        // casts avoid an integer division.
        DrawList list = fill(float(kWidth) / float(kHeight));
        return render(list);
    }
};

TEST_F(SceneDrawListGolden, RoadWithRunnerHalfFilledAndObstacles) {
    renderer("Road", roadStrip(4, 80, 16), {material({0.62f, 0.64f, 0.7f, 1})}, {0, 0, -4});
    SceneObject& runner = engine.createObject("Runner");
    runner.setTag("Player");
    runner.transform().setPosition({0, 0, 1});
    const auto body = bodyMesh();
    renderer<SkinnedMeshRenderer>("Body", body, {material({0.85f, 0.85f, 0.9f, 1})}, {0, 0, 1}, &runner);
    // The skin uses the same mesh at the same place as the body, so its 0.55 fill lies over the
    // base colour.
    renderer<SkinnedMeshRenderer>("ElementSkin", body, {skin({1, 0.45f, 0.1f, 1}, 0.55f)}, {0, 0, 1},
                                  &runner);
    const auto box = primitiveMesh(PrimitiveType::Box);
    renderer("Wall", box, {material({0.3f, 0.5f, 0.95f, 1})}, {-1.2f, 0.5f, 7});
    // The gate has an alpha of 0.5, which brings a translucent mesh into the picture beside the
    // opaque wall.
    renderer("Gate", box, {material({0.95f, 0.3f, 0.3f, 0.5f})}, {1.2f, 0.5f, 5});
    expectMatchesGolden(renderScene(), "scene_runner");
}

TEST_F(SceneDrawListGolden, BuiltRoadWithLaneMarkings) {
    // roadMarkings is left at its defaults, so a change to them, or to builtRoad(), changes this
    // picture.
    builtRoad(engine, {0.36f, 0.38f, 0.46f, 1});
    expectMatchesGolden(renderScene(), "scene_road_lanes");
}

TEST_F(SceneDrawListGolden, UploadsFollowTheSceneMeshes) {
    auto road = std::make_shared<Mesh>(*roadStrip(4, 40, 8));
    MeshRenderer& r = renderer("Road", road, {material({})});
    renderer("Box", primitiveMesh(PrimitiveType::Box), {material({})}, {0, 0.5f, 3});
    renderScene();
    // renderer_ is the GL renderer from GlFixture, not the renderer() helper that adds scene
    // objects. The road and the box are one upload each, and the second frame reuses both.
    EXPECT_EQ(renderer_->lastFrame().meshUploads, 2);
    renderScene();
    EXPECT_EQ(renderer_->lastFrame().meshUploads, 0);
    EXPECT_EQ(renderer_->lastFrame().meshesDrawn, 2);

    // A new road in place of the old: one new upload, and the old one can be let go.
    r.setMesh(roadStrip(4, 40, 12));
    // The renderer has already moved to the new strip, so this drops the test's last hold on the
    // old one.
    road.reset();
    renderScene();
    EXPECT_EQ(renderer_->lastFrame().meshUploads, 1);
    // These fills draw nothing; they give the mesh cache time to sweep out the old road and retire
    // its id.
    for (int i = 0; i < 100; ++i)
        fill();
    // The GL renderer keeps a mesh until it is told to release it, so the retired ids have to be
    // passed on.
    for (std::uint64_t id : scene.takeRetiredMeshIds())
        renderer_->releaseMesh(id);
    // Three uploads less one release leave the new road and the box.
    EXPECT_EQ(renderer_->cachedMeshCount(), 2u);
}

TEST_F(SceneDrawListGolden, ParticleBurstOverTheRoad) {
    renderer("Road", roadStrip(4, 80, 16), {material({0.62f, 0.64f, 0.7f, 1})}, {0, 0, -4});
    // A fixed seed gives the burst the same directions on every run, without which the picture
    // could not be compared.
    random::seed(11);
    SceneObject& effect = engine.createObject("Burst");
    effect.transform().setPosition({0, 1.2f, 3});
    auto& system = effect.addComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.rateOverTime = 0;
    system.bursts = {{0, 24}};
    system.coneAngle = 180;
    system.startSpeed = FloatRange(2.5f);
    system.startSize = FloatRange(0.25f);
    system.startColor = {1, 0.8f, 0.2f, 1};
    system.colorOverLifetime = {{1, 0.9f, 0.3f, 1}, {1, 0.3f, 0.1f, 0.4f}};
    system.startLifetime = FloatRange(1);
    system.restart();
    // At 0.3 s of a 1 s lifetime all 24 particles are still alive and part of the way from the
    // first lifetime colour to the second.
    system.simulate(0.3f);
    random::unseed();
    expectMatchesGolden(renderScene(), "scene_particles");
}

} // namespace
} // namespace wm::gl::test
