/*
 * Checks how a prefab document becomes live objects with components, fields and references, and
 * how a faulty one is refused. The registry ties JSON field names to the two component types
 * defined here, and the gate prefab nests the post prefab and names a sprite by key, so one
 * instance exercises these parts together. Sound prefabs go through AssetLoader, while most broken
 * ones go straight to PrefabInstantiator, whose report can be examined. Tests change the content
 * first and install it afterwards. A static counter of awakened gates is shared by all instances
 * and reset before each test.
 */
#include "TempContent.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/ContentReport.h"
#include "platform/assets/PrefabInstantiator.h"
#include "platform/log/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/LayerTable.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

using nlohmann::json;

// Prefabs give the number and not the name: the gate prefab's "kind": 2 becomes Ice.
enum class GateKind { Plain = 0, Fire = 1, Ice = 2 };

// Registered through a setter instead of a member pointer, so the count of calls shows that an
// authored value goes through it exactly once.
class Mover : public Component {
public:
    float speed = 0;
    int setterCalls = 0;
};

/// Every supported kind of field; awake records what the references held by then.
class Gate : public Component {
public:
    int count = 0;
    float width = 0;
    bool open = false;
    std::string label;
    Vec3 offset{0, 0, 0};
    Quat turn{1, 0, 0, 0};
    Color tint;
    GateKind kind = GateKind::Plain;
    Ref<SceneObject> target;
    Ref<Mover> mover;
    AssetKey icon;
    std::vector<Ref<SceneObject>> lanes;
    std::vector<int> values;

    // Static, so it counts gates across all instances, including the one in a nested post, and
    // would carry over between tests without the reset in SetUp.
    static inline int awakened = 0;
    // Recorded during awake() because a check made after instantiation would also pass if the
    // reference had been filled in too late.
    bool targetSetAtAwake = false;
    void awake() override {
        ++awakened;
        targetSetAtAwake = target.alive();
    }
};

// Binds the JSON names used under "fields" to members. A name that is not bound here is reported
// as an unknown field, so a new member needs its line before a prefab can set it.
ComponentRegistry makeRegistry() {
    ComponentRegistry r;
    r.add<Gate>("Gate")
        .field("count", &Gate::count)
        .field("width", &Gate::width)
        .field("open", &Gate::open)
        .field("label", &Gate::label)
        .field("offset", &Gate::offset)
        .field("turn", &Gate::turn)
        .field("tint", &Gate::tint)
        .field("kind", &Gate::kind)
        .field("target", &Gate::target)
        .field("mover", &Gate::mover)
        .field("icon", &Gate::icon)
        .field("lanes", &Gate::lanes)
        .field("values", &Gate::values);
    // The lambda receives the converted float and is the one place that sets speed, which lets the
    // test count the calls.
    r.add<Mover>("Mover").property<float>("speed", [](Mover& m, float v) {
        m.speed = v;
        ++m.setterCalls;
    });
    return r;
}

// Two sprites of 32 by 32 side by side: Ice starts at x = 32 and ends at 64, exactly the atlas
// width.
json atlas() {
    return {{"size", {64, 64}},
            {"sprites", {{"Fire", {{"rect", {0, 0, 32, 32}}}}, {"Ice", {{"rect", {32, 0, 32, 32}}}}}}};
}

/// A gate with a mover child, a nested "Post" prefab and references of every kind.
json gatePrefab() {
    // Reference paths start at this prefab's root, and the empty path means the root itself. The
    // name "Top" occurs twice, directly below the root and inside LeftPost, so a lookup that
    // ignored where a path starts would find the wrong object. The nested node overrides the name
    // and position of Post but gives no layer.
    return json::parse(R"({
      "name": "GateRoot", "tag": "Gate", "layer": "Player", "active": true,
      "transform": { "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2] },
      "components": [ { "type": "Gate", "fields": {
          "count": 7, "width": 1.5, "open": true, "label": "left", "offset": [0, 1, 0],
          "turn": [0, 180, 0], "tint": "#FF000080", "kind": 2,
          "target": "Arm/Hand", "mover": "Arm", "icon": "Sprites[Ice]",
          "lanes": ["", "Arm", "LeftPost/Top"], "values": [1, 2, 3] } } ],
      "children": [
        { "name": "Arm", "components": [ { "type": "Mover", "fields": { "speed": 4 } } ],
          "children": [ { "name": "Hand", "active": false } ] },
        { "prefab": "Post", "name": "LeftPost", "transform": { "position": [-1, 0, 0] } },
        { "name": "Top" }
      ] })");
}

