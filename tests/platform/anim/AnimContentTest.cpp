/*
 * Checks that animation content loads from disk, plays, and is refused with a useful message when
 * it is wrong. Each test writes its files into a temporary folder with add, then calls mount,
 * which writes the catalog and points the asset database there; only then can keys be loaded. One
 * group copies the shipped example and plays it through its states, the other feeds broken
 * controllers and clips and looks for the file and place in the log. The asset database is shared
 * by the process, so the fixture clears its cache at the end.
 */
#include "AnimTestSupport.h"
#include "platform/anim/AnimComponents.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>

namespace wm::testing_anim {
namespace {

namespace fs = std::filesystem;

/// A throwaway content folder: files written by the test, a catalog of their keys, and the
/// asset database pointed at it for the test's length.
class ContentFixture : public AnimatorFixture {
protected:
    ContentFixture() {
        static int counter = 0;
        // The process id keeps test processes running side by side apart, and the counter does the
        // same for fixtures within one process.
        root_ = fs::temp_directory_path() / fmt::format("wm-anim-{}-{}", ::getpid(), ++counter);
        fs::create_directories(root_);
    }
    ~ContentFixture() override {
        // Keys such as "Bad/0" could be used again by another fixture, so assets cached from this
        // folder must not outlive it.
        AssetDatabase::instance().clearCache();
        // With an error code remove_all reports failure without throwing, and an exception must
        // not leave a destructor.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    /// Adds an asset `key` stored in `file` (relative to the content root).
    void add(const std::string& key, const std::string& file, const std::string& text) {
        // Opening an output stream does not create missing folders, so they are made first.
        fs::create_directories((root_ / file).parent_path());
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before anything reads it.
        std::ofstream(root_ / file) << text;
        catalog_[key] = file;
    }
    /// Writes the catalog and points the database at the folder.
    void mount() {
        // Starting from an explicit object makes an empty catalog come out as {} and not null,
        // which matters when a test mounts without adding anything.
        nlohmann::json assets = nlohmann::json::object();
        for (const auto& [key, file] : catalog_)
            assets[key] = file;
        std::ofstream(root_ / "catalog.json") << nlohmann::json{{"assets", assets}}.dump();
        // A failed ASSERT leaves only this helper, and the calling test carries on, so later
        // failures in a test may have their cause here.
        ASSERT_TRUE(AssetDatabase::instance().setContentRoot(root_));
    }

    fs::path root_;
    // Maps an asset key to its file, relative to the content root. Adding a key again replaces its
    // entry, and additions after mount do not reach the written catalog.
    std::map<std::string, std::string> catalog_;
};

// A file that cannot be opened gives an empty text here; for the example it would surface later as
// a controller that does not load.
std::string readText(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- The shipped example ----------------------------------------------------------------------

class ExampleContent : public ContentFixture {
protected:
    // Copies the shipped controller and its four clips into the temporary folder under their usual
    // keys, so the real content is tested through the same path as the broken content.
    void SetUp() override {
        const fs::path example = fs::path(WM_SOURCE_DIR) / "content/assets/Anim/Example";
        add("Anim/Example/Character", "assets/Anim/Example/Character.controller.json",
            readText(example / "Character.controller.json"));
        for (const char* clip : {"Run", "Idle", "Attack", "Hit"}) {
            add(fmt::format("Anim/Example/{}", clip), fmt::format("assets/Anim/Example/{}.clip.json", clip),
                readText(example / fmt::format("{}.clip.json", clip)));
        }
        mount();
        // The limbs hang below Body, which itself hangs below the model, so that clip curves can
        // find their targets by path.
        SceneObject& body = engine.createObject("Body", &model);
        for (const char* limb : {"LeftLeg", "RightLeg", "RightArm"})
            engine.createObject(limb, &body);
    }
};

TEST_F(ExampleContent, ControllerPlaysRunAttackAndHit) {
    // Capturing starts before the controller is loaded, so the final check covers loading as well
    // as playing.
    LogCapture log;
    recorder.listen({"Step", "OnMadeDamage", "OnAttackEnded"});
    ASSERT_TRUE(animator.setControllerKey("Anim/Example/Character"));
    EXPECT_EQ(animator.currentStateName(), "Run");

    // 24 frames of 1/30 s make 0.8 s, so each foot's step event should be heard once, left before
    // right.
    frames(24, 1 / 30.0f); // one 0.8 s loop of the run
    // ASSERT, because the next lines index into the list.
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].argument, "left");
    EXPECT_EQ(recorder.calls[1].argument, "right");
    const float bob = model.transform().find("Body")->localPosition().y;
    // Twenty-four float steps need not add up to exactly 0.8 s, so the height is checked against
    // the range of the bob and not one value.
    EXPECT_GE(bob, 1.0f);
    EXPECT_LE(bob, 1.08f);

