#pragma once
/// SplineSample: one point of a spline with its frame, as evaluation and projection return it.

#include "platform/math/Math.h"

namespace wm {

/// A point on a spline: where it is, which way the curve runs there and where its up is.
/// forward, up and right are unit vectors forming a left-handed frame (right = up × forward).
struct SplineSample {
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Vec3 up{0, 1, 0};
    Vec3 right{1, 0, 0};
    /// Share of the length from the start, 0…1.
    float fraction = 0;
    /// Metres along the curve from the start.
    float distance = 0;

    /// The rotation that turns (0, 0, 1) into forward and (0, 1, 0) into up.
    Quat rotation() const { return lookRotation(forward, up); }
};

} // namespace wm
