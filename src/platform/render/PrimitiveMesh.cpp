/*
 * Builds the basic shapes from formulas and hands out shared instances of them. A builder lays
 * down vertices with their normals and joins them by index into quads and triangles; the winding
 * is derived from the normals, so the normals must be in place before any triangle is added. Round
 * shapes are stacks of rings about the y axis, joined in pairs. The lookup functions fill their
 * tables on the first call and afterwards only return pointers from them, so users of one entry
 * share a single read-only mesh.
 */
#include "platform/render/PrimitiveMesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace wm {
namespace {

// Positions, normals and uvs grow together, so the returned index is valid in all three. The
// normal may come in at any length except zero, which cannot be normalised.
std::uint32_t addVertex(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
    m.vertices.push_back(p);
    m.normals.push_back(glm::normalize(n));
    m.uvs.push_back(uv);
    return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

/// Adds a triangle wound so that its front faces the way its vertex normals point; a
/// triangle without area (a pole of a sphere) is left out.
void addTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 face = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // The cross product is twice the triangle's area, and one this short gives no reliable
    // direction for the test below. The limit is absolute: a right triangle with legs of 0.00003
    // gives 9e-10 and is dropped as well.
    if (glm::length(face) < 1e-9f) return;
    const Vec3 outward = m.normals[a] + m.normals[b] + m.normals[c];
    // Swapping two corners reverses the winding, so callers may list corners in either direction.
    if (glm::dot(face, outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

void addQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // The split runs along the diagonal from a to c, so the corners must follow the outline; a
    // crossed order would make the two triangles overlap.
    addTriangle(m, a, b, c);
    addTriangle(m, a, c, d);
}

void finish(Mesh& m, std::string name) {
    // Has to run after the last vertex is added, since the bounds are taken from the mesh as it
    // stands.
    m.name = std::move(name);
    m.recalculateBounds();
}

/// One ring of a surface of revolution about y: `segments` + 1 vertices (the seam repeats).
std::uint32_t addRing(Mesh& m, float radius, float y, const Vec3& normalTilt, float v, int segments) {
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    // The last vertex sits where the first does but has u = 1 instead of 0. Sharing one vertex
    // would run the whole texture backwards across the last segment. The divisions need segments
    // to be at least 1.
    for (int i = 0; i <= segments; ++i) {
        const float phi = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vec3 around{std::cos(phi), 0, std::sin(phi)};
        // normalTilt: (horizontal share, vertical component) of the normal at this ring.
        const Vec3 n = around * normalTilt.x + Vec3(0, normalTilt.y, 0);
        addVertex(m, around * radius + Vec3(0, y, 0), n,
                  {static_cast<float>(i) / static_cast<float>(segments), v});
    }
    return first;
}

void connectRings(Mesh& m, std::uint32_t lower, std::uint32_t upper, int segments) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        // Both rings must have been made with the same segment count. The repeated seam vertex
        // lets i + 1 stay inside the ring without wrapping: with 24 segments the last quad uses
        // vertices 23 and 24.
        addQuad(m, lower + i, upper + i, upper + i + 1, lower + i + 1);
    }
}

/// A flat disc facing `normalY` (±1) at height y.
void addCap(Mesh& m, float radius, float y, float normalY, int segments) {
    // The cap gets its own rim vertices even where a side ring already lies there, because its
    // normals point along y; shared ones would shade the edge as if it were rounded.
    const std::uint32_t centre = addVertex(m, {0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i <= segments; ++i) {
        const float phi = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        addVertex(m, {std::cos(phi) * radius, y, std::sin(phi) * radius}, {0, normalY, 0},
                  {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i)
        addTriangle(m, centre, first + i, first + i + 1);
}

} // namespace

namespace primitives {

Mesh box(const Vec3& size) {
    Mesh m;
    const Vec3 h = size * 0.5f;
    const Vec3 faces[] = {kRight, -kRight, kUp, -kUp, kForward, -kForward};
    for (const Vec3& n : faces) {
        // The face's second axis must not be parallel to its normal, or the cross product below
        // would be zero; the top and bottom faces therefore use forward instead of up.
        const Vec3 w = std::fabs(n.y) > 0.5f ? kForward : kUp;
        const Vec3 r = glm::cross(w, -n);
        const Vec3 c = n * h;
        auto corner = [&](float x, float y) {
            // Each axis is a unit vector along x, y or z, so the dot product picks the matching
            // half size. For size (2, 4, 6) and the +x face, the centre is (1, 0, 0), r is +z and
            // w is +y, and corner(1, 1) gives (1, 2, 3).
            return c + r * (x * glm::dot(glm::abs(r), h)) + w * (y * glm::dot(glm::abs(w), h));
        };
        // Each face has four vertices of its own, 24 in total, which keeps the edges hard.
        const std::uint32_t a = addVertex(m, corner(-1, -1), n, {0, 0});
        const std::uint32_t b = addVertex(m, corner(-1, 1), n, {0, 1});
        const std::uint32_t cc = addVertex(m, corner(1, 1), n, {1, 1});
        const std::uint32_t d = addVertex(m, corner(1, -1), n, {1, 0});
        addQuad(m, a, b, cc, d);
    }
    finish(m, "Box");
    return m;
}

Mesh sphere(float radius, int segments, int rings) {
    Mesh m;
    std::uint32_t previous = 0;
    for (int j = 0; j <= rings; ++j) {
        const float theta = kPi * static_cast<float>(j) / static_cast<float>(rings);
        const float s = std::sin(theta), c = std::cos(theta);
        // Rows run from the top pole down, with v falling from 1 to 0. The sine and cosine serve
        // as both position and normal, since a sphere's normal points straight out from its
        // centre.
        const std::uint32_t ring = addRing(m, radius * s, radius * c, {s, c, 0},
                                           1 - static_cast<float>(j) / static_cast<float>(rings), segments);
        if (j > 0) connectRings(m, ring, previous, segments);
        previous = ring;
    }
    finish(m, "Sphere");
    return m;
}

Mesh capsule(float radius, float height, int segments, int rings) {
    Mesh m;
    // Half the length of the straight part: height 2 and radius 0.5 give 0.5. A height below twice
    // the radius gives 0, so the shape becomes a sphere that is taller than the height asked for.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::uint32_t previous = 0;
    bool havePrevious = false;
    // Top cap from its pole to the equator, then the bottom cap from the equator down; the
    // quads between the two equators are the straight part.
    for (int cap = 0; cap < 2; ++cap) {
        for (int j = 0; j <= rings; ++j) {
            // The equator is laid down twice, as the last row of the first cap and the first row
            // of the second, at +half and -half.
            const float theta =
                kPi * 0.5f * (static_cast<float>(cap) + static_cast<float>(j) / static_cast<float>(rings));
            const float s = std::sin(theta), c = std::cos(theta);
            const float y = radius * c + (cap == 0 ? half : -half);
            // v follows the height rather than the angle, so the texture is not squeezed on the
            // straight part. With height 2 the equators at y = 0.5 and -0.5 get v = 0.75 and 0.25.
            const float v = 0.5f + y / std::max(height, kEpsilon);
            const std::uint32_t ring = addRing(m, radius * s, y, {s, c, 0}, v, segments);
            if (havePrevious) connectRings(m, ring, previous, segments);
            previous = ring;
            havePrevious = true;
        }
    }
    finish(m, "Capsule");
    return m;
}

Mesh cylinder(float radius, float height, int segments) {
    Mesh m;
    const float h = height * 0.5f;
    const std::uint32_t bottom = addRing(m, radius, -h, {1, 0, 0}, 0, segments);
    const std::uint32_t top = addRing(m, radius, h, {1, 0, 0}, 1, segments);
    connectRings(m, bottom, top, segments);
    addCap(m, radius, h, 1, segments);
    addCap(m, radius, -h, -1, segments);
    finish(m, "Cylinder");
    return m;
}

Mesh quad(const Vec2& size) {
    Mesh m;
    const Vec2 h = size * 0.5f;
    const Vec3 n = -kForward;
    const std::uint32_t a = addVertex(m, {-h.x, -h.y, 0}, n, {0, 0});
    const std::uint32_t b = addVertex(m, {-h.x, h.y, 0}, n, {0, 1});
    const std::uint32_t c = addVertex(m, {h.x, h.y, 0}, n, {1, 1});
    const std::uint32_t d = addVertex(m, {h.x, -h.y, 0}, n, {1, 0});
    addQuad(m, a, b, c, d);
    finish(m, "Quad");
    return m;
}

Mesh plane(const Vec2& size, int cells) {
    Mesh m;
    // At least one cell, which also keeps the divisions below from dividing by zero.
    const int n = std::max(cells, 1);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n),
                        v = static_cast<float>(j) / static_cast<float>(n);
            addVertex(m, {(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, kUp, {u, v});
        }
    }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(n); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
            // Vertices are stored row by row and shared by neighbouring cells. With 10 cells a row
            // holds 11, so the cell at i = 2, j = 1 starts at 13 and its neighbour in the next row
            // is 24.
            const std::uint32_t a = j * row + i;
            addQuad(m, a, a + row, a + row + 1, a + 1);
        }
    }
    finish(m, "Plane");
    return m;
}

} // namespace primitives

