/*
 * Runs the content checks on the repository's content and on damaged copies, and compares the
 * reported problems with the exact expected text. A damaged case copies the content to a temporary
 * folder, changes a piece of JSON text, collects problems in a ContentReport and looks for the
 * expected messages. Some cases also start the simulator program on the folder and check its
 * status and output. The AssetDatabase is one shared instance, so a test that points it at a copy
 * has to point it back at kContent for the tests that follow.
 */
#include "stage/ContentChecks.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/ContentReport.h"
#include "platform/assets/TempContent.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace wendmoor {
namespace {

// The repository's own folder, so the edits below are made only in copies of it.
const std::filesystem::path kContent = std::filesystem::path(WM_SOURCE_DIR) / "content";

// One problem per line, used as the failure message so that a failed comparison shows the whole
// report.
std::string joined(const wm::ContentReport& report) {
    std::string out;
    for (const std::string& p : report.problems())
        out += p + "\n";
    return out;
}

/// Runs the simulator's validation on a content folder: its exit status and its output.
std::pair<int, std::string> runValidator(const std::filesystem::path& content) {
    // The quotes keep paths with spaces in one piece for the shell, and 2>&1 merges the error
    // stream into the output the tests search.
    const std::string command = std::string("\"") + WM_BINARY_DIR +
                                "/bin/wendmoor-sim\" --validate-content --content \"" + content.string() +
                                "\" 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    // The -1 fails a test that expects success. A test that expects a failure is caught by its
    // search of the output, which this text does not satisfy.
    if (!pipe) return {-1, "cannot start the simulator"};
    std::string output;
    char buffer[512];
    // Reads to the end before closing, so the program can't stall on a full pipe. Lines longer
    // than the buffer arrive in pieces and are joined again by the appending.
    while (std::fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    // pclose waits for the program and returns its wait status, not the plain exit code, so
    // callers should only compare it with 0.
    return {pclose(pipe), output};
}

/// Replaces the first `from` in a file with `to`; false when the file does not hold it.
bool edit(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    // The temporary stream is closed at the end of this statement, so the new text is in the file
    // before the caller runs any check on it.
    std::ofstream(file, std::ios::trunc) << text;
    return true;
}

/// Like edit, but replaces the first `from` after the first `anchor`.
bool editAfter(const std::filesystem::path& file, const std::string& anchor, const std::string& from,
               const std::string& to) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    const std::size_t start = text.find(anchor);
    if (start == std::string::npos) return false;
    // The search starts at the beginning of the anchor, not behind it, so `from` may contain the
    // anchor or be the same text, as several cases below rely on.
    const std::size_t at = text.find(from, start);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << text;
    return true;
}

TEST(ContentChecks, TheRepositoryContentHasNoProblems) {
    ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(kContent));
    wm::ContentReport report;
    runContentChecks(report);
    EXPECT_TRUE(report.ok()) << joined(report);

    // The same content goes through the command-line program as well, which covers its option
    // handling and exit status.
    const auto [status, output] = runValidator(kContent);
    EXPECT_EQ(status, 0) << output;
}

TEST(ContentChecks, ABrokenReferenceInACopyIsNamedWithItsFileAndPlace) {
    wm::test::TempContent copy;
    copy.copyFrom(kContent);
    const std::filesystem::path shelf = copy.root() / "assets/examples/Example_Shelf.prefab.json";
    const std::filesystem::path scene = copy.root() / "assets/examples/Example_Scene.scene.json";
    // A failed edit stops the test here; otherwise a change in the example content would show up
    // later as a puzzling missing problem.
    ASSERT_TRUE(edit(shelf, "ExampleSprites[Gem_Icon]", "ExampleSprites[Ruby_Icon]"));
    ASSERT_TRUE(edit(scene, "\"Shelf/TopCrate\"", "\"Shelf/BottomCrate\""));
    const std::string sprite =
        "assets/examples/Example_Shelf.prefab.json: /components/0/fields/assets (ReferenceSet): "
        "item 1: sprite atlas \"ExampleSprites\" has no sprite \"Ruby_Icon\"";
    const std::string path =
        "assets/examples/Example_Scene.scene.json: /objects/2/components/0/fields/objects "
        "(ReferenceSet): no object at \"Shelf/BottomCrate\" in this prefab";

    wm::ContentReport report;
    runContentChecks(report);
    // Compares the whole list, so an extra problem, a missing one or a different order fails.
    EXPECT_EQ(report.problems(), (std::vector<std::string>{sprite, path})) << joined(report);

    const auto [status, output] = runValidator(copy.root());
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find(sprite), std::string::npos) << output;
    EXPECT_NE(output.find(path), std::string::npos) << output;
}

