/*
 * Installs a small set of temporary assets and loads them through ResourcesMgr, checking objects,
 * plain assets, logged texts and scene changes. Object loads make new instances in the active
 * scene, while sprite, texture, material and text loads return the asset or its contents. Init
 * fills the material cache held by GameDataMgr, using the element types from a static provider.
 * Because the cache, the provider and the scene callback outlive a test, the fixture resets them.
 * Destruction and scene loads are checked after a call to engine.frame.
 */
#include "data/ResourcesMgr.h"

#include "core/GameDataMgr.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/TempContent.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

namespace wendmoor {
namespace {

using nlohmann::json;

// Callers pass a root name that differs from the asset key, so a test can see the instance being
// renamed. The child "Body" shows that the children were built too.
json prefab(const std::string& name) {
    return {{"name", name}, {"children", {{{"name", "Body"}}}}};
}
// Each material gets its own _Control value, which later tells which asset was loaded.
json material(float control) {
    return {{"floats", {{"_Control", control}}}};
}

class ResourcesMgrTest : public ::testing::Test {
protected:
    // The assets have to be written before install is called. The cache is emptied here as well,
    // since an entry already present would be kept by Init.
    void SetUp() override {
        content.asset("GameShopPanel", "ui/GameShopPanel.prefab.json", prefab("ShopRoot"))
            .asset("Hero_1", "chars/Hero_1.prefab.json", prefab("HeroRoot"))
            .asset("Modifier_Element_Fire", "track/Modifier_Element_Fire.prefab.json", prefab("ModRoot"))
            .asset("New/Level_25", "levels/Level_25.prefab.json", prefab("LevelRoot"))
            .asset("ElementItem", "ui/ElementItem.prefab.json", prefab("ItemRoot"))
            .asset("Slot_Head", "slots/Slot_Head.prefab.json", prefab("SlotRoot"))
            .asset("Main", "scenes/Main.scene.json", {{"objects", {{{"name", "Road"}}}}})
            .asset("GameUISprites", "ui/GameUISprites.atlas.json",
                   {{"size", {64, 64}}, {"sprites", {{"UI_Elements_Fire", {{"rect", {0, 0, 64, 64}}}}}}})
            .asset("HatUISprites", "ui/HatUISprites.atlas.json",
                   {{"size", {64, 64}}, {"sprites", {{"Hat_1", {{"rect", {0, 0, 64, 64}}}}}}})
            .asset("Road_Texture", "tex/Road.texture.json", {{"size", {4, 4}}})
            .asset("Element_Skin_Material_Fire_Old", "m/Fire_Old.material.json", material(0.1f))
            .asset("Element_Skin_Material_Ice_Old", "m/Ice_Old.material.json", material(0.2f))
            .asset("Element_Skin_Material_Wind", "m/Wind.material.json", material(0.3f))
            .asset("Element_Skin_Material_fire", "m/fire.material.json", material(0.4f));
        content.write("resources/Data/Json/CompanyInfo.txt", "Made by us");
        content.install();
        GameDataMgr::Instance()._elementMaterials.clear();
    }
    // The hooks are static, and the tests set lambdas on them, one of which holds a reference to a
    // local counter. Left in place, it would refer to a variable that is gone.
    void TearDown() override {
        GameDataMgr::Instance()._elementMaterials.clear();
        ResourcesMgr::elementTypeProvider = nullptr;
        ResourcesMgr::sceneLoadSuccessCallBack = nullptr;
    }

