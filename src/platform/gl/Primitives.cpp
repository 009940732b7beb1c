#include "platform/gl/Primitives.h"

#include <array>

namespace wm::gl {
namespace {

/// Adds a quad with corners a, b, c, d in clockwise order seen from the front.
void addQuad(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Vec2 uvScale = {1, 1}) {
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {a, b, c, d});
    mesh.normals.insert(mesh.normals.end(), {normal, normal, normal, normal});
    mesh.uvs.insert(mesh.uvs.end(), {Vec2(0, 0), Vec2(0, uvScale.y), uvScale, Vec2(uvScale.x, 0)});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

MeshData makeBox(Vec3 size) {
    MeshData mesh;
    const Vec3 h = size * 0.5f;
    // Each face: its normal n and two in-plane axes u (right) and v (up) seen from outside,
    // with u × v = −n in a left-handed frame, so corners go clockwise on screen.
    struct Face {
        Vec3 n, u, v;
    };
    const std::array<Face, 6> faces{{
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  // front (faces the camera behind)
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  // back
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   // right
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, // left
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, // bottom
    }};
    for (const Face& f : faces) {
        const Vec3 c = f.n * h, u = f.u * h, v = f.v * h;
        addQuad(mesh, c - u - v, c - u + v, c + u + v, c + u - v, f.n);
    }
    return mesh;
}

MeshData makePlane(Vec2 size, Vec2 uvRepeat) {
    MeshData mesh;
    const float x = size.x * 0.5f, z = size.y * 0.5f;
    addQuad(mesh, {-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}, {0, 1, 0}, uvRepeat);
    return mesh;
}

MeshData makeSphere(float radius, int segments, int rings) {
    MeshData mesh;
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    for (int r = 0; r <= rings; ++r) {
        const float polar = kPi * float(r) / float(rings); // 0 at the top
        for (int s = 0; s <= segments; ++s) {
            const float azimuth = 2 * kPi * float(s) / float(segments);
            const Vec3 n{std::sin(polar) * std::sin(azimuth), std::cos(polar),
                         std::sin(polar) * std::cos(azimuth)};
            mesh.positions.push_back(n * radius);
            mesh.normals.push_back(n);
            mesh.uvs.emplace_back(float(s) / float(segments), 1.0f - float(r) / float(rings));
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            const std::uint32_t a = r * row + s, b = a + row, c = b + 1, d = a + 1;
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
    }
    return mesh;
}

} // namespace wm::gl