TEST(ContentChecks, ALevelTemplateWithoutACorrectSlotIsRejected) {
    wm::test::TempContent copy;
    copy.copyFrom(kContent);
    const std::filesystem::path level = copy.root() / "assets/Levels/Level_2.prefab.json";
    int slots = 0;
    // The two texts differ only in the IsFrist value, and both kinds of slot have to go before the
    // template has none left.
    for (const char* slot : {R"({"type": "CorrectElementSlotCtrl", "fields": {"IsFrist": false}})",
                             R"({"type": "CorrectElementSlotCtrl", "fields": {"IsFrist": true}})"})
        while (edit(level, slot, R"({"type": "IncorrectElementSlotCtrl"})"))
            ++slots;
    // Without at least one replaced slot the template would be unchanged and the test would prove
    // nothing.
    ASSERT_GT(slots, 0);

    ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(copy.root()));
    wm::ContentReport report;
    runContentChecks(report);
    // Restored before the results are compared, so a failed expectation can't leave the shared
    // database on a folder that belongs to this test.
    ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(kContent));
    EXPECT_EQ(
        report.problems(),
        (std::vector<std::string>{"assets/Levels/Level_2.prefab.json: level template has no correct element "
                                  "slot (its power ceiling would be 0)"}))
        << joined(report);
}

TEST(ContentChecks, ObstaclesThatCannotWorkInALevelTemplateAreNamed) {
    struct Case {
        const char* what;
        const char* anchor; ///< the edit is made after the first occurrence of this
        const char* from;
        const char* to;
        // A list, because one edit can break several obstacles: switching on the road collider
        // closes both trap holes.
        std::vector<std::string> expected;
    };
    const std::string file = "assets/Levels/Level_6.prefab.json: ";
    // Each anchor selects the object to damage, since texts such as "_collider" or "name": "Root"
    // may occur elsewhere in the file. The replacements keep the JSON well formed, so the checks
    // meet a readable level with one wrong setting and not a parse error.
    const std::vector<Case> cases = {
        {"the road mesh's own collider switched on closes every hole",
         "\"name\": \"Road\"",
         R"({"type": "MeshCollider", "enabled": false})",
         R"({"type": "MeshCollider"})",
         {file +
              "TrapHoleCtrl \"Hazards/TrapHole_01\": the road collider is closed under the hole (it needs a "
              "gap there)",
          file +
              "TrapHoleCtrl \"Hazards/TrapHole_02\": the road collider is closed under the hole (it needs a "
              "gap there)"}},
        {"a hole whose gap is filled (its surface piece moved over it)",
         "\"name\": \"Surface\"",
         R"("name": "Surface",)",
         R"("name": "Surface", "transform": {"position": [0, 0, 4]},)",
         {file +
              "TrapHoleCtrl \"Hazards/TrapHole_01\": the road collider is closed under the hole (it needs a "
              "gap there)",
          file +
              "TrapHoleCtrl \"Hazards/TrapHole_02\": the road collider is closed under the hole (it needs a "
              "gap there)"}},
        {"a trap hole without its box",
         "\"name\": \"TrapHole_01\"",
         R"("_collider": "Hazards/TrapHole_01")",
         R"("_collider": null)",
         {file + "TrapHoleCtrl \"Hazards/TrapHole_01\": _collider names no box collider"}},
        {"a wall whose pieces are switched off",
         "\"name\": \"Wall_01\"",
         R"("name": "Chunks",)",
         R"("name": "Chunks", "active": false,)",
         {file + "ChunkCtrl \"Hazards/Wall_01\": no active pieces with colliders below its chunkRoot "
                 "\"Hazards/Wall_01/Chunks\""}},
        {"a rolling barrel without its spline",
         "\"name\": \"Roller_01\"",
         R"("spline": "Hazards/Roller_01_Path")",
         R"("spline": null)",
         {file + "Barrel \"Hazards/Roller_01\": needs its own spline (a SplineFollower whose spline names a "
                 "SplineComputer)"}},
        {"a rocket without the body it moves",
         "\"name\": \"Rocket_01\"",
         R"("name": "Root",)",
         R"("name": "Body",)",
         {file + "Rocket \"Hazards/Rocket_01\": has no child \"Root\" to move"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so the damage of one case does not reach the next.
        wm::test::TempContent copy;
        copy.copyFrom(kContent);
        ASSERT_TRUE(editAfter(copy.root() / "assets/Levels/Level_6.prefab.json", c.anchor, c.from, c.to));
        ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(copy.root()));
        wm::ContentReport report;
        runContentChecks(report);
        ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(kContent));
        // Each named problem is reported (a broken obstacle may break a reference too).
        EXPECT_FALSE(report.ok());
        // Looks for each expected problem instead of comparing the whole list, so additional
        // problems do not fail the case.
        for (const std::string& problem : c.expected)
            EXPECT_NE(std::find(report.problems().begin(), report.problems().end(), problem),
                      report.problems().end())
                << problem << "\n"
                << joined(report);
    }
}

