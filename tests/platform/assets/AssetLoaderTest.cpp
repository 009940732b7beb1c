/*
 * Checks how sprite keys are split and how a loader turns catalog keys into sprites, prefab
 * instances and scenes. The fixture writes a small catalog to temporary content, registers the
 * component type its prefab uses and keeps a pointer to the installed database. The fixture tests
 * then build their own loader over that database and share the fixture's engine. Destroying a
 * released instance and switching scenes both wait for engine.frame(), so those tests compare the
 * state before and after a frame.
 */
#include "platform/assets/AssetLoader.h"

#include "TempContent.h"
#include "platform/assets/SpriteAtlas.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerTable.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

using nlohmann::json;

TEST(SpriteKey, SplitsOnlyTheAtlasAndSpriteForm) {
    struct Case {
        const char* key;
        bool valid;
        const char* atlas;
        const char* sprite;
    };
    // A valid key has text before the bracket, text inside it and nothing after the closing one.
    // "A[B]C" fails on its tail and "A[B[C]]" on the nested bracket. The rejected rows leave the
    // names blank because the loop stops before reading them.
    const Case cases[] = {
        {"GameUISprites[UI_Elements_Fire]", true, "GameUISprites", "UI_Elements_Fire"},
        {"HatUISprites[Hat 3]", true, "HatUISprites", "Hat 3"},
        {"GameUISprites", false, "", ""},
        {"GameUISprites[]", false, "", ""},
        {"[Fire]", false, "", ""},
        {"A[B]C", false, "", ""},
        {"A[B[C]]", false, "", ""},
        {"A[B", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::optional<SpriteKey> parts = parseSpriteKey(c.key);
        ASSERT_EQ(parts.has_value(), c.valid);
        // A rejected key that was expected to be rejected passes the assertion above, so the empty
        // optional must be skipped before it is dereferenced.
        if (!parts) continue;
        EXPECT_EQ(parts->atlas, c.atlas);
        EXPECT_EQ(parts->sprite, c.sprite);
        // Joining the parts must give back the same text, spaces included, as in "HatUISprites[Hat
        // 3]".
        EXPECT_EQ(makeSpriteKey(parts->atlas, parts->sprite), c.key);
    }
}

class AssetLoaderTest : public ::testing::Test {
protected:
    // Marker has to be registered because the Crate prefab names it as a component type.
    // BrokenScene is well-formed JSON, but its layer "Sky" is not in the global layer table.
    void SetUp() override {
        registry.add<Marker>("Marker");
        content
            .asset("GameUISprites", "ui/GameUISprites.atlas.json",
                   {{"size", {128, 64}},
                    {"sprites",
                     {{"UI_Elements_Fire", {{"rect", {0, 0, 32, 64}}, {"pivot", {0.5, 0}}}},
                      {"UI_Elements_Ice", {{"rect", {32, 0, 96, 64}}}}}}})
            .asset("Crate", "p/Crate.prefab.json",
                   {{"name", "Crate"},
                    {"components", {{{"type", "Marker"}}}},
                    {"children", {{{"name", "Lid"}}}}})
            .asset("Main", "scenes/Main.scene.json",
                   {{"objects", {{{"name", "Floor"}}, {{"prefab", "Crate"}, {"name", "Box"}}}}})
            .asset("BrokenScene", "scenes/Broken.scene.json",
                   {{"objects", {{{"name", "X"}, {"layer", "Sky"}}}}});
        db = &content.install();
    }

    struct Marker : Component {};

    test::TempContent content;
    ComponentRegistry registry;
    // Null until SetUp has installed the content; the tests dereference it unchecked.
    AssetDatabase* db = nullptr;
    Engine engine;
};

TEST_F(AssetLoaderTest, SpriteKeysResolveThroughTheirAtlas) {
    AssetLoader loader(*db, registry, LayerTable::global());
    const LoadHandle<Sprite> handle = loader.load<Sprite>("GameUISprites[UI_Elements_Fire]");
    EXPECT_TRUE(handle.isDone());
    ASSERT_EQ(handle.status(), LoadStatus::Succeeded);
    const std::shared_ptr<const Sprite> fire = handle.waitForCompletion();
    EXPECT_EQ(fire->name, "UI_Elements_Fire");
    EXPECT_EQ(fire->rect, (SpriteRect{0, 0, 32, 64}));
    EXPECT_EQ(fire->pivot, Vec2(0.5f, 0));
    // The rect is x, y, width, height in atlas pixels, while uv() gives two corners as fractions
    // of the atlas size: 32 / 128 = 0.25 across and 64 / 64 = 1 down.
    EXPECT_EQ(fire->uv(), Vec4(0, 0, 0.25f, 1));
    EXPECT_FLOAT_EQ(fire->aspect(), 0.5f);
    EXPECT_EQ(fire->atlas, loader.load<SpriteAtlas>("GameUISprites").result().get()) << "one atlas, cached";

    // Three ways to miss: a known atlas without that sprite, an atlas that is not in the catalog,
    // and an atlas key with no sprite part.
    for (const char* missing : {"GameUISprites[UI_Elements_Wind]", "HatUISprites[Hat_1]", "GameUISprites"}) {
        SCOPED_TRACE(missing);
        const LoadHandle<Sprite> h = loader.load<Sprite>(missing);
        EXPECT_EQ(h.status(), LoadStatus::Failed);
        EXPECT_EQ(h.result(), nullptr);
    }
}

TEST_F(AssetLoaderTest, ASpriteOutlivesAnAtlasCacheClear) {
    AssetLoader loader(*db, registry, LayerTable::global());
    std::shared_ptr<const Sprite> ice = loader.load<Sprite>("GameUISprites[UI_Elements_Ice]").result();
    ASSERT_NE(ice, nullptr);
    // The load handle was a temporary and is gone by now, so once the cache is dropped the atlas
    // depends on the sprite for its lifetime.
    db->clearCache();
    EXPECT_EQ(ice->name, "UI_Elements_Ice");
    EXPECT_EQ(ice->uv(), Vec4(0.25f, 0, 1, 1)) << "the sprite keeps its atlas alive";
}

TEST_F(AssetLoaderTest, InstancesAreNamedKeptAndReleased) {
    AssetLoader loader(*db, registry, LayerTable::global());
    SceneObject* a = loader.instantiate(engine, "Crate", {nullptr, "CrateA"});
    SceneObject* b = loader.instantiate(engine, "Crate");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "CrateA");
    EXPECT_EQ(b->name(), "Crate");
    EXPECT_EQ(loader.instanceCount("Crate"), 2);
    EXPECT_TRUE(loader.isInstance(*a));
    EXPECT_FALSE(loader.isInstance(a->transform().find("Lid")->object())) << "only roots are instances";

    // Taken before the release, since the raw pointer must not be used once the frame has
    // destroyed the object. The count drops at once, but the object lives until the frame ends,
    // which is why the second release may still pass *a.
    const Ref<SceneObject> aRef(a);
    EXPECT_TRUE(loader.releaseInstance(*a));
    EXPECT_FALSE(loader.releaseInstance(*a)) << "an instance is released once";
    EXPECT_EQ(loader.instanceCount("Crate"), 1);
    engine.frame(1 / 30.0f);
    EXPECT_FALSE(aRef.alive()) << "a released instance is destroyed at the end of the frame";
    // The match is b, which kept the prefab's own name.
    EXPECT_NE(engine.findObject("Crate"), nullptr);

    SceneObject& plain = engine.createObject("Plain");
    EXPECT_FALSE(loader.releaseInstance(plain));
    engine.frame(1 / 30.0f);
    EXPECT_NE(engine.findObject("Plain"), nullptr) << "an object the loader did not make is left alone";
    EXPECT_EQ(loader.instantiate(engine, "Nothing"), nullptr);
}