    wm::test::TempContent content;
    // Declared after the content, so it is destroyed first and the assets outlast the engine.
    wm::Engine engine;
};

TEST_F(ResourcesMgrTest, ObjectLoadsAreNewInstancesNamedAfterTheirKey) {
    ResourcesMgr& res = ResourcesMgr::Instance();
    struct Case {
        const char* what;
        std::function<wm::SceneObject*()> load;
        const char* name;
    };
    // Callers pass the full key except for the element modifier, where "Fire" is turned into
    // "Modifier_Element_Fire".
    const Case cases[] = {
        {"panel", [&] { return res.LoadUIPanel("GameShopPanel"); }, "GameShopPanel"},
        {"model", [&] { return res.LoadCharModel("Hero_1"); }, "Hero_1"},
        {"element modifier", [&] { return res.LoadLevelElement("Fire"); }, "Modifier_Element_Fire"},
        {"level", [&] { return res.LoadGameLevel("New/Level_25"); }, "New/Level_25"},
        {"item", [&] { return res.LoadUIItem("ElementItem"); }, "ElementItem"},
        {"slot", [&] { return res.LoadSlot("Slot_Head"); }, "Slot_Head"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wm::SceneObject* first = c.load();
        wm::SceneObject* second = c.load();
        ASSERT_TRUE(first && second);
        // Two loads of one key must not share an object, or changing one would change the other.
        EXPECT_NE(first, second);
        EXPECT_EQ(first->name(), c.name);
        EXPECT_EQ(first->scene(), &engine.activeScene());
        // No parent is set by the load; placing the object under one is left to the caller.
        EXPECT_EQ(first->transform().parent(), nullptr);
        EXPECT_NE(first->transform().find("Body"), nullptr);
    }
}

TEST_F(ResourcesMgrTest, MissingAssetsLogTheirExactTextAndYieldNull) {
    ResourcesMgr& res = ResourcesMgr::Instance();
    struct Case {
        const char* what;
        std::function<bool()> loadIsNull;
        const char* line;
    };
    // The texts are compared in full, spaces included: the hat line has none before "load" and one
    // at its end. Hat_1 exists, but in the hat atlas, so LoadSprite must miss it; Hero_1 exists,
    // but as a prefab, so it must not pass as a material.
    const Case cases[] = {
        {"panel", [&] { return !res.LoadUIPanel("GameWinPanel"); }, "GameWinPanel load fail"},
        {"model", [&] { return !res.LoadCharModel("Hero_9"); }, "Hero_9 load fail"},
        {"element modifier", [&] { return !res.LoadLevelElement("Wind"); },
         "Modifier_Element_Wind load fail"},
        {"level", [&] { return !res.LoadGameLevel("Level_3"); }, "Level_3 load fail"},
        {"item", [&] { return !res.LoadUIItem("HatItem"); }, "HatItem load fail"},
        {"slot", [&] { return !res.LoadSlot("Slot_Tail"); }, "Slot_Tail load fail"},
        {"sprite", [&] { return !res.LoadSprite("UI_Elements_Ice"); },
         "GameUISprites[UI_Elements_Ice] load fail"},
        {"sprite named like a hat", [&] { return !res.LoadSprite("Hat_1"); },
         "GameUISprites[Hat_1] load fail"},
        {"hat sprite", [&] { return !res.LoadHatSprite("Hat_2"); }, "HatUISprites[Hat_2]load fail "},
        {"texture", [&] { return !res.LoadTexture("Sky_Texture"); }, "Sky_Texture load fail"},
        {"material", [&] { return !res.LoadMaterial("Element_Skin_Material_Rock"); },
         "Element_Skin_Material_Rock load fail"},
        {"prefab key used as a material", [&] { return !res.LoadMaterial("Hero_1"); }, "Hero_1 load fail"},
        {"text", [&] { return res.LoadText("Data/Json/Missing").empty(); }, "Data/Json/Missing load fail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wm::LogCapture log;
        EXPECT_TRUE(c.loadIsNull());
        // Stops the test here if nothing was logged, because back() on an empty list is undefined.
        ASSERT_FALSE(log.lines().empty());
        // Only the last line is compared, so lines logged before it during the same load do not
        // matter.
        EXPECT_EQ(log.lines().back().text, c.line);
        EXPECT_EQ(log.lines().back().level, wm::LogLevel::Error);
    }
    // A frame is run before counting, so the count is taken after the engine has processed the
    // failed loads.
    engine.frame(1 / 30.0f);
    EXPECT_EQ(engine.objectCount(), 1u) << "only the loader's own object exists";
}

TEST_F(ResourcesMgrTest, AssetLoadsReturnTheAssetItself) {
    ResourcesMgr& res = ResourcesMgr::Instance();
    wm::LogCapture log;
    const auto fire = res.LoadSprite("UI_Elements_Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->name, "UI_Elements_Fire");
    ASSERT_NE(res.LoadHatSprite("Hat_1"), nullptr);
    ASSERT_NE(res.LoadTexture("Road_Texture"), nullptr);
    // Comes from the size {4, 4} given in SetUp.
    EXPECT_EQ(res.LoadTexture("Road_Texture")->width, 4);
    const auto wind = res.LoadMaterial("Element_Skin_Material_Wind");
    ASSERT_NE(wind, nullptr);
    EXPECT_FLOAT_EQ(wind->getFloat("_Control"), 0.3f);
    // The key leaves out both the leading "resources/" and the ".txt" of the file written in
    // SetUp.
    EXPECT_EQ(res.LoadText("Data/Json/CompanyInfo"), "Made by us");
    EXPECT_FALSE(log.hasErrors());
}

TEST_F(ResourcesMgrTest, InitRenamesItsObjectAndCachesEachElementSkinOnce) {
    // Fire and Ice take the ending "_Old", the other names do not. Case matters: "fire" is a
    // different element from "Fire" and has its own material.
    EXPECT_EQ(ResourcesMgr::ElementSkinMaterialName("Fire"), "Element_Skin_Material_Fire_Old");
    EXPECT_EQ(ResourcesMgr::ElementSkinMaterialName("Ice"), "Element_Skin_Material_Ice_Old");
    EXPECT_EQ(ResourcesMgr::ElementSkinMaterialName("fire"), "Element_Skin_Material_fire");
    EXPECT_EQ(ResourcesMgr::ElementSkinMaterialName("Wind"), "Element_Skin_Material_Wind");

    auto& cache = GameDataMgr::Instance()._elementMaterials;
    // An empty material placed in the cache beforehand. It is compared by pointer later, so a
    // reload of Wind would be noticed.
    const auto earlier = std::make_shared<wm::Material>();
    cache["Element_Skin_Material_Wind"] = earlier;
    // Must be set before Init, which asks it for the types. "Rock" has no asset and stands for a
    // failed load.
    ResourcesMgr::elementTypeProvider = [] {
        return std::vector<std::string>{"Fire", "Ice", "Wind", "fire", "Rock"};
    };

    ResourcesMgr& res = ResourcesMgr::Instance();
    wm::LogCapture log;
    res.Init();
    EXPECT_EQ(res.object().name(), "ResourcesManager");
    // Five types but four entries: Rock is logged and left out, so the cache holds no null for it.
    EXPECT_EQ(cache.size(), 4u);
    EXPECT_FLOAT_EQ(cache.at("Element_Skin_Material_Fire_Old")->getFloat("_Control"), 0.1f);
    EXPECT_FLOAT_EQ(cache.at("Element_Skin_Material_Ice_Old")->getFloat("_Control"), 0.2f);
    EXPECT_FLOAT_EQ(cache.at("Element_Skin_Material_fire")->getFloat("_Control"), 0.4f);
    EXPECT_EQ(cache.at("Element_Skin_Material_Wind"), earlier) << "an entry already cached is kept";
    EXPECT_TRUE(log.contains("Element_Skin_Material_Rock load fail"));
    EXPECT_FALSE(cache.contains("Element_Skin_Material_Rock"));

    const auto fireBefore = cache.at("Element_Skin_Material_Fire_Old");
    // A second Init must keep the same material objects, so whoever holds one still shares it with
    // the cache.
    res.Init();
    EXPECT_EQ(cache.at("Element_Skin_Material_Fire_Old"), fireBefore);
    EXPECT_EQ(cache.size(), 4u);
}

TEST_F(ResourcesMgrTest, RecycleReleasesTheInstanceAndDestroysIt) {
    ResourcesMgr& res = ResourcesMgr::Instance();
    wm::SceneObject* hero = res.LoadCharModel("Hero_1");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(wm::AssetLoader::instance().instanceCount("Hero_1"), 1);
    // Watches the object without using the raw pointer, which must not be followed once the object
    // is destroyed.
    const wm::Ref<wm::SceneObject> ref(hero);
    res.RecycleMonsterModel(hero);
    // The instance count drops at once, while the object's end is checked after the next frame.
    EXPECT_EQ(wm::AssetLoader::instance().instanceCount("Hero_1"), 0);
    // Null is accepted too, so a caller need not test for it.
    res.RecycleMonsterModel(nullptr);
    engine.frame(1 / 30.0f);
    EXPECT_FALSE(ref.alive());
}

TEST_F(ResourcesMgrTest, SceneLoadsReportSuccessOnlyWhenAsked) {
    int successes = 0;
    ResourcesMgr::sceneLoadSuccessCallBack = [&] { ++successes; };
    struct Case {
        const char* scene;
        bool isCallBack;
        int reported;
    };
    // The last case asks for a report on a scene with no asset: no success is counted, yet the
    // active scene carries the requested name.
    const Case cases[] = {{"Main", true, 1}, {"Main", false, 0}, {"NoSuchScene", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Reset for each case, so a report from an earlier one cannot be counted here.
        successes = 0;
        ResourcesMgr::Instance().LoadScene(c.scene, c.isCallBack);
        EXPECT_EQ(successes, 0) << "the load finishes on a later frame";
        engine.frame(1 / 30.0f);
        EXPECT_EQ(successes, c.reported);
        EXPECT_EQ(engine.activeScene().name(), c.scene);
    }
    engine.frame(1 / 30.0f);
}

} // namespace
} // namespace wendmoor