TEST(ContentChecks, RagdollJointsThatCannotHoldTheBodyTogetherAreNamed) {
    struct Case {
        const char* what;
        const char* anchor;
        const char* from;
        // Owned strings here, because several rows are put together from chest and elbow; a const
        // char* into such a temporary would dangle once the table is built.
        std::string to;
        std::string expected;
    };
    const std::string file = "assets/Characters/Enemy_1.prefab.json: ";
    const std::string chest = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine2";
    // The path extends the chest's path, so the elbow lies below the chest; that makes it an
    // invalid target for the chest's joint.
    const std::string elbow = chest + "/Bip001 L UpperArm/Bip001 L Forearm";
    // Where anchor and `from` are the same text, the first ConeTwistJoint itself is replaced,
    // which is the chest's. In the hinge row only the low limit changes, from -140 to 40, and with
    // the high limit of 5 the range is reversed. In the last row a swing of 270 exceeds the
    // allowed 180.
    const std::vector<Case> cases = {
        {"a chest whose joint became something else falls away from the hips", "\"type\": \"ConeTwistJoint\"",
         "\"type\": \"ConeTwistJoint\"", "\"type\": \"SphereCollider\"",
         file + chest + ": a ragdoll body needs exactly one joint to the body above it, it has 0"},
        {"a joint tied to a bone below it", "\"type\": \"ConeTwistJoint\"",
         R"("connectedBody": "Bip001/Bip001 Pelvis")", "\"connectedBody\": \"" + elbow + "\"",
         file + chest + ": ConeTwistJoint connects to \"" + elbow + "\", which is not above it"},
        {"a joint tied to an object without a body", "\"type\": \"ConeTwistJoint\"",
         R"("connectedBody": "Bip001/Bip001 Pelvis")", R"("connectedBody": "Bip001")",
         file + chest + ": ConeTwistJoint connects to \"Bip001\", which has no Rigidbody"},
        {"a hinge whose limits are the wrong way round", "\"type\": \"HingeJoint\"", R"("lowLimit": -140)",
         R"("lowLimit": 40)", file + elbow + ": HingeJoint limits 40…5 are not low ≤ high within ±180°"},
        {"a cone swinging past half a turn", "\"type\": \"ConeTwistJoint\"", R"("swingLimit": 25)",
         R"("swingLimit": 270)",
         file + chest + ": ConeTwistJoint limits swing 270 and twist 20 are outside 0…180°"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wm::test::TempContent copy;
        copy.copyFrom(kContent);
        ASSERT_TRUE(editAfter(copy.root() / "assets/Characters/Enemy_1.prefab.json", c.anchor, c.from, c.to));
        ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(copy.root()));
        wm::ContentReport report;
        runContentChecks(report);
        ASSERT_TRUE(wm::AssetDatabase::instance().setContentRoot(kContent));
        EXPECT_FALSE(report.ok());
        EXPECT_NE(std::find(report.problems().begin(), report.problems().end(), c.expected),
                  report.problems().end())
            << c.expected << "\n"
            << joined(report);
    }
}

TEST(ContentChecks, AnUnreadableCatalogFailsTheValidation) {
    wm::test::TempContent empty;
    // The JSON breaks off after the key, so the catalog can't be parsed. The folder needs no other
    // content, as the output only has to name the catalog file.
    empty.write("catalog.json", "{ \"assets\": ");
    const auto [status, output] = runValidator(empty.root());
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("catalog.json"), std::string::npos) << output;
}

} // namespace
} // namespace wendmoor
