// Broken copies of the shipped content: the validator names each breakage with its file and
// place and exits non-zero, and the game plays every broken copy to an end without crashing.

#include "e2e/SimRun.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>

namespace wendmoor {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// Sets `field` of the first component of `type` in the tree (depth first); false when none.
bool setFirstField(json& node, const std::string& type, const std::string& field, const json& value) {
    // Reading a key with `value` throws on anything but an object, so other nodes end this branch
    // of the search here.
    if (!node.is_object()) return false;
    if (node.contains("components") && node["components"].is_array()) {
        for (json& c : node["components"]) {
            if (c.is_object() && c.value("type", "") == type) {
                // The index operator creates what is missing, so the field need not be in the
                // shipped file; only the component has to exist.
                c["fields"][field] = value;
                return true;
            }
        }
    }
    if (node.contains("children") && node["children"].is_array()) {
        // The first success ends the whole search, so one component is changed even when several
        // share the type.
        for (json& child : node["children"])
            if (setFirstField(child, type, field, value)) return true;
    }
    // A miss travels up to brokenCopy, which reports it as a failed expectation.
    return false;
}

/// Moves the first object named `name` by `delta` metres along one axis (0 x, 1 y, 2 z).
bool moveObject(json& node, const std::string& name, int axis, float delta) {
    if (!node.is_object()) return false;
    // The node itself is tested before its children, so a parent wins over a descendant of the
    // same name.
    if (node.value("name", "") == name) {
        json& position = node["transform"]["position"];
        // A position left out of the file reads as null and is taken as the origin: moving it by
        // 30 along axis 0 then gives 30, 0, 0.
        if (!position.is_array()) position = json::array({0, 0, 0});
        position[axis] = position[axis].get<float>() + delta;
        return true;
    }
    if (node.contains("children") && node["children"].is_array()) {
        for (json& child : node["children"])
            if (moveObject(child, name, axis, delta)) return true;
    }
    return false;
}

/// Sets `field` of the first entry of the clip's list ("curves", "events").
bool setFirstEntry(json& clip, const char* list, const char* field, const json& value) {
    // The checks come before any indexing because indexing a mutable document would add the
    // missing list or entry, and the edit would then seem to succeed.
    if (!clip.contains(list) || !clip[list].is_array() || clip[list].empty()) return false;
    // Only entry 0 is changed, which is why the expected problems name "curves/0" and "events/0".
    clip[list][0][field] = value;
    return true;
}

// One way to break the content and the message it must cause. A row fills either `edit` or `text`;
// brokenCopy looks at `edit` first and calls `text` without a further check, so one of them must
// be set.
struct Breakage {
    const char* name;
    /// File inside the content folder that is broken.
    const char* file;
    /// Edits a JSON document (null: `text` edits the file's text instead).
    std::function<bool(json&)> edit;
    // Takes and returns the whole text, so the result can be compared with the input to see
    // whether anything changed.
    std::function<std::string(std::string)> text;
    /// What the validator's line says after the file name.
    const char* problem;
    /// The file as the validator names it, when not `file` (tables go by their resource path).
    const char* reported = nullptr;
};

// Replaces the first occurrence only and returns the text unchanged when `from` is absent, which
// brokenCopy then reports.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Both table-driven tests walk these rows, so a new row must be caught by the validator and also
// be playable to an end. Problems are matched as exact substrings of the output, so they change
// together with the validator's wording. The separators in the text patterns pin the match:
// ",Char_1," cannot hit a longer name such as Char_10, and the newline before "12,Lava," ties it
// to the start of that row.
const Breakage kBreakages[] = {
    {"an integer field given a fraction", "assets/Effects/VFX_Slot_Fire.prefab.json",
     [](json& d) { return setFirstField(d, "ParticleSystem", "maxParticles", 3.7); }, nullptr,
     "fields/maxParticles (ParticleSystem): expected an integer, found 3.7"},
    {"an integer field given a 20-digit number", "assets/Effects/VFX_Slot_Fire.prefab.json",
     [](json& d) { return setFirstField(d, "ParticleSystem", "maxParticles", 12345678901234567890ULL); },
     nullptr, "fields/maxParticles (ParticleSystem): 12345678901234567890 is out of range"},
    {"a particle limit past the maximum", "assets/Effects/VFX_Slot_Fire.prefab.json",
     [](json& d) { return setFirstField(d, "ParticleSystem", "maxParticles", 50000000); }, nullptr,
     "fields/maxParticles (ParticleSystem): 50000000 is above the limit 10000"},
    {"road mesh segments past the maximum", "assets/Levels/Level_1.prefab.json",
     [](json& d) { return setFirstField(d, "RoadMesh", "widthSegments", 1000000); }, nullptr,
     "fields/widthSegments (RoadMesh): 1000000 is above the limit 64"},
    {"a road mesh step of nothing", "assets/Levels/Level_1.prefab.json",
     [](json& d) { return setFirstField(d, "RoadMesh", "step", 0.0); }, nullptr,
     "fields/step (RoadMesh): 0 is below the least step"},
    {"a road spline of one point", "assets/Levels/Level_1.prefab.json",
     [](json& d) {
         // The outer array holds one inner array, so this is a list with a single point at the
         // origin, one fewer than a spline needs.
         return setFirstField(d, "SplineComputer", "points", json::array({json::array({0, 0, 0})}));
     },
     nullptr, "fields/points (SplineComputer): a spline needs at least two points"},
    {"a float field past the range of a float", "assets/Levels/Level_1.prefab.json",
     [](json& d) { return setFirstField(d, "RoadMesh", "width", 1e300); }, nullptr,
     "fields/width (RoadMesh): 1e+300 is out of range"},
    {"the character table naming a model the catalog lacks", "resources/Data/CSV/CharData.csv", nullptr,
     [](std::string t) { return replaced(t, ",Char_1,", ",Char_Missing,"); },
     "row \"1\", column \"PrefabName\": no asset \"Char_Missing\"", "Data/CSV/CharData"},
    {"the level table naming an enemy the catalog lacks", "resources/Data/CSV/LevelData.csv", nullptr,
     [](std::string t) { return replaced(t, "Enemy_1,", "Enemy_Missing,"); },
     "column \"EnemyPrefabName\": no asset \"Enemy_Missing\"", "Data/CSV/LevelData"},
    {"the element table naming an effect the catalog lacks", "resources/Data/CSV/ElementData.csv", nullptr,
     [](std::string t) { return replaced(t, "VFX_Slot_Fire", "VFX_Slot_Missing"); },
     "column \"SlotVFX\": no asset \"VFX_Slot_Missing\"", "Data/CSV/ElementData"},
    {"the character table naming an icon the atlas lacks", "resources/Data/CSV/CharData.csv", nullptr,
     [](std::string t) { return replaced(t, ",UI_Char_2,", ",UI_Char_Missing,"); },
     "row \"2\", column \"SpriteName\": sprite atlas \"GameUISprites\" has no sprite \"UI_Char_Missing\"",
     "Data/CSV/CharData"},
    {"the hat table naming an icon the atlas lacks", "resources/Data/CSV/HatData.csv", nullptr,
     [](std::string t) { return replaced(t, ",UI_Hat_3", ",UI_Hat_Missing"); },
     "row \"3\", column \"SpriteName\": sprite atlas \"HatUISprites\" has no sprite \"UI_Hat_Missing\"",
     "Data/CSV/HatData"},
    {"an element type without its icon", "resources/Data/CSV/ElementData.csv", nullptr,
     [](std::string t) { return replaced(t, "\n12,Lava,", "\n12,Magma,"); },
     "row \"12\", column \"ElementType\": sprite atlas \"GameUISprites\" has no sprite \"UI_Elements_Magma\"",
     "Data/CSV/ElementData"},
    {"an element type whose level modifier the catalog lacks", "catalog.json",
     [](json& d) { return d["assets"].erase("Modifier_Element_Wind") == 1; }, nullptr,
     "row \"5\", column \"ElementType\": no asset \"Modifier_Element_Wind\" in the catalog",
     "Data/CSV/ElementData"},
    {"an element type whose skin the catalog lacks", "catalog.json",
     [](json& d) { return d["assets"].erase("Element_Skin_Material_Dark") == 1; }, nullptr,
     "row \"9\", column \"ElementType\": no asset \"Element_Skin_Material_Dark\" in the catalog",
     "Data/CSV/ElementData"},
    {"a clip moving a bone the model lacks", "assets/Anim/Characters/Run.clip.json",
     [](json& d) { return setFirstEntry(d, "curves", "path", "Bip001/Tail"); }, nullptr,
     "curves/0: path \"Bip001/Tail\" names no bone of assets/Characters/Char_1.prefab.json (the Animator "
     "on the root)"},
    {"a clip event no component handles", "assets/Anim/Characters/Run.clip.json",
     [](json& d) { return setFirstEntry(d, "events", "function", "Stomp"); }, nullptr,
     "events/0: \"Stomp\" has no handler on assets/Characters/Char_1.prefab.json (the Animator on the root)"},
    {"a finish line beside the road", "assets/Levels/Level_1.prefab.json",
     [](json& d) { return moveObject(d, "FinishLine", 0, 30.0f); }, nullptr,
     "FinishLineCtrl \"FinishLine\": the road never passes through its trigger"},
    {"a finish line beyond the road's end", "assets/Levels/Level_1.prefab.json",
     [](json& d) { return moveObject(d, "FinishLine", 2, 100000.0f); }, nullptr,
     "FinishLineCtrl \"FinishLine\": the road never passes through its trigger"},
    {"a start point high above the road", "assets/Levels/Level_1.prefab.json",
     [](json& d) { return moveObject(d, "StartPoint", 1, 40.0f); }, nullptr,
     "\"StartPoint\" is 40.0 m above the road where the run begins"},
    {"a start point off the road", "assets/Levels/Level_1.prefab.json",
     [](json& d) { return moveObject(d, "StartPoint", 0, -25.0f); }, nullptr,
     "\"StartPoint\" stands 25.0 m off the road"},
};

class BrokenContentTest : public ::testing::Test {
protected:
    /// A copy of the shipped content with one breakage in it.
    fs::path brokenCopy(const Breakage& b, const std::string& name) {
        // Callers pass a different name for each copy, so no case overwrites the folder of
        // another.
        const fs::path root = fs::path(WM_BINARY_DIR) / "test-data" / "BrokenContent" / name;
        // Clearing comes first because the copy below fails on files that already exist, and data
        // left by an earlier run would otherwise remain.
        fs::remove_all(root);
        fs::create_directories(root);
        // The whole content folder is copied, so the edit never reaches the source tree and
        // references between files still resolve.
        fs::copy(fs::path(WM_SOURCE_DIR) / "content", root / "content", fs::copy_options::recursive);
        const fs::path file = root / "content" / b.file;
        std::stringstream in;
        in << std::ifstream(file).rdbuf();
        std::string text = in.str();
        // A row's nullptr makes an empty std::function, which tests as false and selects the text
        // branch.
        if (b.edit) {
            json doc = json::parse(text);
            // A fatal assertion can't be used in a function that returns a value, so a missed edit
            // is recorded and the copy is still written.
            EXPECT_TRUE(b.edit(doc)) << "the breakage found nothing to break in " << b.file;
            text = doc.dump(1);
        } else {
            const std::string broken = b.text(text);
            EXPECT_NE(broken, text) << "the breakage found nothing to break in " << b.file;
            text = broken;
        }
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the simulator reads it.
        std::ofstream(file, std::ios::trunc) << text;
        return root;
    }
};

TEST_F(BrokenContentTest, TheValidatorNamesEachBreakageWithItsFileAndPlace) {
    for (std::size_t i = 0; i < std::size(kBreakages); ++i) {
        const Breakage& b = kBreakages[i];
        // Names the row in each failure of this pass, since the folder name holds only its index.
        SCOPED_TRACE(b.name);
        const fs::path root = brokenCopy(b, "case" + std::to_string(i));
        const test::SimRun run =
            test::runSim(root / "data", "--content '" + (root / "content").string() + "' --validate-content");
        // `exitCode` holds a wait status, not the plain exit code, so it is unpacked with the
        // macros. Requiring WIFEXITED keeps death by a signal from passing as a rejection.
        EXPECT_TRUE(WIFEXITED(run.exitCode) && WEXITSTATUS(run.exitCode) != 0) << run.output;
        // The colon belongs to the match: a CharData row looks for "Data/CSV/CharData: ", while a
        // row without `reported` looks for its `file` path.
        EXPECT_NE(run.output.find(std::string(b.reported ? b.reported : b.file) + ": "), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(b.problem), std::string::npos) << run.output;
    }
}

TEST_F(BrokenContentTest, TheGamePlaysEachBrokenCopyToAnEndWithoutCrashing) {
    for (std::size_t i = 0; i < std::size(kBreakages); ++i) {
        const Breakage& b = kBreakages[i];
        SCOPED_TRACE(b.name);
        // The "play" prefix keeps these copies apart from the validator test's "case" folders.
        const fs::path root = brokenCopy(b, "play" + std::to_string(i));
        // This has to follow brokenCopy, which deletes everything under the root.
        fs::create_directories(root / "data");
        // One level with a fixed seed and the same bot gives each row the same short run.
        const test::SimRun run = test::runSim(root / "data", "--content '" + (root / "content").string() +
                                                                 "' --levels 1 --seed 1 --bot good");
        // Any exit code is accepted as long as the process ended by itself; only death by a signal
        // counts as a crash.
        EXPECT_TRUE(WIFEXITED(run.exitCode)) << "the game crashed: " << run.output;
        // A single recorded attempt shows that the level was played to a result, whichever it was.
        EXPECT_EQ(run.attempts.size(), 1u) << run.output;
    }
}

TEST_F(BrokenContentTest, ALevelWhoseFinishIsNeverReachedEndsAsALoss) {
    // The same move as the table's finish line beyond the road's end. The problem text stays empty
    // because this test plays the copy and never runs the validator.
    const Breakage unreachable{
        "the finish line far beyond the road's end", "assets/Levels/Level_1.prefab.json",
        [](json& d) { return moveObject(d, "FinishLine", 2, 100000.0f); }, nullptr, ""};
    const fs::path root = brokenCopy(unreachable, "unreachable");
    fs::create_directories(root / "data");
    const test::SimRun run = test::runSim(root / "data", "--content '" + (root / "content").string() +
                                                             "' --levels 1 --seed 1 --bot good");
    // Fatal, because the next check indexes the first attempt.
    ASSERT_EQ(run.attempts.size(), 1u) << run.output;
    // An attempt without a result reads as an empty string and fails the comparison instead of
    // throwing.
    EXPECT_EQ(run.attempts[0].value("result", ""), "lose") << run.output;
    std::stringstream log;
    // The log is a file beside the data folder, named after it, not one inside it.
    log << std::ifstream(root / "data.stderr").rdbuf();
    // A run can be lost in other ways, so the message ties this loss to the finish that was never
    // reached.
    EXPECT_NE(log.str().find("ends as a loss"), std::string::npos) << log.str();
}

} // namespace
} // namespace wendmoor
