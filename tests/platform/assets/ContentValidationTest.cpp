/*
 * Checks that validating a content folder reports what is wrong together with the file and the
 * place in it. A small set of files that refer to one another starts out sound; a test then
 * replaces, adds or removes files, installs the result and runs the validator over it. Catalog and
 * resource checks append to the same report, whose problems are plain strings. The broken cases
 * match by substring, so further problems caused by the same damage do not fail them.
 */
#include "TempContent.h"
#include "platform/assets/AssetValidator.h"
#include "platform/assets/ContentReport.h"
#include "platform/assets/ReferenceSet.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerTable.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

using nlohmann::json;

// True if some problem contains `text` anywhere, so an expectation may leave out the end of a
// message.
bool mentions(const ContentReport& report, const std::string& text) {
    for (const std::string& p : report.problems()) {
        if (p.find(text) != std::string::npos) return true;
    }
    return false;
}

// Puts one problem on each line for failure messages, so a failed check shows what was reported
// instead.
std::string joined(const ContentReport& report) {
    std::string out;
    for (const std::string& p : report.problems())
        out += p + "\n";
    return out;
}

/// Sound content: an atlas, a texture, a material, a prefab with links, a scene using it.
void writeSoundContent(test::TempContent& c) {
    // The links form a chain: Room places Box, Box lists Icons[Gem] and Skin, and both Icons and
    // Skin use Icons_Texture. Tests damage a link by calling asset() again with the same key and
    // path, which replaces the earlier document.
    c.asset("Icons", "ui/Icons.atlas.json",
            {{"texture", "Icons_Texture"},
             {"size", {64, 64}},
             {"sprites", {{"Gem", {{"rect", {0, 0, 64, 64}}}}}}})
        .asset("Icons_Texture", "ui/Icons.texture.json", {{"size", {64, 64}}, {"color", "#FFFFFF"}})
        .asset("Skin", "m/Skin.material.json",
               {{"textures", {{"_MainTex", "Icons_Texture"}}}, {"floats", {{"_Control", 0.5}}}})
        .asset("Box", "p/Box.prefab.json",
               {{"name", "Box"},
                {"components",
                 {{{"type", "ReferenceSet"},
                   {"fields", {{"objects", {"Lid"}}, {"assets", {"Icons[Gem]", "Skin"}}}}}}},
                {"children", {{{"name", "Lid"}}}}})
        .asset("Room", "s/Room.scene.json", {{"objects", {{{"prefab", "Box"}}, {{"name", "Lamp"}}}}});
    // Written by path with no catalog key, so this file is covered by checkResources rather than
    // checkCatalog.
    c.write("resources/Data/Json/Info.json", R"({"text": "hello"})");
}

class ContentValidationTest : public ::testing::Test {
protected:
    // Installs the content as it stands at the call, so a test must make its changes first. Both
    // checks fill the one report that is returned.
    ContentReport validate() {
        AssetDatabase& db = content.install();
        ContentReport report;
        AssetValidator(db, registry, LayerTable::global()).checkCatalog(report);
        AssetValidator(db, registry, LayerTable::global()).checkResources(report);
        return report;
    }
    // The component types come first because Box uses ReferenceSet, and an unregistered type would
    // itself be reported as a problem.
    void SetUp() override {
        registerAssetComponents(registry);
        writeSoundContent(content);
    }
    test::TempContent content;
    ComponentRegistry registry;
};

TEST_F(ContentValidationTest, SoundContentHasNoProblemsAndTheGameEngineIsLeftCurrent) {
    // Constructed before validating so that it is the current engine. The validator builds prefabs
    // in an engine of its own and has to make this one current again afterwards.
    Engine game;
    const ContentReport report = validate();
    EXPECT_TRUE(report.ok()) << joined(report);
    EXPECT_EQ(Engine::current(), &game);
    EXPECT_EQ(game.objectCount(), 0u) << "prefabs are built in a scratch engine";
}

