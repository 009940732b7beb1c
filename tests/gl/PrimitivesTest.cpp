/*
 * Checks the generated box, plane and sphere meshes as plain data, without drawing them. One test
 * compares each triangle's winding with its normals, the other measures how far the vertices
 * reach.
 */
#include "platform/gl/Primitives.h"

#include <gtest/gtest.h>

namespace wm::gl {
namespace {

// Culling keeps triangles that wind clockwise seen from the front: for each triangle,
// (b − a) × (c − a) must point the way its normals do, or the shape disappears on screen.
TEST(Primitives, EveryTriangleFacesTheWayItsNormalsPoint) {
    struct Case {
        const char* what;
        MeshData mesh;
    };
    const Case cases[] = {
        {"box", makeBox({1, 2, 3})},
        {"plane", makePlane({4, 6})},
        {"sphere", makeSphere(0.7f, 12, 8)},
    };
    for (const Case& c : cases) {
        // The loop below uses one index for positions and normals, so unequal lengths must stop
        // the test before it starts.
        ASSERT_EQ(c.mesh.normals.size(), c.mesh.positions.size()) << c.what;
        ASSERT_EQ(c.mesh.uvs.size(), c.mesh.positions.size()) << c.what;
        ASSERT_EQ(c.mesh.indices.size() % 3, 0u) << c.what;
        int facing = 0, degenerate = 0;
        for (std::size_t t = 0; t < c.mesh.indices.size(); t += 3) {
            const Vec3 a = c.mesh.positions[c.mesh.indices[t]], b = c.mesh.positions[c.mesh.indices[t + 1]],
                       e = c.mesh.positions[c.mesh.indices[t + 2]];
            const Vec3 face = glm::cross(b - a, e - a);
            // Where corners coincide the cross product is about zero and has no direction to
            // compare.
            if (glm::length(face) < 1e-6f) {
                ++degenerate; // the sphere's poles
                continue;
            }
            // Only the sign of the dot product matters, so the sum needs no normalising.
            const Vec3 normal = c.mesh.normals[c.mesh.indices[t]] + c.mesh.normals[c.mesh.indices[t + 1]] +
                                c.mesh.normals[c.mesh.indices[t + 2]];
            facing += glm::dot(face, normal) > 0 ? 1 : 0;
            EXPECT_GT(glm::dot(face, normal), 0) << c.what << " triangle " << t / 3;
        }
        EXPECT_GT(facing, 0) << c.what;
        // Keeps the test from passing on a mesh whose triangles were mostly skipped.
        EXPECT_LT(degenerate, facing) << c.what;
    }
}

TEST(Primitives, SizesAreFullExtents) {
    const MeshData box = makeBox({2, 4, 6});
    // Starting far outside the box lets the first vertex replace both bounds.
    Vec3 low(1e9f), high(-1e9f);
    for (const Vec3& p : box.positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    EXPECT_EQ(low, Vec3(-1, -2, -3));
    EXPECT_EQ(high, Vec3(1, 2, 3));
    // Unlike the box's sizes, the sphere's argument is a radius: vertices lie 0.7 from the origin.
    for (const Vec3& p : makeSphere(0.7f).positions)
        EXPECT_NEAR(glm::length(p), 0.7f, 1e-5f);
}

} // namespace
} // namespace wm::gl