// Its gate's target "Top" is meant relative to Post, even when Post is placed inside another
// prefab that has a "Top" of its own.
json postPrefab() {
    return json::parse(R"({ "name": "Post", "layer": "Ground", "children": [ { "name": "Top" } ],
      "components": [ { "type": "Gate", "fields": { "target": "Top" } } ] })");
}

class PrefabTest : public ::testing::Test {
protected:
    // Writes the content without installing it, so a test can still replace a document before its
    // own install().
    void SetUp() override {
        Gate::awakened = 0;
        content.asset("Sprites", "ui/Sprites.atlas.json", atlas())
            .asset("Post", "p/Post.prefab.json", postPrefab())
            .asset("Gate", "p/Gate.prefab.json", gatePrefab());
    }
    /// Instantiates `doc` as the prefab "Broken" and returns the problems.
    std::vector<std::string> problemsOf(const json& doc) {
        // The key "Broken" is replaced on each call, so a loop can pass one document after
        // another. The document must still load as a prefab, since the pointer is dereferenced
        // below, and must hold at least one fault, since the root is expected to be null.
        content.asset("Broken", "p/Broken.prefab.json", doc);
        AssetDatabase& db = content.install();
        auto prefab = db.load<Prefab>("Broken");
        ContentReport report;
        // Calls the instantiator directly, without a loader, so that the problems arrive in the
        // report and can be returned. The empty braces give neither a parent nor a name.
        SceneObject* root =
            PrefabInstantiator(engine, db, registry, LayerTable::global()).instantiate(*prefab, {}, report);
        EXPECT_EQ(root, nullptr);
        return report.problems();
    }

    test::TempContent content;
    ComponentRegistry registry = makeRegistry();
    Engine engine;
};

TEST_F(PrefabTest, InstanceHasTheAuthoredObjectsComponentsFieldsAndReferences) {
    AssetDatabase& db = content.install();
    AssetLoader loader(db, registry, LayerTable::global());
    SceneObject* root = loader.instantiate(engine, "Gate");
    ASSERT_NE(root, nullptr);

    // The name comes from the document and not from the catalog key "Gate".
    EXPECT_EQ(root->name(), "GateRoot");
    EXPECT_EQ(root->tag(), "Gate");
    EXPECT_EQ(root->layer(), LayerTable::global().nameToLayer("Player"));
    EXPECT_EQ(root->scene(), &engine.activeScene());
    EXPECT_TRUE(glm::all(glm::epsilonEqual(root->transform().localPosition(), Vec3(1, 2, 3), 1e-5f)));
    // The authored rotation is in degrees: a turn of 90 about y takes forward from +z to +x.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(root->transform().forward(), Vec3(1, 0, 0), 1e-5f)));
    EXPECT_TRUE(glm::all(glm::epsilonEqual(root->transform().localScale(), Vec3(2, 2, 2), 1e-5f)));

    Transform* hand = root->transform().find("Arm/Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->object().activeSelf());
    Transform* post = root->transform().find("LeftPost");
    ASSERT_NE(post, nullptr) << "a nested instance takes the name its node gives";
    // Post names its own layer, so the root's "Player" does not spread to it.
    EXPECT_EQ(post->object().layer(), LayerTable::global().nameToLayer("Ground"));
    EXPECT_FLOAT_EQ(post->localPosition().x, -1);
    ASSERT_NE(root->transform().find("LeftPost/Top"), nullptr);
    // Compared by address, because the gate prefab's own "Top" has the same name and would pass a
    // check by name.
    EXPECT_EQ(post->object().getComponent<Gate>()->target.get(),
              &root->transform().find("LeftPost/Top")->object())
        << "a placed prefab's paths start at its own root";

    Gate* gate = root->getComponent<Gate>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->count, 7);
    EXPECT_FLOAT_EQ(gate->width, 1.5f);
    EXPECT_TRUE(gate->open);
    EXPECT_EQ(gate->label, "left");
    EXPECT_EQ(gate->offset, Vec3(0, 1, 0));
    // Half a turn about y takes forward from +z to -z, which shows that three angles in the
    // document became a quaternion.
    EXPECT_TRUE(glm::all(glm::epsilonEqual(gate->turn * kForward, Vec3(0, 0, -1), 1e-5f)));
    // The last pair of digits in "#FF000080" is alpha: hex 80 is 128, and 128 / 255 is about
    // 0.502.
    EXPECT_NEAR(gate->tint.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(gate->kind, GateKind::Ice);
    EXPECT_EQ(gate->target.get(), &hand->object());
    EXPECT_TRUE(gate->targetSetAtAwake) << "references are resolved before anything awakens";
    EXPECT_EQ(gate->mover.get(), root->transform().find("Arm")->object().getComponent<Mover>());
    EXPECT_EQ(gate->mover->speed, 4);
    EXPECT_EQ(gate->mover->setterCalls, 1);
    EXPECT_EQ(gate->icon.key, "Sprites[Ice]");
    ASSERT_EQ(gate->lanes.size(), 3u);
    // The first lane was authored as the empty path.
    EXPECT_EQ(gate->lanes[0].get(), root);
    EXPECT_EQ(gate->lanes[2].get(), &root->transform().find("LeftPost/Top")->object());
    EXPECT_EQ(gate->values, (std::vector<int>{1, 2, 3}));
}

TEST_F(PrefabTest, EachInstanceReferencesItsOwnObjects) {
    AssetDatabase& db = content.install();
    AssetLoader loader(db, registry, LayerTable::global());
    SceneObject* a = loader.instantiate(engine, "Gate", {nullptr, "A"});
    // B is placed below A, so A's tree now holds a second set of objects with the same names. The
    // targets checked below must still stay within their own instance.
    SceneObject* b = loader.instantiate(engine, "Gate", {a, "B"});
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "A");
    EXPECT_EQ(b->transform().parent(), &a->transform());
    EXPECT_EQ(a->getComponent<Gate>()->target.get(), &a->transform().find("Arm/Hand")->object());
    EXPECT_EQ(b->getComponent<Gate>()->target.get(), &b->transform().find("Arm/Hand")->object());
    // A stands at y = 2 with scale 2 and B has a local y of 2, so B ends up at 2 + 2 * 2 = 6. A's
    // rotation is about y and leaves the height alone.
    EXPECT_FLOAT_EQ(b->transform().position().y, 2 + 2 * 2) << "the root pose is local to the parent";
}

