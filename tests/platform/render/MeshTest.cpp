/*
 * Checks the built-in primitive meshes, the lookup of meshes by key and the reading of meshes from
 * JSON. The primitive test takes a table of shapes through the same steps: sharing, validation,
 * bounds, then each vertex and each triangle. The key lookups are compared by pointer with the
 * shared primitives, and unknown keys must give null and a log line. The JSON tests cover one good
 * triangle and a table of broken documents, each with a word its error has to contain.
 */
#include "platform/render/Mesh.h"

#include "platform/log/Log.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

namespace wm {
namespace {

struct PrimitiveCase {
    PrimitiveType type;
    // Full extent along x, y and z, compared with the mesh bounds; a flat shape has 0 on the axis
    // it is flat along.
    Vec3 size;
    /// Closed around its centre: every normal points away from it.
    bool closed;
};

TEST(PrimitiveMesh, BuiltInShapesHaveTheirSizeAndOutwardNormals) {
    const PrimitiveCase cases[] = {
        {PrimitiveType::Box, {1, 1, 1}, true},     {PrimitiveType::Sphere, {1, 1, 1}, true},
        {PrimitiveType::Capsule, {1, 2, 1}, true}, {PrimitiveType::Cylinder, {1, 2, 1}, true},
        {PrimitiveType::Quad, {1, 1, 0}, false},   {PrimitiveType::Plane, {10, 0, 10}, false},
    };
    for (const PrimitiveCase& c : cases) {
        const std::string name(primitiveName(c.type));
        const std::shared_ptr<const Mesh> mesh = primitiveMesh(c.type);
        // An ASSERT, not an EXPECT, since the lines below dereference the mesh and index normals
        // and uvs by vertex number.
        ASSERT_NE(mesh, nullptr) << name;
        EXPECT_EQ(mesh, primitiveMesh(c.type)) << name << " is built once and shared";
        std::string error;
        EXPECT_TRUE(mesh->validate(error)) << name << ": " << error;
        EXPECT_GT(mesh->triangleCount(), 0u) << name;
        ASSERT_EQ(mesh->normals.size(), mesh->vertexCount()) << name;
        ASSERT_EQ(mesh->uvs.size(), mesh->vertexCount()) << name;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(mesh->bounds.size()[axis], c.size[axis], 1e-3f) << name << " axis " << axis;
            EXPECT_NEAR(mesh->bounds.center()[axis], 0, 1e-3f) << name;
        }
        for (std::size_t i = 0; i < mesh->vertexCount(); ++i) {
            EXPECT_NEAR(glm::length(mesh->normals[i]), 1, 1e-4f) << name;
            if (c.closed) {
                // The vertex position doubles as the vector from the centre, which works because
                // the bounds are centred on the origin.
                EXPECT_GE(glm::dot(mesh->normals[i], mesh->vertices[i]), -1e-4f) << name;
            }
            EXPECT_GE(mesh->uvs[i].x, 0.0f);
            EXPECT_LE(mesh->uvs[i].x, 1.0f);
        }
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            const Vec3 a = mesh->vertices[mesh->indices[i]], b = mesh->vertices[mesh->indices[i + 1]],
                       cc = mesh->vertices[mesh->indices[i + 2]];
            // The sum of the corner normals gives the side the triangle should face. Only the sign
            // of the dot product counts, so neither vector is normalised; the strict comparison
            // also fails a triangle without area.
            const Vec3 n = mesh->normals[mesh->indices[i]] + mesh->normals[mesh->indices[i + 1]] +
                           mesh->normals[mesh->indices[i + 2]];
            EXPECT_GT(glm::dot(glm::cross(b - a, cc - a), n), 0)
                << name << " triangle " << i / 3 << " winds to its front";
        }
    }
    EXPECT_EQ(primitiveMesh(PrimitiveType::None), nullptr);
    // A value outside the table above must end in null too, like None.
    EXPECT_EQ(primitiveMesh(static_cast<PrimitiveType>(42)), nullptr);
}

TEST(PrimitiveMesh, QuadFacesACameraLookingAlongForward) {
    const Mesh quad = primitives::quad();
    for (const Vec3& n : quad.normals)
        EXPECT_EQ(n, -kForward);
}

TEST(MeshLibrary, BuiltInNamesAndUnknownKeys) {
    EXPECT_EQ(meshByKey("Box"), primitiveMesh(PrimitiveType::Box));
    EXPECT_EQ(meshByKey("Builtin/Capsule"), primitiveMesh(PrimitiveType::Capsule));
    // Starts after the two lookups that succeed, so the captured lines belong to the unknown keys.
    LogCapture logs;
    EXPECT_EQ(meshByKey("Builtin/Teapot"), nullptr);
    EXPECT_EQ(meshByKey("No_Such_Mesh"), nullptr);
    EXPECT_TRUE(logs.contains("Builtin/Teapot"));
    EXPECT_TRUE(logs.contains("No_Such_Mesh"));
}

TEST(Mesh, FromJsonReadsAndComputesMissingNormals) {
    std::string error;
    // The edges from the first corner are (0,0,1) and (1,0,1); their cross product is (0,1,0),
    // hence the normals expected to point up.
    const auto doc = nlohmann::json::parse(R"({"vertices": [0,0,0, 0,0,1, 1,0,1], "uvs": [0,0, 0,1, 1,1],
                                               "indices": [0,1,2]})");
    const auto mesh = Mesh::fromJson(doc, "Tri", error);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_EQ(mesh->name, "Tri");
    ASSERT_EQ(mesh->normals.size(), 3u);
    for (const Vec3& n : mesh->normals)
        EXPECT_NEAR(n.y, 1, 1e-5f) << "front face up, as the winding says";
    EXPECT_EQ(mesh->bounds.max, Vec3(1, 0, 1));
}

TEST(Mesh, FromJsonRejectsBrokenDocuments) {
    struct Case {
        const char* json;
        const char* complaint;
    };
    // Among the faults: five numbers do not make whole vertices, two indices do not make a
    // triangle, and index 3 is one past the last of three vertices.
    const Case cases[] = {
        {R"([1, 2])", "JSON object"},
        {R"({"indices": [0]})", "vertices"},
        {R"({"vertices": [0,0,0, 1,1], "indices": []})", "vertices"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1]})", "triangles"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,3]})", "vertex 3"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "indices": [0,1,-2]})", "indices"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "uvs": [0,0], "indices": [0,1,2]})", "uvs"},
        {R"({"vertices": [0,0,0, 1,0,0, 0,1,0], "normals": ["up"], "indices": [0,1,2]})", "normals"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Mesh::fromJson(nlohmann::json::parse(c.json), "Bad", error), nullptr) << c.json;
        // The complaint may stand anywhere in the message, so the wording around it can change
        // freely.
        EXPECT_NE(error.find(c.complaint), std::string::npos) << c.json << " gave: " << error;
    }
}

} // namespace
} // namespace wm