TEST_F(AssetLoaderTest, ScenesLoadByNameOnALaterFrame) {
    AssetLoader loader(*db, registry, LayerTable::global());
    // Main and BrokenScene are counted and the prefab is not. Registering does not reject a scene
    // for its contents.
    EXPECT_EQ(loader.registerScenes(engine), 2);
    EXPECT_TRUE(engine.hasScene("Main"));
    EXPECT_FALSE(engine.hasScene("Crate"));

    SceneObject& old = engine.createObject("Old");
    const Ref<SceneObject> oldRef(old);
    std::vector<std::string> loaded;
    // The callback runs inside engine.frame() and writes to `loaded` by reference, so the vector
    // has to outlive that call.
    loader.loadScene(engine, "Main", [&](const SceneLoadHandle& h) {
        EXPECT_EQ(h.status, LoadStatus::Succeeded);
        loaded.push_back(h.name);
    });
    EXPECT_TRUE(loaded.empty());
    engine.frame(1 / 30.0f);
    EXPECT_EQ(loaded, std::vector<std::string>{"Main"});
    EXPECT_FALSE(oldRef.alive());
    EXPECT_EQ(engine.activeScene().name(), "Main");
    SceneObject* box = engine.findObject("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->scene(), &engine.activeScene());
    // Main does not mention Marker; the component comes from the Crate prefab that was placed
    // under the name "Box".
    EXPECT_NE(box->getComponent<Marker>(), nullptr);
    EXPECT_NE(engine.findObject("Floor"), nullptr);
}

TEST_F(AssetLoaderTest, AFailedSceneLoadIsLoggedAndNotReported) {
    AssetLoader loader(*db, registry, LayerTable::global());
    for (const char* name : {"BrokenScene", "NoSuchScene"}) {
        SCOPED_TRACE(name);
        // Created anew in the loop so that errors logged for the first scene cannot satisfy the
        // check for the second.
        LogCapture log;
        bool reported = false;
        loader.loadScene(engine, name, [&](const SceneLoadHandle&) { reported = true; });
        engine.frame(1 / 30.0f);
        EXPECT_FALSE(reported);
        EXPECT_TRUE(log.hasErrors());
        // One more frame gives anything still pending a chance to appear before looking for the
        // object.
        engine.frame(1 / 30.0f);
        EXPECT_EQ(engine.findObject("X"), nullptr);
    }
}

} // namespace
} // namespace wm
