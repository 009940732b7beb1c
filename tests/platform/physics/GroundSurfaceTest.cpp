/*
 * Checks the ground surface's answers (a plane, a clear disk, or unknown) against rays and spheres
 * run through a physics world with the same triangles, and against heights worked out by hand. The
 * grid tests cast rays wherever a definite answer came back; unknown passes there, so they also
 * count planes to keep a surface that declines everything from succeeding. Other tests build the
 * surface directly on small meshes to pin down rims, creases, stacked sheets and broken input. The
 * last one compares sphere overlaps in two engines that differ only in whether the surface is
 * asked.
 */
#include "platform/physics/GroundSurface.h"

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/spline/RoadMeshBuilder.h"

#include <cmath>

namespace wm {
namespace {

using Kind = GroundAnswer::Kind;

/// A strip along +z, `width` wide, one cross-section every `step` metres, rising `rise` metres
/// per metre, with the quads of rows [holeFrom, holeTo) left out.
std::shared_ptr<TriangleMesh> strip(float width, float step, int rows, int holeFrom = 0, int holeTo = 0,
                                    float rise = 0) {
    auto mesh = std::make_shared<TriangleMesh>();
    for (int i = 0; i <= rows; ++i) {
        const float z = step * static_cast<float>(i);
        mesh->vertices.emplace_back(-width / 2, rise * z, z);
        mesh->vertices.emplace_back(width / 2, rise * z, z);
    }
    for (int i = 0; i < rows; ++i) {
        // Only the triangles of a hole are dropped. Its vertices stay, so row i still starts at
        // vertex 2 * i.
        if (i >= holeFrom && i < holeTo) continue;
        const auto a = static_cast<std::uint32_t>(2 * i);
        // Both triangles wind the same way, so their right-hand normals point up. The diagonal
        // they share runs from the right near corner to the left far one.
        mesh->triangles.insert(mesh->triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return mesh;
}

/// The road the game builds: a curve bending right, three columns across.
std::shared_ptr<TriangleMesh> curvedRoad() {
    const Spline spline({{0, 0, 0}, {0, 0, 10}, {6, 0, 22}, {18, 0, 28}});
    RoadMeshSettings settings;
    settings.width = 4;
    settings.widthSegments = 3;
    settings.step = 0.5f;
    const Mesh built = buildRoadMesh(spline, settings);
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = built.vertices;
    mesh->triangles = built.indices;
    return mesh;
}

/// The answer checked against rays cast down through the same triangles in a physics world: a
/// plane must be hit at its height everywhere in the disk, a clear disk nowhere.
class GroundSurfaceTest : public test::PhysicsFixture {
protected:
    const GroundSurface& add(std::shared_ptr<TriangleMesh> mesh) {
        SceneObject& o = engine.createObject("Ground");
        auto& collider = o.addComponent<MeshCollider>();
        collider.setMesh(std::move(mesh));
        collider.setGroundSurface(true);
        step();
        return *collider.groundSurface();
    }

    std::optional<float> rayHeight(float x, float z) {
        // The ray spans y = 50 down to -50, so test ground must lie within that band. A miss
        // becomes nullopt, which keeps it apart from a hit at height 0.
        const auto hit = Physics::raycast(engine.activeScene(), {x, 50, z}, {0, -1, 0}, 100);
        return hit ? std::optional<float>(hit->point.y) : std::nullopt;
    }

    /// Rays at the centre and on two rings of the disk.
    void expectRaysAgree(const GroundSurface& surface, const Vec3& at, float radius) {
        const GroundAnswer answer = surface.under(at, radius);
        if (answer.kind == Kind::Unknown) return;
        for (int ring = 0; ring <= 2; ++ring)
            for (int k = 0; k < (ring == 0 ? 1 : 12); ++k) {
                // 0.5236 rad is 30°, so twelve rays close a ring. Ring 1 lies at half the radius
                // and ring 2 at 0.999 of it, which keeps rounding from putting a ray outside the
                // disk that the answer covers.
                const float angle = static_cast<float>(k) * 0.5236f;
                const float r = radius * static_cast<float>(ring) / 2 * 0.999f;
                const float x = at.x + r * std::cos(angle), z = at.z + r * std::sin(angle);
                const std::optional<float> y = rayHeight(x, z);
                if (answer.kind == Kind::Clear) {
                    EXPECT_FALSE(y) << "a ray hits at " << x << ", " << z << " under a clear disk";
                    continue;
                }
                ASSERT_TRUE(y) << "no ray hit at " << x << ", " << z << " under a plane";
                // Solves normal · (p - point) = 0 for y, which needs a non-zero normal.y. On a
                // rise of 0.1 the normal is proportional to (0, 1, -0.1), so a ray 0.8 m further
                // along z is expected 0.08 m higher.
                const float planeY = answer.point.y - (answer.normal.x * (x - answer.point.x) +
                                                       answer.normal.z * (z - answer.point.z)) /
                                                          answer.normal.y;
                EXPECT_NEAR(*y, planeY, 1e-4f) << "at " << x << ", " << z;
            }
    }
};

TEST_F(GroundSurfaceTest, AgreesWithRaysOverAStraightRoadWithAHole) {
    const GroundSurface& surface = add(strip(5.2f, 2, 20, 8, 10, 0.1f)); // hole from z = 16 to 20
    int planes = 0, clears = 0;
    // The grid overshoots the road on all four sides, and its strides do not divide the 2 m rows,
    // so points land at varied places within the quads. That makes about 10,500 queries; radius 0
    // asks about a single point.
    for (float z = -3; z <= 43; z += 0.37f)
        for (float x = -4; x <= 4; x += 0.29f)
            for (float radius : {0.0f, 0.3f, 0.8f}) {
                const Kind kind = surface.under({x, 0, z}, radius).kind;
                planes += kind == Kind::Plane;
                clears += kind == Kind::Clear;
                expectRaysAgree(surface, {x, 0, z}, radius);
            }
    // Both answers are actually given (the rest of the points are near a rim).
    EXPECT_GT(planes, 1000);
    EXPECT_GT(clears, 1000);
}

TEST_F(GroundSurfaceTest, AgreesWithRaysOverACurvedRoad) {
    const GroundSurface& surface = add(curvedRoad());
    int planes = 0;
    for (float z = -2; z <= 30; z += 0.41f)
        for (float x = -3; x <= 21; x += 0.43f) {
            planes += surface.under({x, 0, z}, 0.5f).kind == Kind::Plane;
            expectRaysAgree(surface, {x, 0, z}, 0.5f);
        }
    // With cross-sections set 0.5 apart, a disk 1 m across spans several quads. A surface that
    // took the edges between them for rims would fall short of this count.
    EXPECT_GT(planes, 100);
}

struct RimCase {
    const char* name;
    Vec3 at;
    float radius;
    Kind kind;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of dumping
// the struct's bytes.
void PrintTo(const RimCase& c, std::ostream* os) {
    *os << c.name;
}

class GroundSurfaceRimTest : public testing::TestWithParam<RimCase> {};

TEST_P(GroundSurfaceRimTest, AnswersOnlyWhereNoEdgeOrHoleIsInReach) {
    // 5.2 m wide (x from -2.6 to 2.6), z from 0 to 40, a hole from z = 16 to 20.
    const GroundSurface surface(strip(5.2f, 2, 20, 8, 10));
    const RimCase& c = GetParam();
    const GroundAnswer answer = surface.under(c.at, c.radius);
    EXPECT_EQ(static_cast<int>(answer.kind), static_cast<int>(c.kind)) << c.name;
    // The strip has no rise here, so a plane must be y = 0 with its normal straight up, whatever
    // height the query came from: "middle" asks from y = 3.
    if (answer.kind == Kind::Plane) {
        EXPECT_FLOAT_EQ(answer.point.y, 0);
        EXPECT_FLOAT_EQ(answer.normal.y, 1);
    }
}

// The reach decides each rim case. At the side, 2.0 + 0.5 = 2.5 stays within 2.6 and gives a
// plane, while 2.3 + 0.5 = 2.8 crosses it and gives unknown. At the hole, 15.7 + 0.5 = 16.2 and
// 20.4 - 0.5 = 19.9 both cross a rim. A radius of 2.5 around z = 18 covers 15.5 to 20.5, so the
// centre is over the hole but the disk is not clear.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroundSurfaceRimTest,
    testing::Values(RimCase{"middle", {0, 3, 5}, 0.5f, Kind::Plane},
                    RimCase{"on_an_inner_edge_between_quads", {0, 0, 6}, 0.5f, Kind::Plane},
                    RimCase{"on_a_diagonal_inside_a_quad", {1.3f, 0, 3}, 0.4f, Kind::Plane},
                    RimCase{"reaching_over_the_side", {2.3f, 0, 5}, 0.5f, Kind::Unknown},
                    RimCase{"just_short_of_the_side", {2.0f, 0, 5}, 0.5f, Kind::Plane},
                    RimCase{"beside_the_road", {4, 0, 5}, 0.5f, Kind::Clear},
                    RimCase{"before_the_start", {0, 0, -1}, 0.5f, Kind::Clear},
                    RimCase{"reaching_over_the_start", {0, 0, 0.3f}, 0.5f, Kind::Unknown},
                    RimCase{"past_the_end", {0, 0, 41}, 0.5f, Kind::Clear},
                    RimCase{"in_the_hole", {0, 0, 18}, 0.5f, Kind::Clear},
                    RimCase{"reaching_into_the_hole", {0, 0, 15.7f}, 0.5f, Kind::Unknown},
                    RimCase{"reaching_over_the_hole_from_beyond", {0, 0, 20.4f}, 0.5f, Kind::Unknown},
                    RimCase{"disk_wider_than_the_hole", {0, 0, 18}, 2.5f, Kind::Unknown},
                    RimCase{"not_a_number", {NAN, 0, 5}, 0.5f, Kind::Unknown}),
    [](const testing::TestParamInfo<RimCase>& c) { return std::string(c.param.name); });

TEST(GroundSurface, SeveralPlanesOrLayersUnderTheDiskAreLeftToTheCollisionWorld) {
    // Level from z = 0 to 4, then rising; a second sheet a metre up over x > 10.
    auto mesh = std::make_shared<TriangleMesh>();
    // Vertices 6 to 9 are a level sheet over x = 9 to 13 and 10 to 13 one at y = 1 over x = 11 to
    // 15, so the two overlap from 11 to 13. The last three stand upright in the plane x = 30.
    mesh->vertices = {{-2, 0, 0}, {2, 0, 0},  {-2, 0, 4}, {2, 0, 4},  {-2, 1, 8}, {2, 1, 8},
                      {9, 0, 0},  {13, 0, 0}, {9, 0, 8},  {13, 0, 8}, {11, 1, 0}, {15, 1, 0},
                      {11, 1, 8}, {15, 1, 8}, {30, 0, 0}, {30, 3, 0}, {30, 0, 8}};
    mesh->triangles = {0, 2, 1, 1, 2,  3,  2,  4,  3,  3,  4,  5,  6, 8,
                       7, 7, 8, 9, 10, 12, 11, 11, 12, 13, 14, 15, 16};
    const GroundSurface surface(mesh);
    EXPECT_EQ(surface.under({0, 0, 2}, 0.5f).kind, Kind::Plane);
    EXPECT_EQ(surface.under({0, 0, 6}, 0.5f).kind, Kind::Plane) << "on the slope alone";
    const GroundAnswer slope = surface.under({0, 0, 6}, 0.5f);
    // The slope climbs 1 m from z = 4 to 8, so z = 6 gives (6 - 4) / 4 = 0.5. Its normal (0, 1,
    // -0.25) divided by sqrt(1.0625) has z = -0.2425.
    EXPECT_NEAR(slope.point.y, 0.5f, 1e-5f);
    EXPECT_NEAR(slope.normal.z, -0.2425f, 1e-3f);
    // The disk starts at 4.2 - 0.5 = 3.7, before the crease at z = 4, so no single plane describes
    // it.
    EXPECT_EQ(surface.under({0, 0, 4.2f}, 0.5f).kind, Kind::Unknown) << "the crease is in reach";
    EXPECT_EQ(surface.under({12, 0, 4}, 0.5f).kind, Kind::Unknown) << "two sheets";
    // Seen from above the wall is a line without area, so it offers no height, yet the disk is not
    // clear either.
    EXPECT_EQ(surface.under({30, 0, 4}, 0.5f).kind, Kind::Unknown) << "an upright wall";
    float height = 0;
    Vec3 normal;
    EXPECT_TRUE(surface.heightAt(0, 6, height, normal));
    EXPECT_NEAR(height, 0.5f, 1e-5f);
    EXPECT_FALSE(surface.heightAt(12, 4, height, normal));
}

TEST(GroundSurface, AMalformedOrEmptyMeshHasNoGround) {
    auto broken = std::make_shared<TriangleMesh>();
    broken->vertices = {{0, 0, 0}, {1, 0, 0}};
    // Index 2 points past the two vertices, so this triangle must not be counted as ground.
    broken->triangles = {0, 1, 2};
    for (const auto& mesh : {std::shared_ptr<TriangleMesh>(), std::make_shared<TriangleMesh>(), broken}) {
        const GroundSurface surface(mesh);
        EXPECT_EQ(surface.under({0, 0, 0}, 1).kind, Kind::Clear);
    }
}

/// The overlap query answered from the ground surface must say what the collision world says,
/// also in the band just beyond the radius where the world reports near contacts.
TEST(GroundSurfaceSphere, ACheckedSphereTouchesTheRoadExactlyWhereTheSweptTrianglesSayItDoes) {
    const std::shared_ptr<TriangleMesh> mesh = strip(5.2f, 2, 20, 8, 10, 0.1f); // hole z = 16…20
    Engine asked, swept;
    for (Engine* engine : {&asked, &swept}) {
        auto& collider = engine->createObject("Road").addComponent<MeshCollider>();
        collider.setMesh(mesh);
        collider.setGroundSurface(engine == &asked);
        engine->frame(0.02f);
    }
    constexpr float kRadius = 0.25f;
    // Unit normal of the plane y = 0.1 z. A centre moved along it by `above` lies that far from
    // the plane, so the offset compares directly with the radius.
    const Vec3 normal = glm::normalize(Vec3(0, 1, -0.1f));
    int touching = 0, apart = 0;
    auto check = [&](const Vec3& at) {
        const bool a = Physics::checkSphere(asked.activeScene(), at, kRadius);
        const bool s = Physics::checkSphere(swept.activeScene(), at, kRadius);
        EXPECT_EQ(a, s) << "sphere at " << at.x << ", " << at.y << ", " << at.z;
        touching += s;
        apart += !s;
    };
    // Heights along the slope's normal: inside, at, and just beyond the radius.
    const float heights[] = {-0.4f, -0.1f, 0, 0.2f, 0.249f, 0.252f, 0.256f, 0.262f, 0.3f, 0.6f};
    for (float z = -1; z <= 41; z += 0.53f)
        for (float x = -3.2f; x <= 3.2f; x += 0.37f)
            for (float above : heights)
                check(Vec3(x, 0.1f * z, z) + normal * above);
    // Across the rims of the hole and of the side, a hair inside to a little beyond the radius.
    for (float gap : {-0.02f, 0.0f, 0.002f, 0.005f, 0.009f, 0.015f, 0.03f})
        for (float above : {0.0f, 0.1f, 0.2f}) {
            for (float x : {-1.0f, 0.0f, 1.3f}) {
                // The rim at z = 16 has height 1.6, so with `above` at 0 the sphere's centre is
                // kRadius + gap from it: 0.23 m overlaps, 0.28 m does not. The far rim at z = 20
                // has height 2.0 and is approached from the other side.
                check(Vec3(x, 1.6f, 16 + kRadius + gap) + normal * above);
                check(Vec3(x, 2.0f, 20 - kRadius - gap) + normal * above);
            }
            check(Vec3(2.6f + kRadius + gap, 0.5f, 5) + normal * above);
        }
    EXPECT_GT(touching, 500);
    EXPECT_GT(apart, 500);
}

} // namespace
} // namespace wm
