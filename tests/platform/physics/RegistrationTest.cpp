/*
 * Checks the way from prefab data to live physics components. The registry is filled first, a type
 * name then finds an entry that adds the component to an object, and each JSON value goes through
 * the reader of its named field. The results are read back through the component's own getters,
 * and for the mesh by a raycast.
 */
#include "PhysicsFixture.h"
#include "platform/log/Log.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/scene/ComponentRegistry.h"

#include <nlohmann/json.hpp>

namespace wm {
namespace {

using test::PhysicsFixture;

// A context for fields that refer to nothing outside their component: it drops deferred object
// callbacks without calling them and accepts any asset key. A field that depends on such a
// callback would stay unset here.
class NoContext : public FieldContext {
public:
    void deferObject(std::string, std::function<void(SceneObject*)>) override {}
    bool checkAssetKey(const std::string&, std::string&) override { return true; }
};

/// Adds `type` to `object` and applies the JSON fields the way the prefab loader does.
Component& author(const ComponentRegistry& registry, SceneObject& object, const char* type,
                  const nlohmann::json& fields) {
    const ComponentTypeInfo* info = registry.find(type);
    EXPECT_NE(info, nullptr) << type;
    Component& c = info->add(object);
    NoContext ctx;
    // The library's default JSON object keeps its keys sorted, so fields arrive alphabetically and
    // not as written: "triangles" is applied before "vertices".
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* field = info->field(name);
        EXPECT_NE(field, nullptr) << type << "." << name;
        std::string error;
        // An unknown field has already been reported above; skipping it lets the remaining fields
        // still be applied.
        if (field) {
            EXPECT_TRUE(field->read(c, value, ctx, error)) << type << "." << name << ": " << error;
        }
    }
    return c;
}

using RegistrationTest = PhysicsFixture;

TEST_F(RegistrationTest, PrefabFieldsReachTheComponents) {
    ComponentRegistry registry;
    registerPhysicsComponents(registry);
    SceneObject& o = engine.createObject("Authored");

    // The cast is unchecked and relies on the type name being registered for this very class, as
    // do the casts below.
    auto& box = static_cast<BoxCollider&>(author(
        registry, o, "BoxCollider", {{"size", {2, 3, 4}}, {"center", {0, 1, 0}}, {"isTrigger", true}}));
    EXPECT_EQ(box.size(), Vec3(2, 3, 4));
    EXPECT_EQ(box.center(), Vec3(0, 1, 0));
    EXPECT_TRUE(box.isTrigger());

    auto& capsule = static_cast<CapsuleCollider&>(
        author(registry, o, "CapsuleCollider", {{"radius", 0.2}, {"height", 1.5}, {"direction", 2}}));
    EXPECT_FLOAT_EQ(capsule.radius(), 0.2f);
    EXPECT_FLOAT_EQ(capsule.height(), 1.5f);
    EXPECT_EQ(capsule.direction(), 2);

    auto& rb = static_cast<Rigidbody&>(
        author(registry, o, "Rigidbody", {{"mass", 0.1}, {"isKinematic", true}, {"useGravity", false}}));
    EXPECT_FLOAT_EQ(rb.mass(), 0.1f);
    EXPECT_TRUE(rb.isKinematic());
    EXPECT_FALSE(rb.useGravity());

    SceneObject& hero = engine.createObject("Hero");
    auto& cc = static_cast<CharacterController&>(author(
        registry, hero, "CharacterController", {{"radius", 0.4}, {"height", 2.0}, {"slopeLimit", 30}}));
    EXPECT_FLOAT_EQ(cc.radius(), 0.4f);
    EXPECT_FLOAT_EQ(cc.slopeLimit(), 30.0f);

    SceneObject& ground = engine.createObject("Ground");
    // Stands 10 m away from the colliders on "Authored", so the ray further down can meet only the
    // mesh.
    ground.transform().setPosition({10, 0, 0});
    LogCapture logs;
    // For a moment the component holds indices without the vertices they refer to. The log capture
    // starts before this call so that an error raised in that state would be seen.
    author(registry, ground, "MeshCollider",
           {{"vertices", {{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}}, {"triangles", {0, 1, 2}}});
    EXPECT_FALSE(logs.hasErrors()) << "the mesh is complete only after both fields";
    const auto hit = world().raycast({10, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit) << "the authored mesh collides";
    EXPECT_EQ(&hit->collider->object(), &ground);
}

TEST_F(RegistrationTest, BadFieldValuesAreRejectedWithAMessage) {
    ComponentRegistry registry;
    registerPhysicsComponents(registry);
    SceneObject& o = engine.createObject("Authored");
    const ComponentTypeInfo* info = registry.find("SphereCollider");
    ASSERT_NE(info, nullptr);
    Component& c = info->add(o);
    NoContext ctx;
    std::string error;
    // Text where a number belongs must make the reader return false and fill `error`, without
    // touching the component.
    EXPECT_FALSE(info->field("radius")->read(c, "big", ctx, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FLOAT_EQ(static_cast<SphereCollider&>(c).radius(), 0.5f) << "default kept";
}

} // namespace
} // namespace wm
