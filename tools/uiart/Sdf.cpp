/*
 * Builds shapes as closures that return the distance from a point to the shape's edge. Combinators
 * hold copies of their operands, so a shape can be reused or reassigned freely, and evaluating a
 * compound evaluates all its parts.
 */
#include "Sdf.h"

#include <algorithm>
#include <cmath>

namespace wendmoor::uiart {

Sdf circle(Vec2 c, float r) {
    return [=](Vec2 p) { return glm::length(p - c) - r; };
}

Sdf box(Vec2 c, Vec2 half, float r) {
    return [=](Vec2 p) {
        // The half size includes the rounding: the corner arcs are centred `r` inside the sides.
        const Vec2 q = glm::abs(p - c) - half + Vec2{r, r};
        return glm::length(glm::max(q, Vec2{0, 0})) + std::min(std::max(q.x, q.y), 0.0f) - r;
    };
}

Sdf capsule(Vec2 a, Vec2 b, float r) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a, ba = b - a;
        const float len2 = glm::dot(ba, ba);
        // Clamping to the segment gives the round ends; when a equals b the shape is a circle.
        const float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(pa - ba * h) - r;
    };
}

Sdf polygon(std::vector<Vec2> v) {
    // Needs at least one point. `d` stays a squared distance until the final root, and j trails i
    // from the last point, which closes the outline.
    return [v = std::move(v)](Vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        bool inside = false;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const Vec2 e = v[j] - v[i], w = p - v[i];
            const float len2 = glm::dot(e, e);
            const Vec2 b = w - e * (len2 > 0 ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
            d = std::min(d, glm::dot(b, b));
            // Crossing test for the inside (even-odd).
            if ((v[i].y > p.y) != (v[j].y > p.y) &&
                p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
                inside = !inside;
        }
        return (inside ? -1.0f : 1.0f) * std::sqrt(d);
    };
}

Sdf ring(Vec2 c, float r, float w) {
    return [=](Vec2 p) { return std::fabs(glm::length(p - c) - r) - w * 0.5f; };
}

Sdf halfPlane(Vec2 point, Vec2 inward) {
    const Vec2 n = glm::normalize(inward);
    return [=](Vec2 p) { return -glm::dot(p - point, n); };
}

Sdf unite(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}

Sdf smoothUnite(Sdf a, Sdf b, float k) {
    return [=](Vec2 p) {
        const float da = a(p), db = b(p);
        // Where the distances differ by k or more this is a plain union. Where both are 0 and k is
        // 8, h is 0.5 and the result is -2. k must be above 0.
        const float h = std::clamp(0.5f + 0.5f * (db - da) / k, 0.0f, 1.0f);
        return wm::lerp(db, da, h) - k * h * (1 - h);
    };
}

Sdf subtract(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}

// Near a sharp corner the larger distance is less than the true one, so growing the result gives
// pointed corners, not round ones.
Sdf intersect(Sdf a, Sdf b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

Sdf grow(Sdf a, float d) {
    return [=](Vec2 p) { return a(p) - d; };
}

Sdf rotate(Sdf a, Vec2 c, float degrees) {
    // The sample point is turned the opposite way, which turns the shape by `degrees`.
    const float r = -degrees * wm::kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
    return [=](Vec2 p) {
        const Vec2 q = p - c;
        return a(c + Vec2{q.x * cs - q.y * sn, q.x * sn + q.y * cs});
    };
}

Sdf translate(Sdf a, Vec2 delta) {
    return [=](Vec2 p) { return a(p - delta); };
}

Sdf scale(Sdf a, Vec2 c, float k) {
    // Multiplying by k turns the distance back into picture pixels, so edges and outlines keep
    // their width.
    return [=](Vec2 p) { return a(c + (p - c) / k) * k; };
}

} // namespace wendmoor::uiart
