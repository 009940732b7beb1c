/*
 * Recolours a mesh in two passes: the first finds its bounding box, the second blends each vertex
 * by its relative place in that box.
 */
#include "ui/Gradient.h"

#include <algorithm>

namespace wendmoor {

void Gradient::modifyMesh(wm::VertexHelper& vh) {
    if (!isActiveAndEnabled()) return;
    std::vector<wm::UiVertex>& vertices = vh.vertices();
    if (vertices.empty()) return;
    // Starting at a real vertex, not at zero, keeps the bounds right for a mesh that lies wholly
    // to one side of the origin.
    wm::Vec2 lo = vertices.front().position;
    wm::Vec2 hi = lo;
    for (const wm::UiVertex& v : vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    const bool vertical = direction == Direction::Vertical;
    const float start = vertical ? lo.y : lo.x;
    const float extent = vertical ? hi.y - lo.y : hi.x - lo.x;
    // Vertical runs from twoColor at the bottom to oneColor at the top.
    const wm::Color32 from = vertical ? twoColor : oneColor;
    const wm::Color32 to = vertical ? oneColor : twoColor;
    for (wm::UiVertex& v : vertices) {
        const float along = vertical ? v.position.y : v.position.x;
        const float t = extent > 0 ? (along - start) / extent : 0.0f;
        v.color = wm::lerpColor32(from, to, t);
    }
}

} // namespace wendmoor
