/*
 * Checks the geometry of filled and sliced images without a scene or an engine: the mesh functions
 * write into a VertexHelper and the tests measure the triangles. The total area shows how much is
 * drawn, and point tests show which part. Texture coordinates are compared with positions, to make
 * sure that a cut image shows a cut piece of the texture and not a squeezed one.
 */
#include "platform/ui/ImageMesh.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace wm {
namespace {

// The whole texture, so a texture coordinate is simply the position divided by the rectangle's
// size.
const Vec4 kUv{0, 0, 1, 1};

// Half the cross product of two edges; taking the absolute value makes the winding irrelevant.
float triangleArea(Vec2 a, Vec2 b, Vec2 c) {
    return 0.5f * std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

// Adds up the triangles, so an overlap would count twice and show as too large an area.
float meshArea(const VertexHelper& vh) {
    float area = 0;
    for (int i = 0; i + 2 < vh.indexCount(); i += 3) {
        const auto& idx = vh.indices();
        area += triangleArea(vh.vertex(static_cast<int>(idx[static_cast<std::size_t>(i)])).position,
                             vh.vertex(static_cast<int>(idx[static_cast<std::size_t>(i + 1)])).position,
                             vh.vertex(static_cast<int>(idx[static_cast<std::size_t>(i + 2)])).position);
    }
    return area;
}

// A point is inside when the three triangles it forms with the corners add up to the whole. In
// (0,0), (100,0), (0,100) with area 5000, the point (25,25) gives 2500 + 1250 + 1250 = 5000, while
// (75,75) gives 10000. Triangles without area are passed over.
bool covers(const VertexHelper& vh, Vec2 p) {
    const auto& idx = vh.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec2 a = vh.vertex(static_cast<int>(idx[i])).position,
                   b = vh.vertex(static_cast<int>(idx[i + 1])).position,
                   c = vh.vertex(static_cast<int>(idx[i + 2])).position;
        const float whole = triangleArea(a, b, c);
        if (whole > 0 &&
            std::fabs(triangleArea(p, b, c) + triangleArea(a, p, c) + triangleArea(a, b, p) - whole) < 1e-2f)
            return true;
    }
    return false;
}

struct RadialCase {
    float amount;
    // The side the sweep starts from: 0 is the bottom, 1 the right, 2 the top and 3 the left.
    int origin;
    bool clockwise;
    Vec2 inside;  ///< a point of the 100 × 100 square at the origin that the fill covers
    Vec2 outside; ///< one it leaves empty
};

TEST(ImageMeshTest, RadialFillsSweepTheirShareFromTheirOrigin) {
    const RadialCase cases[] = {
        {0.25f, 2, true, {75, 75}, {25, 75}},  // from the top, clockwise: the upper right quarter
        {0.25f, 2, false, {25, 75}, {75, 75}}, // anticlockwise: the upper left
        {0.5f, 0, true, {25, 50}, {75, 50}},   // from the bottom, clockwise: the left half
        {0.75f, 1, false, {50, 90}, {90, 25}}, // from the right, anticlockwise: all but the lower right
        {0.125f, 2, true, {55, 95}, {95, 55}}, // an eighth: up to the top right corner
        {0.6f, 3, true, {20, 60}, {60, 20}},
    };
    for (const RadialCase& c : cases) {
        VertexHelper vh;
        addFilledMesh(vh, {0, 0, 100, 100}, kUv, {FillMethod::Radial360, c.amount, c.origin, c.clockwise},
                      {});
        const std::string what =
            fmt::format("amount {} origin {} clockwise {}", c.amount, c.origin, c.clockwise);
        // On a square, whole eighths of a turn cover the same share of the area.
        if (std::fmod(c.amount * 8, 1.0f) == 0) {
            // 0.125 must cover 1250 of the 10000. The case of 0.6 comes to 4.8 eighths and is left
            // to the point checks, because area does not grow evenly with the angle inside an
            // eighth.
            EXPECT_NEAR(meshArea(vh), c.amount * 10000, 1) << what;
        }
        EXPECT_GT(meshArea(vh), 0) << what;
        EXPECT_TRUE(covers(vh, c.inside)) << what;
        EXPECT_FALSE(covers(vh, c.outside)) << what;
        for (const UiVertex& v : vh.vertices()) {
            EXPECT_GE(v.position.x, -1e-3f) << what;
            EXPECT_LE(v.position.x, 100 + 1e-3f) << what;
            EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-5f) << what << ": texture follows position";
        }
    }
}

TEST(ImageMeshTest, EmptyAndFullFillsAndSideCuts) {
    VertexHelper vh;
    addFilledMesh(vh, {0, 0, 100, 50}, kUv, {FillMethod::Radial360, 0, 0, true}, {});
    // An empty fill adds nothing, which is why the helper needs no clearing before the next one.
    EXPECT_EQ(vh.vertexCount(), 0);
    addFilledMesh(vh, {0, 0, 100, 50}, kUv, {FillMethod::Radial360, 1.5f, 0, true}, {});
    // An amount of 1.5 is treated as full: 100 × 50.
    EXPECT_NEAR(meshArea(vh), 5000, 0.01f);
    vh.clear();
    addFilledMesh(vh, {0, 0, 100, 50}, kUv, {FillMethod::Horizontal, 0.3f, 1, true}, {});
    // Origin 1 keeps the right 30 %, so the left edge is at 70 and its texture coordinate moves
    // along to 0.7.
    EXPECT_NEAR(vh.vertex(0).position.x, 70, 1e-4f) << "from the right";
    EXPECT_NEAR(vh.vertex(0).uv.x, 0.7f, 1e-5f);
    vh.clear();
    addFilledMesh(vh, {0, 0, 100, 50}, kUv, {FillMethod::Vertical, 0.4f, 0, true}, {});
    EXPECT_NEAR(meshArea(vh), 2000, 0.01f);
}

TEST(ImageMeshTest, SlicedCornersKeepTheirBorderAndShrinkWhenTooSmall) {
    VertexHelper vh;
    addSlicedMesh(vh, {0, 0, 300, 100}, kUv, {10, 20, 30, 40}, {0.1f, 0.2f, 0.3f, 0.4f}, {});
    // Nine quads with four vertices of their own, none shared between neighbours.
    EXPECT_EQ(vh.vertexCount(), 9 * 4);
    EXPECT_NEAR(meshArea(vh), 300 * 100, 0.01f);
    // The bottom left corner quad keeps 10 × 20 and samples the texture's corner.
    EXPECT_EQ(vh.vertex(2).position, (Vec2{10, 20}));
    EXPECT_NEAR(vh.vertex(2).uv.x, 0.1f, 1e-6f);
    vh.clear();
    // Left and right borders ask for 40 in a width of 20, so they are cut to 10 each.
    addSlicedMesh(vh, {0, 0, 20, 100}, kUv, {20, 0, 20, 0}, {0.2f, 0, 0.2f, 0}, {});
    EXPECT_NEAR(meshArea(vh), 20 * 100, 0.01f) << "borders shrink to meet in the middle";
    for (const UiVertex& v : vh.vertices())
        EXPECT_LE(v.position.x, 20.0f);
}

} // namespace
} // namespace wm
