#pragma once
/// UiRect and UiSpace: rectangles of the interface and the mapping of a rectangle's units to
/// screen pixels. Everything is y up, origin at the bottom left, like screen positions.

#include "platform/math/Math.h"

#include <algorithm>

namespace wm {

/// An axis-aligned rectangle: its bottom left corner and its size.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// Edges included, so a tap on a shared border hits both neighbours' rectangles.
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    static UiRect fromMinMax(Vec2 lo, Vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
    /// The overlap; empty (zero size) when there is none.
    UiRect intersect(const UiRect& o) const {
        const Vec2 lo = glm::max(min(), o.min());
        const Vec2 hi = glm::max(lo, glm::min(max(), o.max()));
        return fromMinMax(lo, hi);
    }
    bool overlaps(const UiRect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    friend bool operator==(const UiRect&, const UiRect&) = default;
};

/// Maps a rectangle's own units to screen pixels: screen = offset + scale · point. Each level
/// of the hierarchy multiplies in its scaling (the canvas's scale factor, an object's local scale).
struct UiSpace {
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};

    Vec2 apply(Vec2 p) const { return offset + scale * p; }
    /// Screen pixels back to this space's units (a zero scale maps everything to the offset).
    Vec2 unapply(Vec2 screen) const {
        return {scale.x != 0 ? (screen.x - offset.x) / scale.x : 0,
                scale.y != 0 ? (screen.y - offset.y) / scale.y : 0};
    }
    /// A rectangle of this space in screen pixels (corners sorted when a scale is negative).
    UiRect apply(const UiRect& r) const {
        const Vec2 a = apply(r.min()), b = apply(r.max());
        return UiRect::fromMinMax(glm::min(a, b), glm::max(a, b));
    }
    friend bool operator==(const UiSpace&, const UiSpace&) = default;
};

} // namespace wm
