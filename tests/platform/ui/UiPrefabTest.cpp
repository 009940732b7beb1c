/*
 * Registers a JSON canvas prefab and a one-sprite atlas as temporary content and checks what the
 * asset pipeline makes of them. One test loads the prefab through AssetLoader, runs a frame, then
 * reads layout, sprite, slider and toggle state before tapping the button through the scripted
 * touch. The other feeds small faulty prefabs straight to PrefabInstantiator and reads the
 * problems left in a ContentReport. Both go through the same component registry, which must hold
 * the UI components before a prefab is instantiated.
 */
#include "UiFixture.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/ContentReport.h"
#include "platform/assets/PrefabInstantiator.h"
#include "platform/assets/TempContent.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LayerTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiComponents.h"

namespace wm {
namespace {

using nlohmann::json;

/// A canvas as the panels author one: scaler, raycaster, a stretched panel with a button, a
/// slider wired to its fill and a toggle.
json canvasPrefab() {
    // References between objects, such as "Panel/Volume/Fill", are paths that start below the
    // root, so they leave out "UI". The tests look objects up from the scene instead and write
    // "UI/Panel/Volume". Renaming a node here means changing both kinds of path.
    return json::parse(R"({
      "name": "UI",
      "components": [
        { "type": "Canvas", "fields": { "sortingOrder": 2 } },
        { "type": "CanvasScaler", "fields": { "referenceResolution": [1080, 1920], "matchWidthOrHeight": 0 } },
        { "type": "GraphicRaycaster" } ],
      "children": [ { "name": "Panel",
        "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1],
                                                               "offsetMin": [0, 0], "offsetMax": [0, -100] } },
                        { "type": "CanvasGroup", "fields": { "alpha": 0.5 } } ],
        "children": [
          { "name": "StartBtn",
            "components": [
              { "type": "RectTransform", "fields": { "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
                                                     "pivot": [0.5, 0], "anchoredPosition": [0, 200],
                                                     "sizeDelta": [400, 150] } },
              { "type": "Image", "fields": { "sprite": "Sprites[Button]", "type": 1, "color": "#FFCC00" } },
              { "type": "Button", "fields": { "interactable": true, "pressedColor": [0.5, 0.5, 0.5, 1] } } ],
            "children": [ { "name": "Label", "components": [
              { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
              { "type": "Text", "fields": { "text": "<b>开始</b>", "fontSize": 56, "alignment": 4,
                                            "raycastTarget": false } } ] } ] },
          { "name": "Volume",
            "components": [
              { "type": "RectTransform", "fields": { "sizeDelta": [600, 60] } },
              { "type": "Slider", "fields": { "fillRect": "Panel/Volume/Fill", "minValue": 0, "maxValue": 10,
                                              "wholeNumbers": true, "value": 4 } } ],
            "children": [ { "name": "Fill", "components": [
              { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0] } },
              { "type": "Image", "fields": { "fillMethod": 0, "fillAmount": 1 } } ] } ] },
          { "name": "Sound", "components": [
              { "type": "RectTransform", "fields": { "anchoredPosition": [0, 300] } },
              { "type": "Image" },
              { "type": "Toggle", "fields": { "isOn": false, "graphic": "Panel/Sound/Knob" } } ],
            "children": [ { "name": "Knob", "components": [ { "type": "RectTransform" }, { "type": "Image" } ] } ] }
        ] } ] })");
}

// In these nested braces a list made up of pairs that begin with a string becomes a JSON object,
// while {64, 64} stays an array. The sprite's key "Button" is what the prefab's "Sprites[Button]"
// picks out.
json atlas() {
    return {{"size", {64, 64}},
            {"sprites", {{"Button", {{"rect", {0, 0, 64, 32}}, {"border", {16, 8, 16, 8}}}}}}};
}