std::shared_ptr<const Mesh> primitiveMesh(PrimitiveType type) {
    // The entries stand in the order of the enum's values, with the empty one for None; a new
    // shape has to be added in both places.
    static const std::array<std::shared_ptr<const Mesh>, 7> meshes = {
        nullptr,
        std::make_shared<const Mesh>(primitives::box()),
        std::make_shared<const Mesh>(primitives::sphere()),
        std::make_shared<const Mesh>(primitives::capsule()),
        std::make_shared<const Mesh>(primitives::cylinder()),
        std::make_shared<const Mesh>(primitives::quad()),
        std::make_shared<const Mesh>(primitives::plane()),
    };
    // A negative value turns into a huge unsigned one, so the single comparison rejects numbers on
    // both sides of the range.
    const auto index = static_cast<std::size_t>(type);
    return index < meshes.size() ? meshes[index] : nullptr;
}

std::shared_ptr<const Mesh> coarserPrimitiveMesh(PrimitiveType type, int detail) {
    // Segments around and rings (per cap for the capsule) at each coarser detail.
    static const std::array<std::shared_ptr<const Mesh>, 2> spheres = {
        std::make_shared<const Mesh>(primitives::sphere(0.5f, 12, 8)),
        std::make_shared<const Mesh>(primitives::sphere(0.5f, 8, 6)),
    };
    static const std::array<std::shared_ptr<const Mesh>, 2> capsules = {
        std::make_shared<const Mesh>(primitives::capsule(0.5f, 2, 12, 4)),
        std::make_shared<const Mesh>(primitives::capsule(0.5f, 2, 8, 3)),
    };
    if (detail <= 0) return primitiveMesh(type);
    // Detail 1 gives index 0; 2 and anything above give index 1.
    const auto index = static_cast<std::size_t>(std::min(detail, kCoarsestDetail) - 1);
    if (type == PrimitiveType::Sphere) return spheres[index];
    if (type == PrimitiveType::Capsule) return capsules[index];
    return primitiveMesh(type);
}

std::string_view primitiveName(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Box:
        return "Box";
    case PrimitiveType::Sphere:
        return "Sphere";
    case PrimitiveType::Capsule:
        return "Capsule";
    case PrimitiveType::Cylinder:
        return "Cylinder";
    case PrimitiveType::Quad:
        return "Quad";
    case PrimitiveType::Plane:
        return "Plane";
    case PrimitiveType::None:
        break;
    }
    // Reached by None and by numbers outside the enum.
    return "None";
}

} // namespace wm
