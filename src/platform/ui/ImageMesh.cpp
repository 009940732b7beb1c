/*
 * Builds the quads and triangles for an image's rectangle and appends them to the VertexHelper.
 * addSimpleMesh gives one quad, addSlicedMesh up to nine, and addFilledMesh either a quad cut
 * along one axis or, through addRadial, a fan round the centre. Partly filled shapes take their
 * texture coordinates from uvAt, so the picture is cut off and not squeezed.
 */
#include "platform/ui/ImageMesh.h"

#include <array>
#include <cmath>

namespace wm {
namespace {

/// The texture coordinate of a point of the rect.
Vec2 uvAt(const UiRect& rect, const Vec4& uv, Vec2 p) {
    const Vec2 t{rect.width > 0 ? (p.x - rect.x) / rect.width : 0,
                 rect.height > 0 ? (p.y - rect.y) / rect.height : 0};
    return {lerp(uv.x, uv.z, t.x), lerp(uv.y, uv.w, t.y)};
}

/// Where a ray from the centre at `angle` (radians, 0 to the right, anticlockwise) leaves the rect.
Vec2 edgePoint(const UiRect& rect, float angle) {
    const Vec2 c = rect.center();
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    const float dx = std::cos(angle), dy = std::sin(angle);
    // A ray almost parallel to a pair of sides does not reach them; the huge distance leaves the
    // choice to the other pair and avoids dividing by zero.
    const float tx = std::fabs(dx) > kEpsilon ? hw / std::fabs(dx) : 1e30f;
    const float ty = std::fabs(dy) > kEpsilon ? hh / std::fabs(dy) : 1e30f;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

void addRadial(VertexHelper& vh, const UiRect& rect, const Vec4& uv, const FillSpec& fill, Color32 color) {
    // Origins 0 to 3 start at the low-y side, the right, the high-y side and the left; other
    // values are clamped into that range.
    static constexpr std::array<float, 4> kStart{-kPi / 2, 0, kPi / 2, kPi};
    const float start = kStart[static_cast<std::size_t>(std::clamp(fill.origin, 0, 3))];
    const float sweep = clamp01(fill.amount) * 2 * kPi * (fill.clockwise ? -1.0f : 1.0f);
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    // The corners' angles, anticlockwise from the right.
    const float a = std::atan2(hh, hw);
    const std::array<float, 4> corners{a, kPi - a, kPi + a, 2 * kPi - a};

    const int centre = vh.vertexCount();
    const Vec2 c = rect.center();
    vh.addVertex(c, uvAt(rect, uv, c), color);
    auto addEdge = [&](float angle) {
        const Vec2 p = edgePoint(rect, angle);
        vh.addVertex(p, uvAt(rect, uv, p), color);
    };
    addEdge(start);
    // Corners strictly inside the sweep, in sweep order.
    const float length = std::fabs(sweep);
    std::array<float, 4> passed{};
    int count = 0;
    for (float corner : corners) {
        float d = fill.clockwise ? start - corner : corner - start;
        // Brings the distance into 0 to 360 degrees, also when it is negative. For a quarter sweep
        // clockwise from origin 2 (90 degrees) on a square, the corner at 45 gives 45 and is kept;
        // the one at 135 gives -45, then 315, and is dropped.
        d = std::fmod(std::fmod(d, 2 * kPi) + 2 * kPi, 2 * kPi);
        // A corner on the start or end edge is left out, as that point is added anyway and a
        // second one would give an empty triangle.
        if (d > kEpsilon && d < length - kEpsilon) passed[static_cast<std::size_t>(count++)] = d;
    }
    // At most four: a plain insertion sort.
    for (int i = 1; i < count; ++i) {
        // The corner list runs anticlockwise from the right, so distances can come unsorted: a
        // nearly full clockwise sweep from 90 degrees on a square yields 45, 315, 225, 135.
        for (int j = i;
             j > 0 && passed[static_cast<std::size_t>(j)] < passed[static_cast<std::size_t>(j - 1)]; --j)
            std::swap(passed[static_cast<std::size_t>(j)], passed[static_cast<std::size_t>(j - 1)]);
    }
    for (int i = 0; i < count; ++i)
        addEdge(start + (fill.clockwise ? -passed[static_cast<std::size_t>(i)]
                                        : passed[static_cast<std::size_t>(i)]));
    addEdge(start + sweep);
    // The index order flips with the direction, so both fans wind the same way.
    for (int i = centre + 1; i + 1 < vh.vertexCount(); ++i) {
        if (fill.clockwise)
            vh.addTriangle(centre, i + 1, i);
        else
            vh.addTriangle(centre, i, i + 1);
    }
}

} // namespace

void addSimpleMesh(VertexHelper& vh, const UiRect& rect, const Vec4& uv, Color32 color) {
    vh.addQuad(rect.min(), rect.max(), {uv.x, uv.y}, {uv.z, uv.w}, color);
}

void addSlicedMesh(VertexHelper& vh, const UiRect& rect, const Vec4& uv, const Vec4& border,
                   const Vec4& uvBorder, Color32 color) {
    Vec4 b = border;
    // Borders that do not fit shrink in proportion, so the corners meet without overlapping.
    if (b.x + b.z > rect.width && b.x + b.z > 0) {
        // Borders of 30 and 10 in a width of 20 give k = 0.5 and become 15 and 5.
        const float k = rect.width / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > rect.height && b.y + b.w > 0) {
        const float k = rect.height / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    const std::array<float, 4> xs{rect.x, rect.x + b.x, rect.x + rect.width - b.z, rect.x + rect.width};
    const std::array<float, 4> ys{rect.y, rect.y + b.y, rect.y + rect.height - b.w, rect.y + rect.height};
    const float uw = uv.z - uv.x, vh_ = uv.w - uv.y;
    // The texture shares do not shrink with the borders, so a squeezed corner still shows its
    // whole border.
    const std::array<float, 4> us{uv.x, uv.x + uvBorder.x * uw, uv.z - uvBorder.z * uw, uv.z};
    const std::array<float, 4> vs{uv.y, uv.y + uvBorder.y * vh_, uv.w - uvBorder.w * vh_, uv.w};
    for (std::size_t j = 0; j < 3; ++j) {
        for (std::size_t i = 0; i < 3; ++i) {
            // Empty cells are skipped; with no borders at all only the middle quad remains.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            vh.addQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
        }
    }
}

void addFilledMesh(VertexHelper& vh, const UiRect& rect, const Vec4& uv, const FillSpec& fill,
                   Color32 color) {
    const float amount = clamp01(fill.amount);
    if (amount <= 0 || rect.empty()) return;
    if (fill.method == FillMethod::Radial360) {
        if (amount >= 1) return addSimpleMesh(vh, rect, uv, color);
        return addRadial(vh, rect, uv, fill, color);
    }
    Vec2 lo = rect.min(), hi = rect.max();
    const int axis = fill.method == FillMethod::Vertical ? 1 : 0;
    // A quarter of a 200 wide rectangle leaves 50: the right end for origin 1, the left end for
    // any other.
    const float cut = rect.size()[axis] * amount;
    if (fill.origin == 1)
        lo[axis] = hi[axis] - cut;
    else
        hi[axis] = lo[axis] + cut;
    vh.addQuad(lo, hi, uvAt(rect, uv, lo), uvAt(rect, uv, hi), color);
}

} // namespace wm
