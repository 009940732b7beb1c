#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/spline/RoadMeshBuilder.h"

#include <gtest/gtest.h>
#include <memory>

namespace wm {
namespace {

constexpr float kStep = 0.02f;
// The collision world's sweep stops a few millimetres off the exact contact (its casts work to a
// tolerance); the direct answer is exact. A centimetre apart is still the same run.
constexpr float kAgree = 0.01f;

/// A strip along +z from z = 0 to 40, 5.2 m wide, rising `rise` per metre, a hole from z = 16
/// to 20 when asked.
std::shared_ptr<TriangleMesh> straightRoad(bool hole, float rise = 0) {
    auto mesh = std::make_shared<TriangleMesh>();
    for (int i = 0; i <= 20; ++i) {
        const float z = 2.0f * static_cast<float>(i);
        mesh->vertices.emplace_back(-2.6f, rise * z, z);
        mesh->vertices.emplace_back(2.6f, rise * z, z);
    }
    for (std::uint32_t i = 0; i < 20; ++i) {
        if (hole && (i == 8 || i == 9)) continue;
        const std::uint32_t a = 2 * i;
        mesh->triangles.insert(mesh->triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return mesh;
}

const Spline& curve() {
    static const Spline spline({{0, 0, 0}, {0, 0, 10}, {6, 0, 22}, {18, 0, 28}, {30, 0, 30}});
    return spline;
}

std::shared_ptr<TriangleMesh> curvedRoad() {
    RoadMeshSettings settings;
    settings.width = 4;
    settings.widthSegments = 2;
    const Mesh built = buildRoadMesh(curve(), settings);
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = built.vertices;
    mesh->triangles = built.indices;
    return mesh;
}

/// What stands on the road in the runner's way.
enum class Obstacle { None, Wall, Crate };

/// One runner on one road, moved the way the game moves one: gravity into its velocity each
/// frame, then one move with the frame's sideways motion.
struct Runner {
    explicit Runner(const std::shared_ptr<TriangleMesh>& mesh, bool groundSurface, Obstacle obstacle) {
        SceneObject& road = engine.createObject("Road");
        auto& collider = road.addComponent<MeshCollider>();
        collider.setMesh(mesh);
        collider.setGroundSurface(groundSurface);
        if (obstacle != Obstacle::None) {
            SceneObject& box = engine.createObject("Wall");
            box.transform().setPosition({0.8f, obstacle == Obstacle::Wall ? 1.0f : 0.5f, 12});
            box.addComponent<BoxCollider>().setSize(obstacle == Obstacle::Wall ? Vec3(1, 2, 1) : Vec3(1));
            if (obstacle == Obstacle::Crate) box.addComponent<Rigidbody>().setMass(5);
        }
        SceneObject& hero = engine.createObject("Hero");
        cc = &hero.addComponent<CharacterController>();
        cc->setRadius(0.3f);
        cc->setHeight(1.8f);
        cc->setCenter({0, 0.9f, 0});
    }

    void frame(const Vec3& along) {
        velocity.y += -9.8f * kStep;
        cc->move(Vec3(along.x, velocity.y, along.z) * kStep);
        if (cc->isGrounded() && velocity.y < 0) velocity.y = -1.0f;
        engine.frame(kStep);
    }

    Engine engine;
    CharacterController* cc = nullptr;
    Vec3 velocity{0, 0, 0};
};

struct GroundedCase {
    const char* name;
    std::shared_ptr<TriangleMesh> (*road)();
    Obstacle obstacle;
    Vec3 start;
    /// Metres per second across the ground for a runner at a point.
    Vec3 (*along)(const Vec3& at);
    int frames;
    /// Where the runner must be at the end: on the road, or fallen below it.
    bool endsOnTheRoad;
};

void PrintTo(const GroundedCase& c, std::ostream* os) {
    *os << c.name;
}

class GroundedMoveTest : public testing::TestWithParam<GroundedCase> {};

/// The road asked directly must move a runner as the swept triangles do, frame by frame, also
/// where the answer falls back to the sweep (edges, holes, what stands on the road).
TEST_P(GroundedMoveTest, MovesTheRunnerAsTheSweptRoadDoes) {
    const GroundedCase& c = GetParam();
    const std::shared_ptr<TriangleMesh> mesh = c.road();
    Runner swept(mesh, false, c.obstacle);
    Runner asked(mesh, true, c.obstacle);
    for (Runner* run : {&swept, &asked}) {
        run->cc->transform().setPosition(c.start);
        run->engine.frame(kStep);
    }
    for (int i = 0; i < c.frames; ++i) {
        const Vec3 along = c.along(swept.cc->transform().position());
        swept.frame(along);
        asked.frame(along);
        const Vec3 a = swept.cc->transform().position(), b = asked.cc->transform().position();
        ASSERT_NEAR(a.x, b.x, kAgree) << c.name << " frame " << i;
        ASSERT_NEAR(a.y, b.y, kAgree) << c.name << " frame " << i;
        ASSERT_NEAR(a.z, b.z, kAgree) << c.name << " frame " << i;
        ASSERT_EQ(swept.cc->isGrounded(), asked.cc->isGrounded()) << c.name << " frame " << i;
    }
    const Vec3 end = asked.cc->transform().position();
    if (c.endsOnTheRoad) {
        EXPECT_TRUE(asked.cc->isGrounded()) << c.name;
    } else {
        EXPECT_LT(end.y, -1.0f) << c.name << ": fell through, ends at " << end.x << ", " << end.y << ", "
                                << end.z;
    }
}

Vec3 still(const Vec3&) {
    return {0, 0, 0};
}
Vec3 forward(const Vec3&) {
    return {0, 0, 5};
}
Vec3 rightwards(const Vec3&) {
    return {2, 0, 0.5f};
}
/// Along the curve, drifting slowly to its right.
Vec3 followCurve(const Vec3& at) {
    const SplineSample s = curve().project(at);
    return s.forward * 6.0f + s.right * 0.4f;
}

std::shared_ptr<TriangleMesh> flat() {
    return straightRoad(false);
}
std::shared_ptr<TriangleMesh> sloped() {
    return straightRoad(false, 0.15f);
}
std::shared_ptr<TriangleMesh> holed() {
    return straightRoad(true);
}

using enum Obstacle;
INSTANTIATE_TEST_SUITE_P(
    Runs, GroundedMoveTest,
    testing::Values(GroundedCase{"lands_from_three_metres", flat, None, {0, 3, 5}, still, 80, true},
                    GroundedCase{"runs_along", flat, None, {0, 0.05f, 2}, forward, 100, true},
                    GroundedCase{"climbs_a_slope", sloped, None, {0, 0.5f, 2}, forward, 100, true},
                    GroundedCase{"steps_off_the_side", flat, None, {1, 0.05f, 5}, rightwards, 90, false},
                    GroundedCase{"runs_into_the_hole", holed, None, {0, 0.05f, 12}, forward, 90, false},
                    GroundedCase{
                        "runs_into_a_wall_on_the_road", flat, Wall, {0.6f, 0.05f, 6}, forward, 60, true},
                    GroundedCase{"runs_into_a_loose_crate", flat, Crate, {0.6f, 0.05f, 6}, forward, 60, true},
                    GroundedCase{"runs_on_a_curve", curvedRoad, None, {0, 0.05f, 1}, followCurve, 120, true}),
    [](const testing::TestParamInfo<GroundedCase>& c) { return std::string(c.param.name); });

} // namespace
} // namespace wm
