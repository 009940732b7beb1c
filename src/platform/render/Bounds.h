#pragma once
/// Bounds: an axis-aligned box, as meshes and renderers report their extent.

#include "platform/math/Math.h"

namespace wm {

/// The smallest axis-aligned box around a set of points. A default box is empty: the first
/// point encapsulated becomes its min and max.
struct Bounds {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};
    bool empty = true;

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    bool contains(const Vec3& p, float tolerance = 0) const {
        return !empty && p.x >= min.x - tolerance && p.y >= min.y - tolerance && p.z >= min.z - tolerance &&
               p.x <= max.x + tolerance && p.y <= max.y + tolerance && p.z <= max.z + tolerance;
    }
    void encapsulate(const Vec3& p) {
        if (empty) {
            min = max = p;
            empty = false;
            return;
        }
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    /// The world box around this box carried by `m` (a box around its eight moved corners).
    Bounds transformed(const Mat4& m) const {
        Bounds out;
        if (empty) return out;
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
            out.encapsulate(Vec3(m * Vec4(corner, 1.0f)));
        }
        return out;
    }
};

} // namespace wm