struct BrokenCase {
    const char* what;
    const char* pointer; ///< JSON pointer into the gate prefab
    // Written at `pointer`: it replaces what is there, or adds the member if the document has
    // none, as with "cuont".
    json value;
    // Searched for within the first problem, so some cases give just the end of the message.
    const char* expected; ///< the problem text after the file name
};

TEST_F(PrefabTest, ProblemsNameTheFileAndThePathAndNothingOfTheInstanceIsKept) {
    // 12345678901234567890 is larger than a signed 64-bit integer can hold, so it is stored as
    // unsigned and must be refused for an int field without wrapping round. In the same way 3.7
    // must not be cut down to 3. The self-reference uses the name "Broken" because problemsOf()
    // stores the document under that key.
    const BrokenCase cases[] = {
        {"unknown type", "/children/0/components/0/type", "Mover2",
         "/children/0/components/0 (Mover2): unknown component type"},
        {"unknown field", "/components/0/fields/cuont", 1,
         "/components/0/fields/cuont (Gate): unknown field"},
        {"wrong value", "/components/0/fields/count", "seven",
         "/components/0/fields/count (Gate): expected an integer"},
        {"a fraction for an integer", "/components/0/fields/count", 3.7,
         "/components/0/fields/count (Gate): expected an integer, found 3.7"},
        {"an integer beyond its type", "/components/0/fields/count", std::uint64_t{12345678901234567890ULL},
         "/components/0/fields/count (Gate): 12345678901234567890 is out of range"},
        {"bad list item", "/components/0/fields/values/1", "x",
         "/components/0/fields/values (Gate): item 1: expected an integer"},
        {"missing path", "/components/0/fields/target", "Arm/Foot",
         "/components/0/fields/target (Gate): no object at \"Arm/Foot\""},
        {"missing path deep down", "/children/0/children/0/components",
         json::array({{{"type", "Gate"}, {"fields", {{"lanes", {"", "Nowhere"}}}}}}),
         "/children/0/children/0/components/0/fields/lanes (Gate): no object at \"Nowhere\""},
        {"missing key", "/components/0/fields/icon", "Nothing",
         "/components/0/fields/icon (Gate): no asset \"Nothing\" in the catalog"},
        {"missing sprite", "/components/0/fields/icon", "Sprites[Wind]",
         "atlas \"Sprites\" has no sprite \"Wind\""},
        {"missing atlas", "/components/0/fields/icon", "Hats[Wind]", "no asset \"Hats\" in the catalog"},
        {"unknown layer", "/layer", "Sky", "/layer: unknown layer \"Sky\""},
        {"unknown node key", "/children/0/colour", "red", "/children/0/colour: unknown key"},
        {"nameless child", "/children/0/name", "", "/children/0/name: expected the object's name"},
        {"bad transform", "/transform/position", json::array({1, 2}),
         "/transform/position: expected a list of 3 numbers"},
        {"missing nested prefab", "/children/1/prefab", "Pole",
         "/children/1/prefab: no prefab \"Pole\" in the catalog"},
        {"prefab inside itself", "/children/1/prefab", "Broken",
         "/children/1/prefab: prefab \"Broken\" contains itself"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so that one fault at a time is tested.
        json doc = gatePrefab();
        doc[json::json_pointer(c.pointer)] = c.value;
        const std::vector<std::string> problems = problemsOf(doc);
        ASSERT_FALSE(problems.empty());
        // An object that is not built takes the references into it down with it.
        const std::string what = c.what;
        // Without a name Arm is not built, so the paths "Arm", "Arm/Hand" and their like fail too.
        // Without its nested prefab LeftPost is missing, and with it the lane "LeftPost/Top". The
        // other faults must not set off any further problem.
        if (what != "nameless child" && what != "missing nested prefab" && what != "prefab inside itself") {
            EXPECT_EQ(problems.size(), 1u) << problems.back();
        }
        // rfind() with position 0 matches at the start only, so the file name must lead the
        // message. The first problem has to be the cause, with any that follow from it listed
        // later.
        EXPECT_EQ(problems[0].rfind("assets/p/Broken.prefab.json: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.expected), std::string::npos) << problems[0];
    }
    // Lets a frame pass so that an object left over from a failed build would have had its chance
    // to awaken. Zero is the right count because no sound instance is made in this test.
    engine.frame(1 / 30.0f);
    EXPECT_EQ(Gate::awakened, 0) << "a broken instance never awakens";
    EXPECT_EQ(engine.findObject("GateRoot"), nullptr);
}

TEST_F(PrefabTest, AProblemInANestedPrefabNamesTheNestedFile) {
    struct Case {
        const char* what;
        const char* pointer; ///< JSON pointer into the post prefab
        json value;
        const char* expected;
    };
    // An unknown type on "Top" costs the component but not the object, so the gate prefab's lane
    // "LeftPost/Top" still resolves and a single problem remains.
    const Case cases[] = {
        {"unknown type", "/children/0/components", json::array({{{"type", "Nope"}}}),
         "assets/p/Post.prefab.json: /children/0/components/0 (Nope): unknown component type"},
        {"missing path", "/components/0/fields/target", "Bottom",
         "assets/p/Post.prefab.json: /components/0/fields/target (Gate): no object at \"Bottom\" in this "
         "prefab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json post = postPrefab();
        post[json::json_pointer(c.pointer)] = c.value;
        // Replaced before problemsOf() installs the content. The outer gate prefab is sound, so
        // whatever is reported comes from the nested file.
        content.asset("Post", "p/Post.prefab.json", post);
        const std::vector<std::string> problems = problemsOf(gatePrefab());
        ASSERT_EQ(problems.size(), 1u);
        // The whole text must match: the path counts from the nested file's root and does not
        // begin with the outer "/children/1".
        EXPECT_EQ(problems[0], c.expected);
    }
}

TEST_F(PrefabTest, LoaderLogsTheProblemsOfABrokenPrefabAndGivesNull) {
    json doc = gatePrefab();
    // The Gate component has no field of this name, which is enough to refuse the whole prefab.
    doc["components"][0]["fields"]["speedd"] = 1;
    content.asset("Gate", "p/Gate.prefab.json", doc);
    AssetDatabase& db = content.install();
    AssetLoader loader(db, registry, LayerTable::global());
    // Opened before instantiating, as the loader returns just null and the reason is found in the
    // log.
    LogCapture log;
    EXPECT_EQ(loader.instantiate(engine, "Gate"), nullptr);
    EXPECT_TRUE(log.contains("assets/p/Gate.prefab.json: /components/0/fields/speedd (Gate): unknown field"));
    // A failed attempt must not be counted as an instance.
    EXPECT_EQ(loader.instanceCount("Gate"), 0);
}

} // namespace
} // namespace wm