TEST_F(ContentValidationTest, EveryKindOfBrokenContentIsNamedWithItsFile) {
    // `breakIt` edits a sound copy of the content, and `expected` is text that must occur in one
    // of the resulting problems.
    struct Case {
        const char* what;
        std::function<void(test::TempContent&)> breakIt;
        const char* expected;
    };
    const Case cases[] = {
        {"missing sprite",
         [](test::TempContent& c) {
             c.asset(
                 "Box", "p/Box.prefab.json",
                 {{"name", "Box"},
                  {"components", {{{"type", "ReferenceSet"}, {"fields", {{"assets", {"Icons[Ruby]"}}}}}}}});
         },
         "assets/p/Box.prefab.json: /components/0/fields/assets (ReferenceSet): item 0: sprite atlas "
         "\"Icons\" has no sprite \"Ruby\""},
        {"missing object path",
         [](test::TempContent& c) {
             // This Box has no children, so the path "Lid", which resolves in the sound version,
             // now leads nowhere.
             c.asset("Box", "p/Box.prefab.json",
                     {{"name", "Box"},
                      {"components", {{{"type", "ReferenceSet"}, {"fields", {{"objects", {"Lid"}}}}}}}});
         },
         "assets/p/Box.prefab.json: /components/0/fields/objects (ReferenceSet): no object at \"Lid\""},
        {"missing nested prefab",
         [](test::TempContent& c) {
             c.asset("Room", "s/Room.scene.json", {{"objects", {{{"prefab", "Crate"}}}}});
         },
         "assets/s/Room.scene.json: /objects/0/prefab: no prefab \"Crate\" in the catalog"},
        {"missing file",
         [](test::TempContent& c) { std::filesystem::remove(c.root() / "assets/m/Skin.material.json"); },
         "assets/m/Skin.material.json: missing file (asset \"Skin\")"},
        {"material texture",
         [](test::TempContent& c) {
             c.asset("Skin", "m/Skin.material.json", {{"textures", {{"_MainTex", "Nope"}}}});
         },
         "assets/m/Skin.material.json: textures._MainTex: no asset \"Nope\" in the catalog"},
        {"sprite outside its atlas",
         [](test::TempContent& c) {
             // The rect starts at x = 32 and is 64 wide, so it ends at 96 in an atlas 64 wide.
             c.asset("Icons", "ui/Icons.atlas.json",
                     {{"size", {64, 64}}, {"sprites", {{"Gem", {{"rect", {32, 0, 64, 64}}}}}}});
         },
         "assets/ui/Icons.atlas.json: sprites.Gem.rect: outside the atlas"},
        {"atlas texture",
         [](test::TempContent& c) {
             // Skin is in the catalog but is a material, so the problem concerns the kind of asset
             // and not a missing key.
             c.asset("Icons", "ui/Icons.atlas.json",
                     {{"texture", "Skin"}, {"size", {64, 64}}, {"sprites", json::object()}});
         },
         "assets/ui/Icons.atlas.json: texture: \"Skin\" is not a texture asset"},
        {"scene named as a prefab",
         [](test::TempContent& c) {
             // An "objects" list is the shape of a scene, which contradicts the .prefab.json name.
             c.asset("Box", "p/Box.prefab.json", {{"objects", json::array()}});
         },
         "assets/p/Box.prefab.json: holds a scene"},
        {"broken resource",
         [](test::TempContent& c) { c.write("resources/Data/Json/Info.json", "{\"text\": "); },
         "resources/Data/Json/Info.json: not valid JSON"},
        {"broken asset JSON", [](test::TempContent& c) { c.write("assets/p/Box.prefab.json", "{"); },
         "assets/p/Box.prefab.json: not valid JSON"},
        {"catalog path outside the content",
         [](test::TempContent& c) { c.asset("Up", "../../etc/passwd", json::object()); },
         "catalog.json: /assets/Up: \"assets/../../etc/passwd\" is not a path inside the content folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New content for each case, so the damage of one does not leak into the next. The
        // validate() helper cannot be used here because it installs the fixture's own content.
        test::TempContent fresh;
        writeSoundContent(fresh);
        // Has to come after the sound files are written, which would otherwise overwrite the
        // damage, and before install().
        c.breakIt(fresh);
        AssetDatabase& db = fresh.install();
        ContentReport report;
        AssetValidator(db, registry, LayerTable::global()).checkCatalog(report);
        AssetValidator(db, registry, LayerTable::global()).checkResources(report);
        EXPECT_TRUE(mentions(report, c.expected)) << joined(report);
    }
}

/// A kind of asset the platform does not know, read by its own reader.
struct Tune {
    // Follows the reader contract: an object on success, or null with `error` filled in. The
    // validator puts the file's path in front of that text, as the expected problem below shows.
    static std::shared_ptr<Tune> fromJson(const json& doc, const std::string&, std::string& error) {
        if (doc.contains("notes") && doc["notes"].is_array()) return std::make_shared<Tune>();
        error = "notes: expected a list";
        return nullptr;
    }
};

TEST_F(ContentValidationTest, KindsAddedByTheirReadersAreCheckedWithThem) {
    // Both files are valid JSON. Bad spells its key "notez", so the reader finds no "notes" list
    // in it.
    content.asset("Good", "a/Good.tune.json", {{"notes", json::array()}})
        .asset("Bad", "a/Bad.tune.json", {{"notez", 1}});
    AssetDatabase& db = content.install();
    ContentReport unchecked;
    AssetValidator(db, registry, LayerTable::global()).checkCatalog(unchecked);
    EXPECT_TRUE(unchecked.ok()) << "without a reader only the JSON is checked";

    AssetValidator validator(db, registry, LayerTable::global());
    // The suffix decides which files go to this reader.
    validator.addReader<Tune>(".tune.json");
    ContentReport report;
    validator.checkCatalog(report);
    // Comparing the whole list also shows that Good and the sound content add no problems.
    EXPECT_EQ(report.problems(), std::vector<std::string>{"assets/a/Bad.tune.json: notes: expected a list"});
}

TEST_F(ContentValidationTest, AProblemOfASharedPrefabIsListedOnce) {
    // "Lamp" is not a registered component type. The broken Box is met as a catalog entry, through
    // Room, and twice through Hall, yet must give a single line.
    content.asset("Box", "p/Box.prefab.json", {{"name", "Box"}, {"components", {{{"type", "Lamp"}}}}})
        .asset("Hall", "s/Hall.scene.json",
               {{"objects", {{{"prefab", "Box"}}, {{"prefab", "Box"}, {"name", "Box2"}}}}});
    const ContentReport report = validate();
    // The parentheses in the search text matter: Room also has an object named "Lamp", which is no
    // problem.
    int count = 0;
    for (const std::string& p : report.problems())
        count += p.find("(Lamp): unknown component type") != std::string::npos;
    EXPECT_EQ(count, 1) << joined(report);
}

} // namespace
} // namespace wm