    animator.setInteger("GameState", 1);
    frames(1, 1 / 30.0f);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    animator.setTrigger("Attack 1");
    // Thirty frames are one second: 0.7 s of attack leaves 0.3 s for the return to Idle. Each
    // event must still be heard exactly once.
    frames(30, 1 / 30.0f); // the 0.7 s attack and its way back to Idle
    EXPECT_EQ(recorder.count("OnMadeDamage"), 1);
    EXPECT_EQ(recorder.count("OnAttackEnded"), 1);
    EXPECT_EQ(animator.currentStateName(), "Idle");

    animator.setTrigger("Hit");
    frames(1, 1 / 30.0f);
    EXPECT_EQ(animator.currentStateName(), "Hit");
    // Dead is a bool and stays set, unlike the Hit trigger, so the state has a lasting reason to
    // hold.
    animator.setBool("Dead", true);
    frames(1, 1 / 30.0f);
    EXPECT_EQ(animator.currentStateName(), "Dead");
    animator.setTrigger("Hit");
    // Several frames give a late transition time to appear, so the state is not just checked
    // before it could change.
    frames(5, 1 / 30.0f);
    EXPECT_EQ(animator.currentStateName(), "Dead") << "the dead take no more hits";
    EXPECT_FALSE(log.hasErrors());
}

// Goes the way a prefab would: the component type is found by name, added to an object, and its
// fields are read from JSON values.
TEST_F(ExampleContent, AnimatorComesFromAPrefabFieldByKey) {
    ComponentRegistry registry;
    registerAnimComponents(registry);
    const ComponentTypeInfo* type = registry.find("Animator");
    ASSERT_NE(type, nullptr);

    struct Context : FieldContext {
        void deferObject(std::string, std::function<void(SceneObject*)>) override {}
        bool checkAssetKey(const std::string& key, std::string& error) override {
            if (AssetDatabase::instance().hasKey(key)) return true;
            error = "no asset \"" + key + "\"";
            return false;
        }
    } context;
    SceneObject& other = engine.createObject("Other");
    Component& added = type->add(other);
    std::string error;
    // Reading the field sets the controller at once: the state is already Run below, without a
    // frame in between.
    ASSERT_TRUE(type->field("controller")->read(added, "Anim/Example/Character", context, error)) << error;
    ASSERT_TRUE(type->field("speed")->read(added, 0.5, context, error)) << error;
    // The cast is valid because the component was created by the type registered as "Animator".
    auto& fromPrefab = static_cast<Animator&>(added);
    EXPECT_EQ(fromPrefab.currentStateName(), "Run");
    EXPECT_EQ(fromPrefab.speed, 0.5f);
    // The key is not in the catalog, so the read fails and the error must name it.
    EXPECT_FALSE(type->field("controller")->read(added, "Anim/Nope", context, error));
    EXPECT_NE(error.find("Anim/Nope"), std::string::npos);
}

// ---- Bad content -------------------------------------------------------------------------------

constexpr const char* kGoodClip = R"({"length": 1, "loop": true})";

// Each case breaks one rule in a small controller. Places are counted from zero, so "states[1]:
// transitions[0]" is the first transition of the second state. Faults in a field's form, such as
// an unknown mode, are given by such a path, while faults between parts, such as a transition to a
// state that does not exist, name the state or transition instead.
TEST_F(ContentFixture, BadControllersAreRefusedNamingFileAndPlace) {
    struct Case {
        const char* what;
        const char* controller;
        const char* expected; // the place and problem in the logged error
    } cases[] = {
        {"not JSON", R"({"states": [)", "not valid JSON"},
        {"unknown top field", R"({"states": [{"name": "A"}], "state": 1})",
         "controller: unknown field \"state\""},
        {"no states", R"({"parameters": []})", "states: a controller needs at least one state"},
        {"bad parameter kind",
         R"({"parameters": [{"name": "P", "type": "integer"}], "states": [{"name": "A"}]})",
         "parameters[0]: type: \"integer\" is not one of int, float, bool, trigger"},
        {"fractional int default",
         R"({"parameters": [{"name": "P", "type": "int", "default": 1.5}], "states": [{"name": "A"}]})",
         "parameters[0]: default: an int parameter needs a whole number"},
        {"trigger with a default",
         R"({"parameters": [{"name": "T", "type": "trigger", "default": true}], "states": [{"name": "A"}]})",
         "parameters[0]: default: a trigger always starts unset"},
        {"bad condition mode",
         R"({"parameters": [{"name": "P", "type": "int"}], "states": [{"name": "A"}, {"name": "B",
             "transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "bigger", "value": 1}]}]}]})",
         "states[1]: transitions[0]: conditions[0]: mode: \"bigger\" is not one of"},
        {"comparison without a value",
         R"({"parameters": [{"name": "P", "type": "int"}], "states": [{"name": "A",
             "transitions": [{"to": "A", "conditions": [{"parameter": "P", "mode": "greater"}]}]}]})",
         "states[0]: transitions[0]: conditions[0]: value: missing for a comparison"},
        {"unknown destination", R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})",
         "state \"A\": transition to \"B\": no state is called \"B\""},
        {"unknown parameter",
         R"({"states": [{"name": "A"}], "anyState": [{"to": "A", "conditions": [{"parameter": "Go", "mode": "if"}]}]})",
         "any-state transition to \"A\": condition 0: unknown parameter \"Go\""},
        {"comparison on a trigger",
         R"({"parameters": [{"name": "Go", "type": "trigger"}], "states": [{"name": "A",
             "transitions": [{"to": "A", "conditions": [{"parameter": "Go", "mode": "less", "value": 1}]}]}]})",
         "state \"A\": transition to \"A\": condition 0: this test does not apply to the trigger parameter "
         "\"Go\""},
        {"transition that would always fire", R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
         "needs a condition or an exit time"},
        {"negative speed", R"({"states": [{"name": "A", "speed": -1}]})",
         "state \"A\": speed must be 0 or more"},
        {"same state twice", R"({"states": [{"name": "A"}, {"name": "A"}]})", "state \"A\": defined twice"},
        {"missing clip", R"({"states": [{"name": "A", "clip": "Clips/None"}]})",
         "state \"A\": clip \"Clips/None\" load fail"},
        {"bad default state", R"({"defaultState": "Z", "states": [{"name": "A"}]})",
         "defaultState: no state is called \"Z\""},
        {"loop that is not a flag", R"({"states": [{"name": "A", "loop": 1}]})",
         "states[0]: loop: expected true or false"},
    };
    add("Clips/Good", "assets/Clips/Good.clip.json", kGoodClip);
    // The position in the table becomes the key and the file name: case 3 is "Bad/3" in
    // C3.controller.json. The second loop counts again from zero in the same order, so key and
    // case stay matched.
    int index = 0;
    for (const Case& k : cases) {
        add(fmt::format("Bad/{}", index), fmt::format("assets/Bad/C{}.controller.json", index), k.controller);
        ++index;
    }
    // All files must be added by now, as the catalog is written only once.
    mount();
    index = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new capture for each case keeps a message logged for one case from satisfying the
        // check of another.
        LogCapture log;
        EXPECT_EQ(AssetDatabase::instance().load<AnimatorController>(fmt::format("Bad/{}", index)), nullptr);
        EXPECT_TRUE(log.contains(fmt::format("assets/Bad/C{}.controller.json", index))) << "names the file";
        // The text after the check is shown only on failure. It tests for an empty log first,
        // since back() on an empty list is undefined.
        EXPECT_TRUE(log.contains(k.expected)) << (log.lines().empty() ? "" : log.lines().back().text);
        ++index;
    }
}

