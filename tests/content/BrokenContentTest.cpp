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
    if (!node.is_object()) return false;
    if (node.contains("components") && node["components"].is_array()) {
        for (json& c : node["components"]) {
            if (c.is_object() && c.value("type", "") == type) {
                c["fields"][field] = value;
                return true;
            }
        }
    }
    if (node.contains("children") && node["children"].is_array()) {
        for (json& child : node["children"])
            if (setFirstField(child, type, field, value)) return true;
    }
    return false;
}

/// Moves the first object named `name` by `dz` metres along z.
bool moveObject(json& node, const std::string& name, float dz) {
    if (!node.is_object()) return false;
    if (node.value("name", "") == name) {
        json& position = node["transform"]["position"];
        if (!position.is_array()) position = json::array({0, 0, 0});
        position[2] = position[2].get<float>() + dz;
        return true;
    }
    if (node.contains("children") && node["children"].is_array()) {
        for (json& child : node["children"])
            if (moveObject(child, name, dz)) return true;
    }
    return false;
}

struct Breakage {
    const char* name;
    /// File inside the content folder that is broken.
    const char* file;
    /// Edits a JSON document (null: `text` edits the file's text instead).
    std::function<bool(json&)> edit;
    std::function<std::string(std::string)> text;
    /// What the validator's line says after the file name.
    const char* problem;
    /// The file as the validator names it, when not `file` (tables go by their resource path).
    const char* reported = nullptr;
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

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
};

class BrokenContentTest : public ::testing::Test {
protected:
    /// A copy of the shipped content with one breakage in it.
    fs::path brokenCopy(const Breakage& b, const std::string& name) {
        const fs::path root = fs::path(WM_BINARY_DIR) / "test-data" / "BrokenContent" / name;
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(fs::path(WM_SOURCE_DIR) / "content", root / "content", fs::copy_options::recursive);
        const fs::path file = root / "content" / b.file;
        std::stringstream in;
        in << std::ifstream(file).rdbuf();
        std::string text = in.str();
        if (b.edit) {
            json doc = json::parse(text);
            EXPECT_TRUE(b.edit(doc)) << "the breakage found nothing to break in " << b.file;
            text = doc.dump(1);
        } else {
            const std::string broken = b.text(text);
            EXPECT_NE(broken, text) << "the breakage found nothing to break in " << b.file;
            text = broken;
        }
        std::ofstream(file, std::ios::trunc) << text;
        return root;
    }
};

TEST_F(BrokenContentTest, TheValidatorNamesEachBreakageWithItsFileAndPlace) {
    for (std::size_t i = 0; i < std::size(kBreakages); ++i) {
        const Breakage& b = kBreakages[i];
        SCOPED_TRACE(b.name);
        const fs::path root = brokenCopy(b, "case" + std::to_string(i));
        const test::SimRun run =
            test::runSim(root / "data", "--content '" + (root / "content").string() + "' --validate-content");
        EXPECT_TRUE(WIFEXITED(run.exitCode) && WEXITSTATUS(run.exitCode) != 0) << run.output;
        EXPECT_NE(run.output.find(std::string(b.reported ? b.reported : b.file) + ": "), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find(b.problem), std::string::npos) << run.output;
    }
}

TEST_F(BrokenContentTest, TheGamePlaysEachBrokenCopyToAnEndWithoutCrashing) {
    for (std::size_t i = 0; i < std::size(kBreakages); ++i) {
        const Breakage& b = kBreakages[i];
        SCOPED_TRACE(b.name);
        const fs::path root = brokenCopy(b, "play" + std::to_string(i));
        fs::create_directories(root / "data");
        const test::SimRun run = test::runSim(root / "data", "--content '" + (root / "content").string() +
                                                                 "' --levels 1 --seed 1 --bot good");
        EXPECT_TRUE(WIFEXITED(run.exitCode)) << "the game crashed: " << run.output;
        EXPECT_EQ(run.attempts.size(), 1u) << run.output;
    }
}

TEST_F(BrokenContentTest, ALevelWhoseFinishIsNeverReachedEndsAsALoss) {
    const Breakage unreachable{"the finish line far beyond the road's end",
                               "assets/Levels/Level_1.prefab.json",
                               [](json& d) { return moveObject(d, "FinishLine", 100000.0f); }, nullptr, ""};
    const fs::path root = brokenCopy(unreachable, "unreachable");
    fs::create_directories(root / "data");
    const test::SimRun run = test::runSim(root / "data", "--content '" + (root / "content").string() +
                                                             "' --levels 1 --seed 1 --bot good");
    ASSERT_EQ(run.attempts.size(), 1u) << run.output;
    EXPECT_EQ(run.attempts[0].value("result", ""), "lose") << run.output;
    std::stringstream log;
    log << std::ifstream(root / "data.stderr").rdbuf();
    EXPECT_NE(log.str().find("ends as a loss"), std::string::npos) << log.str();
}

} // namespace
} // namespace wendmoor
