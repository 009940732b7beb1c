/*
 * Checks road strips in two ways: built directly from a spline and its settings, and built by a
 * component on a scene object. Both ways pass through one helper that walks the vertices row by
 * row and compares them with the curve. The component's mesh lies in its object's space, so the
 * helper takes a matrix to carry it back to the space of the spline.
 */
#include "platform/spline/RoadMesh.h"

#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/spline/RoadMeshBuilder.h"
#include "platform/spline/SplineComputer.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

std::vector<Vec3> bendPoints() {
    return {{0, 0, 0}, {0, 0, 20}, {10, 1, 35}, {30, 1, 40}};
}

/// Checks a strip of `columns` + 1 vertices per cross-section against `spline`, with the
/// mesh's vertices carried to the spline's space by `toSpline`.
void expectRoadAlong(const Mesh& mesh, const Spline& spline, const RoadMeshSettings& settings,
                     const Mat4& toSpline) {
    // Vertices come in rows from left to right: 3 segments make rows of 4, so first + 3 is the
    // right edge.
    const std::size_t row = static_cast<std::size_t>(settings.widthSegments) + 1;
    // A failed ASSERT here returns from this helper only; the calling test carries on with its own
    // checks.
    ASSERT_GT(mesh.vertexCount(), row);
    ASSERT_EQ(mesh.vertexCount() % row, 0u);
    std::string error;
    ASSERT_TRUE(mesh.validate(error)) << error;
    for (std::size_t first = 0; first < mesh.vertexCount(); first += row) {
        const Vec3 left = Vec3(toSpline * Vec4(mesh.vertices[first], 1));
        const Vec3 right = Vec3(toSpline * Vec4(mesh.vertices[first + row - 1], 1));
        EXPECT_NEAR(glm::length(right - left), settings.width, 1e-3f) << "section " << first / row;
        // Projecting the midpoint of the two edges finds the curve sample this row belongs to, so
        // the row spacing need not be known.
        const SplineSample centre = spline.project((left + right) * 0.5f);
        EXPECT_NEAR(glm::length(centre.position - (left + right) * 0.5f), 0, 1e-3f) << "centred on the curve";
        EXPECT_NEAR(glm::dot(right - left, centre.forward), 0, 1e-3f) << "straight across";
        EXPECT_GT(glm::dot(right - left, centre.right), 0) << "u grows to the right";
        EXPECT_FLOAT_EQ(mesh.uvs[first].x, 0);
        EXPECT_FLOAT_EQ(mesh.uvs[first + row - 1].x, 1);
        // v counts texture lengths along the road: with uvLength 3, a row 6 along the curve has v
        // = 2.
        EXPECT_NEAR(mesh.uvs[first].y, centre.distance / settings.uvLength, 1e-2f);
    }
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.vertices[mesh.indices[i]], b = mesh.vertices[mesh.indices[i + 1]],
                   c = mesh.vertices[mesh.indices[i + 2]];
        // The cross product follows the winding order, so a triangle wound against its stored
        // normal gives a negative value, and one without area gives 0, which fails too.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), mesh.normals[mesh.indices[i]]), 0) << "faces up";
    }
}

TEST(RoadMeshBuilder, StripHasTheWidthAndLiesOnTheCurve) {
    const Spline spline(bendPoints());
    for (int columns : {1, 3}) {
        RoadMeshSettings settings;
        settings.width = 4.5f;
        settings.widthSegments = columns;
        settings.step = 0.7f;
        settings.uvLength = 3;
        const Mesh mesh = buildRoadMesh(spline, settings);
        expectRoadAlong(mesh, spline, settings, Mat4(1.0f));
        // The last section sits at the very end of the road.
        EXPECT_NEAR(mesh.uvs.back().y, spline.length() / 3, 1e-3f);
        EXPECT_TRUE(mesh.bounds.contains(spline.evaluate(1).position, 1e-3f));
        EXPECT_TRUE(mesh.bounds.contains(spline.evaluate(0.5f).position, 1e-3f));
    }
}

// One point has no direction to lay a strip along, so the result is an empty mesh.
TEST(RoadMeshBuilder, TooShortASplineGivesNoTriangles) {
    const Mesh mesh = buildRoadMesh(Spline({{0, 0, 0}}), RoadMeshSettings{});
    EXPECT_EQ(mesh.vertexCount(), 0u);
    EXPECT_EQ(mesh.triangleCount(), 0u);
}

TEST(RoadMesh, BuildsInItsObjectSpaceAndFeedsRendererAndColliderSide) {
    Engine engine;
    SceneObject& level = engine.createObject("Level");
    level.transform().setPosition({100, 5, -20});
    level.transform().setEulerAngles({0, 30, 0});
    SceneObject& road = engine.createObject("Road", &level);
    road.transform().setLocalPosition({2, 0, 3});
    auto& sc = road.addComponent<SplineComputer>();
    sc.setPoints(bendPoints());
    auto& renderer = road.addComponent<MeshRenderer>();

    // Added after the renderer: it wakes at once and builds.
    road.setActive(false);
    // The object is inactive here, so the width and the listener below are in place before
    // activation builds the mesh.
    auto& roadMesh = road.addComponent<RoadMesh>();
    roadMesh.settings.width = 3.9f;
    int built = 0;
    // The listener runs during the build and already expects mesh() to return the mesh it is
    // handed.
    roadMesh.meshBuilt.add([&](const Mesh& m) {
        ++built;
        EXPECT_EQ(&m, roadMesh.mesh().get());
    });
    road.setActive(true);

    ASSERT_NE(roadMesh.mesh(), nullptr);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(renderer.mesh(), roadMesh.mesh());
    // Comparing addresses shows that vertices() gives the mesh's own array and not a copy.
    EXPECT_EQ(&roadMesh.vertices(), &roadMesh.mesh()->vertices);
    EXPECT_EQ(roadMesh.indices().size() % 3, 0u);
    // The parent's offset and 30 degree turn are part of this matrix, so a mesh left in world
    // space would fail here.
    expectRoadAlong(*roadMesh.mesh(), sc.spline(), roadMesh.settings, road.transform().localToWorldMatrix());
}

TEST(RoadMesh, WithoutASplineLogsAndHasNoMesh) {
    LogCapture logs;
    Engine engine;
    SceneObject& road = engine.createObject("Road");
    auto& roadMesh = road.addComponent<RoadMesh>();
    EXPECT_EQ(roadMesh.mesh(), nullptr);
    EXPECT_TRUE(roadMesh.vertices().empty());
    EXPECT_TRUE(logs.contains("Road: a road mesh needs a spline"));
}

} // namespace
} // namespace wm