class UiPrefabTest : public test::UiFixture {
protected:
    // The base SetUp has to be called by hand because this override hides it; it sets the 1080 ×
    // 1920 screen that the expected rectangle relies on and creates the EventSystem.
    void SetUp() override {
        UiFixture::SetUp();
        registerUiComponents(registry);
        // The first argument is the name used for lookups and the second the path that problems
        // are reported under. "Sprites" must match the prefix in the prefab's sprite reference.
        content.asset("Sprites", "ui/Sprites.atlas.json", atlas())
            .asset("UI", "ui/UI.prefab.json", canvasPrefab());
    }
    std::vector<std::string> problemsOf(const json& doc) {
        content.asset("Broken", "ui/Broken.prefab.json", doc);
        AssetDatabase& db = content.install();
        ContentReport report;
        // Instantiating directly, without AssetLoader, lets the test own the report and read its
        // problems afterwards.
        PrefabInstantiator(engine, db, registry, LayerTable::global())
            .instantiate(*db.load<Prefab>("Broken"), {}, report);
        return report.problems();
    }

    test::TempContent content;
    ComponentRegistry registry;
};

TEST_F(UiPrefabTest, AnAuthoredCanvasLaysOutAndTakesTaps) {
    AssetDatabase& db = content.install();
    AssetLoader loader(db, registry, LayerTable::global());
    SceneObject* ui = loader.instantiate(engine, "UI");
    ASSERT_NE(ui, nullptr);
    frame();

    const auto start = uiRectOf(engine, "UI/Panel/StartBtn");
    ASSERT_TRUE(start);
    // The screen equals the reference resolution, so the scale is 1. x is the anchor at 0.5 × 1080
    // = 540 less half the width, 200, giving 340. The pivot sits on the bottom edge, so y is the
    // anchored 200; the panel's -100 offset lowers only its top.
    EXPECT_EQ(*start, (UiRect{340, 200, 400, 150}));
    auto* image = findUiObject(engine, "UI/Panel/StartBtn")->getComponent<Image>();
    ASSERT_NE(image->currentSprite(), nullptr);
    EXPECT_EQ(image->currentSprite()->border, (Vec4{16, 8, 16, 8}));
    // The prefab writes the image type as the number 1, which has to arrive as Sliced.
    EXPECT_EQ(image->type, ImageType::Sliced);

    auto* slider = findUiObject(engine, "UI/Panel/Volume")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 4);
    // The value 4 in the range 0 to 10 gives 4 / 10 = 0.4, replacing the 0 authored for the fill's
    // right anchor.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.4f) << "the fill follows the authored value";
    auto* toggle = findUiObject(engine, "UI/Panel/Sound")->getComponent<Toggle>();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(toggle->graphic->enabled());

    int clicks = 0;
    findUiObject(engine, "UI/Panel/StartBtn")->getComponent<Button>()->onClick.add([&] { ++clicks; });
    ASSERT_TRUE(touch.tapControl(engine, "UI/Panel/StartBtn/Label") == false) << "the label takes no touches";
    ASSERT_TRUE(touch.tapControl(engine, "UI/Panel/StartBtn"));
    // The tap is only scripted so far; the click arrives while these frames feed the touches to
    // the engine's input. A count of 1 also shows that the refused tap on the label added nothing.
    play();
    EXPECT_EQ(clicks, 1);
}

// Each document holds a single mistake, so exactly one problem is expected. The size is asserted
// first because the checks after it index element 0.
TEST_F(UiPrefabTest, MistakesNameTheFileAndThePlace) {
    const auto unknownField = problemsOf(json::parse(
        R"({ "name": "UI", "components": [ { "type": "Image", "fields": { "fillAmont": 0.5 } } ] })"));
    ASSERT_EQ(unknownField.size(), 1u);
    EXPECT_NE(unknownField[0].find("ui/Broken.prefab.json"), std::string::npos);
    EXPECT_NE(unknownField[0].find("fillAmont"), std::string::npos);

    // The atlas itself exists but holds no sprite of this name, so the problem has to name the
    // sprite.
    const auto badSprite = problemsOf(json::parse(
        R"({ "name": "UI", "components": [ { "type": "Image", "fields": { "sprite": "Sprites[Nope]" } } ] })"));
    ASSERT_EQ(badSprite.size(), 1u);
    EXPECT_NE(badSprite[0].find("Nope"), std::string::npos);

    // Here the field is known but its value has the wrong type: a string where a number belongs.
    const auto badType = problemsOf(json::parse(
        R"({ "name": "UI", "components": [ { "type": "Text", "fields": { "fontSize": "big" } } ] })"));
    ASSERT_EQ(badType.size(), 1u);
    EXPECT_NE(badType[0].find("fontSize"), std::string::npos);
}

} // namespace
} // namespace wm
