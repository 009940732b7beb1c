/*
 * Sweeps a flat cross-section along a spline and joins neighbouring rows into an indexed triangle
 * mesh. buildRoadMesh first bounds the settings and fixes the number of rows, then has
 * addCrossSection append one row of vertices, normals and uvs per sampled distance. The index loop
 * comes last and relies on every row holding columns + 1 vertices, stored left to right.
 */
#include "platform/spline/RoadMeshBuilder.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>

namespace wm {
namespace {

void addCrossSection(Mesh& mesh, const SplineSample& s, const RoadMeshSettings& settings, int columns,
                     const Mat4& toMesh, const glm::mat3& normalToMesh) {
    // One normal serves the whole row, since the cross-section is straight; it needs normalizing
    // again because the matrix may scale.
    const Vec3 normal = glm::normalize(normalToMesh * s.up);
    const float v = s.distance / settings.uvLength;
    for (int j = 0; j <= columns; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(columns);
        const Vec3 p = s.position + s.right * ((u - 0.5f) * settings.width);
        mesh.vertices.emplace_back(toMesh * Vec4(p, 1.0f));
        mesh.normals.push_back(normal);
        mesh.uvs.emplace_back(u, v);
    }
}

} // namespace

Mesh buildRoadMesh(const Spline& spline, const RoadMeshSettings& settings, const Mat4& toMeshSpace) {
    Mesh mesh;
    mesh.name = "Road";
    const float length = spline.length();
    // Written as a negated comparison so that a NaN length also returns the empty mesh.
    if (!(length >= 1e-3f) || !std::isfinite(length)) return mesh;
    RoadMeshSettings s = settings;
    s.step = std::max(s.step, 0.01f);
    s.uvLength = s.uvLength > kEpsilon ? s.uvLength : 1.0f;
    const int columns = std::clamp(s.widthSegments, 1, RoadMeshSettings::kMaxWidthSegments);
    // Computed as a double so that a huge count is clamped before it becomes an int. A 10.2 m road
    // at step 0.5 gives ceil(20.4) + 1 = 22 rows.
    const double wanted = std::ceil(static_cast<double>(length) / s.step) + 1.0;
    const int sections =
        static_cast<int>(std::clamp(wanted, 2.0, static_cast<double>(RoadMeshSettings::kMaxSections)));
    if (columns != std::max(s.widthSegments, 1) || sections < wanted) {
        log::warning("road mesh: {} columns and {} cross-sections asked for; built with {} and {}",
                     s.widthSegments, wanted, columns, sections);
        // Stretches the spacing so that a capped row count still reaches the end: 30000 m in 20000
        // rows gives about 1.5 m.
        s.step = length / static_cast<float>(sections - 1);
    }
    // The inverse transpose keeps normals perpendicular to the surface under non-uniform scale; it
    // needs an invertible matrix.
    const glm::mat3 normalToMesh = glm::transpose(glm::inverse(glm::mat3(toMeshSpace)));

    mesh.vertices.reserve(static_cast<std::size_t>(sections * (columns + 1)));
    mesh.normals.reserve(mesh.vertices.capacity());
    mesh.uvs.reserve(mesh.vertices.capacity());
    for (int i = 0; i < sections; ++i) {
        // The last row rarely falls on a whole step: for 10.2 m, row 21 would sit at 10.5 and is
        // pulled back to 10.2.
        const float d = std::min(static_cast<float>(i) * s.step, length);
        addCrossSection(mesh, spline.evaluateAtDistance(d), s, columns, toMeshSpace, normalToMesh);
    }
    const auto row = static_cast<std::uint32_t>(columns + 1);
    mesh.indices.reserve(static_cast<std::size_t>((sections - 1) * columns * 6));
    for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(sections); ++i) {
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(columns); ++j) {
            // a → b runs along the road, a → d across it to the right: (a, b, c) faces up.
            const std::uint32_t a = i * row + j, b = a + row, c = b + 1, d = a + 1;
            // With one column a row has 2 vertices, so the first quad is a=0, b=2, c=3, d=1 and
            // yields (0,2,3) and (0,3,1).
            mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
        }
    }
    mesh.recalculateBounds();
    return mesh;
}

} // namespace wm
