/*
 * Converts colours between floats and bytes, blends them, and appends quads to a graphic's mesh.
 */
#include "platform/ui/VertexHelper.h"

#include <cmath>

namespace wm {
namespace {
std::uint8_t toByte(float v) {
    // Clamping first keeps the rounded value within 0 to 255, so the cast cannot wrap; 0.5 gives
    // 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f));
}
} // namespace

Color32 toColor32(const Color& c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

Color toColor(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Color32 lerpColor32(Color32 a, Color32 b, float t) {
    t = clamp01(t);
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(
            std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

void VertexHelper::addQuad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi, Color32 color) {
    // Taken before the vertices are added, so the indices point at this quad; after four earlier
    // vertices the triangles are 4, 5, 6 and 6, 7, 4.
    const int first = vertexCount();
    addVertex({lo.x, lo.y}, {uvLo.x, uvLo.y}, color);
    addVertex({lo.x, hi.y}, {uvLo.x, uvHi.y}, color);
    addVertex({hi.x, hi.y}, {uvHi.x, uvHi.y}, color);
    addVertex({hi.x, lo.y}, {uvHi.x, uvLo.y}, color);
    addTriangle(first, first + 1, first + 2);
    addTriangle(first + 2, first + 3, first);
}

} // namespace wm
