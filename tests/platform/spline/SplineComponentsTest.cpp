/*
 * Creates spline components from JSON fields, as a level template would, and checks the settings
 * they end up with and what they then do. The fixture registers the component types, and its
 * helper adds one by type name and hands it back as its concrete class. The good case chains them:
 * the road gets a spline, then a renderer and a mesh, and a barrel follows that spline. The bad
 * cases check how the error text begins.
 */
#include "platform/spline/SplineComponents.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/PrefabFields.h"
#include "platform/scene/Engine.h"
#include "platform/spline/RoadMesh.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

using nlohmann::json;

/// A level template in miniature: a road with its spline and mesh, and a barrel on a follower.
class SplineComponentsTest : public testing::Test {
protected:
    SplineComponentsTest() { registerSplineComponents(registry); }

    // Returns null if nothing was created or the component is not a T, so callers assert on the
    // result before using it.
    template <class T> T* add(const char* type, SceneObject& object, const char* fieldsJson) {
        Component* c = nullptr;
        const std::string error = fields.add(registry, type, object, json::parse(fieldsJson), &c);
        EXPECT_EQ(error, "") << type;
        return dynamic_cast<T*>(c);
    }

    ComponentRegistry registry;
    Engine engine;
    // Members are initialised in the order they are declared: the level needs the engine, and the
    // fields need the level.
    SceneObject& level = engine.createObject("Level_3");
    test::PrefabFields fields{level};
};

TEST_F(SplineComponentsTest, RoadAndFollowerFromFields) {
    SceneObject& road = engine.createObject("Road", &level);
    auto* sc =
        add<SplineComputer>("SplineComputer", road, R"({"points": [[0, 0, 0], [0, 0, 50], [20, 0, 80]]})");
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->points().size(), 3u);
    road.addComponent<MeshRenderer>();
    auto* mesh = add<RoadMesh>("RoadMesh", road,
                               R"({"spline": "Road", "width": 5, "widthSegments": 3, "uvLength": 2})");
    ASSERT_NE(mesh, nullptr);
    ASSERT_NE(mesh->mesh(), nullptr) << "built when it woke";
    EXPECT_EQ(mesh->settings.widthSegments, 3);
    // Three segments give 4 vertices per row, so vertices 0 and 3 are the two edges of the first
    // row.
    EXPECT_NEAR(glm::length(mesh->vertices()[3] - mesh->vertices()[0]), 5, 1e-3f);
    EXPECT_EQ(road.getComponent<MeshRenderer>()->mesh(), mesh->mesh());

    SceneObject& barrel = engine.createObject("Barrel", &level);
    auto* f = add<SplineFollower>("SplineFollower", barrel, R"({
        "spline": "Road", "follow": true, "followSpeed": 4, "direction": -1, "wrap": 0,
        "startPercent": 0.5, "motionOffset": [1.3, 0], "rotationOffset": [0, 0, 0], "applyRotation": true})");
    ASSERT_NE(f, nullptr);
    // The name "Road" in the JSON has to resolve to the spline component on that object.
    EXPECT_EQ(f->spline.get(), sc);
    EXPECT_EQ(f->direction, SplineFollower::Direction::Backward);
    engine.frame(1.0f / 30);
    // The barrel starts at half the length and runs backward at 4 per second, so one frame of 1/30
    // s takes about 0.133 off its distance.
    EXPECT_NEAR(f->distance(), sc->length() * 0.5f - 4.0f / 30, 1e-3f);
}

TEST_F(SplineComponentsTest, BadFieldsAreReported) {
    struct Case {
        const char* type;
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"SplineComputer", R"({"points": [[0, 0]]})", "points: item 0:"},
        {"SplineFollower", R"({"followSpeed": "fast"})", "followSpeed: expected a number"},
        {"SplineFollower", R"({"direction": 1.5})", "direction: expected an integer"},
        {"RoadMesh", R"({"lanes": 3})", "lanes: unknown field"},
    };
    for (const Case& c : cases) {
        SceneObject& o = engine.createObject(c.type, &level);
        o.addComponent<SplineComputer>(); // so that a road mesh has a spline to build from
        const std::string error = fields.add(registry, c.type, o, json::parse(c.json));
        // rfind with position 0 can match only at the start, so it returns 0 just when the message
        // begins with the expected text; what follows is left open.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.json << " gave: " << error;
    }
}

} // namespace
} // namespace wm