// Each case is a clip with one fault, such as a key at 0.2 after one at 0.5, or an event at 2 in a
// clip of length 1. A rotation key needs four numbers because it is a quaternion, while position
// takes three.
TEST_F(ContentFixture, BadClipsAreRefusedNamingFileAndPlace) {
    struct Case {
        const char* what;
        const char* clip;
        const char* expected;
    } cases[] = {
        {"no length", R"({"loop": true})", "length: missing"},
        {"zero length", R"({"length": 0})", "length: must be at least"},
        {"unknown property",
         R"({"length": 1, "curves": [{"path": "A", "property": "position", "keys": [{"time": 0, "value": [0,0,0]}]}]})",
         "curves[0]: property: \"position\" is not one of"},
        {"unknown interpolation",
         R"({"length": 1, "curves": [{"path": "A", "property": "localPosition", "interpolation": "cubic",
             "keys": [{"time": 0, "value": [0,0,0]}]}]})",
         "curves[0]: interpolation: \"cubic\" is not one of linear, smooth"},
        {"short key value",
         R"({"length": 1, "curves": [{"path": "A", "property": "localPosition", "keys": [{"time": 0, "value": [0,0]}]}]})",
         "curves[0]: keys[0]: value: expected a list of 3 numbers"},
        {"quaternion needs four",
         R"({"length": 1, "curves": [{"path": "A", "property": "localRotation", "keys": [{"time": 0, "value": [0,0,0]}]}]})",
         "curves[0]: keys[0]: value: expected a list of 4 numbers"},
        {"keys out of order",
         R"({"length": 1, "curves": [{"path": "A", "property": "localScale",
             "keys": [{"time": 0.5, "value": [1,1,1]}, {"time": 0.2, "value": [1,1,1]}]}]})",
         "curves[0]: keys[1]: keys must come in time order"},
        {"event after the end", R"({"length": 1, "events": [{"time": 2, "function": "Step"}]})",
         "events[0]: time 2 is outside the clip"},
        {"event without a name", R"({"length": 1, "events": [{"time": 0.5}]})",
         "events[0]: function: missing"},
        {"typo in an event", R"({"length": 1, "events": [{"time": 0.5, "function": "Step", "arg": "x"}]})",
         "events[0]: unknown field \"arg\""},
    };
    int index = 0;
    for (const Case& k : cases) {
        add(fmt::format("Clip/{}", index), fmt::format("assets/Bad/K{}.clip.json", index), k.clip);
        // Every bad clip gets a controller of its own with a single state that plays it, so the
        // error has to travel from the clip to its user.
        add(fmt::format("Ctl/{}", index), fmt::format("assets/Bad/U{}.controller.json", index),
            fmt::format(R"({{"states": [{{"name": "Play", "clip": "Clip/{}"}}]}})", index));
        ++index;
    }
    mount();
    index = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LogCapture log;
        // Through the controller that uses it: both files are named.
        EXPECT_EQ(AssetDatabase::instance().load<AnimatorController>(fmt::format("Ctl/{}", index)), nullptr);
        // Four things must be logged: the clip's file, the fault inside it, the controller's file,
        // and the state whose clip did not load. Together they lead from the controller down to
        // the faulty place.
        EXPECT_TRUE(log.contains(fmt::format("assets/Bad/K{}.clip.json", index)));
        EXPECT_TRUE(log.contains(k.expected)) << (log.lines().empty() ? "" : log.lines().front().text);
        EXPECT_TRUE(log.contains(fmt::format("assets/Bad/U{}.controller.json", index)));
        EXPECT_TRUE(log.contains(fmt::format("state \"Play\": clip \"Clip/{}\" load fail", index)));
        ++index;
    }
}

TEST_F(ContentFixture, MissingControllerLeavesTheAnimatorIdle) {
    // Nothing was added, so this mounts a valid but empty catalog, and the key below is missing
    // for certain.
    mount();
    LogCapture log;
    EXPECT_FALSE(animator.setControllerKey("Anim/Missing"));
    EXPECT_TRUE(log.contains("Anim/Missing load fail"));
    // Frames must run normally with no controller set; the state name then stays empty.
    frames(2, 0.1f);
    EXPECT_EQ(animator.currentStateName(), "");
}

} // namespace
} // namespace wm::testing_anim
