#include "ui/IrisHole.h"

#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace wendmoor {
namespace {
constexpr int kSegments = 72;
constexpr float kTwoPi = 6.2831853f;
} // namespace

float IrisHole::holeRadius(float halfDiagonal, float scale, float openScale) {
    if (scale <= 1 || openScale <= 1) return 0;
    const float opened = std::min(1.0f, (scale - 1) / (openScale - 1));
    // On screen the rectangle is `scale` times larger: divide so the hole grows evenly there.
    return halfDiagonal * opened / scale;
}

void IrisHole::modifyMesh(wm::VertexHelper& vh) {
    if (!isActiveAndEnabled() || vh.vertexCount() == 0) return;
    wm::Vec2 lo = vh.vertex(0).position, hi = lo;
    for (const wm::UiVertex& v : vh.vertices()) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    const wm::Color32 cover = vh.vertex(0).color;
    const wm::Vec2 centre = (lo + hi) * 0.5f;
    const wm::Vec2 half = (hi - lo) * 0.5f;
    const float scale = transform().localScale().x;
    const float hole = holeRadius(glm::length(half), scale, openScale);
    const float rimOuter = hole > 0 ? hole + rimWidth / std::max(scale, 1.0f) : 0;
    vh.clear();
    // Rings from the hole out: the rim, then the cover out to the rectangle's edge (each ray
    // stretched to meet the edge), so the hole is round and the cover reaches every corner.
    for (int i = 0; i <= kSegments; ++i) {
        const float a = kTwoPi * static_cast<float>(i) / kSegments;
        const wm::Vec2 dir{std::cos(a), std::sin(a)};
        const float toEdge = std::min(std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f,
                                      std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f);
        const float edge = std::max(toEdge, rimOuter);
        vh.addVertex(centre + dir * hole, {0, 0}, rim);
        vh.addVertex(centre + dir * rimOuter, {0, 0}, rim);
        vh.addVertex(centre + dir * rimOuter, {0, 0}, cover);
        vh.addVertex(centre + dir * edge, {0, 0}, cover);
    }
    for (int i = 0; i < kSegments; ++i) {
        const int a = i * 4, b = (i + 1) * 4;
        for (int ring : {0, 2}) {
            vh.addTriangle(a + ring, a + ring + 1, b + ring + 1);
            vh.addTriangle(a + ring, b + ring + 1, b + ring);
        }
    }
}

} // namespace wendmoor
