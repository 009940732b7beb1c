#pragma once
/// Particle: one live billboard of a particle system.

#include "platform/math/Math.h"

namespace wm {

/// A camera-facing square, in the system's simulation space (its object's space, or the
/// world when the system simulates in world space).
struct Particle {
    Vec3 position{0, 0, 0};
    /// Metres per second.
    Vec3 velocity{0, 0, 0};
    /// Edge length in metres, after the size over life.
    float size = 1;
    float startSize = 1;
    /// After the colour over life.
    Color color;
    Color startColor;
    /// Seconds since it was emitted, and seconds it lives.
    float age = 0;
    float lifetime = 1;
};

} // namespace wm
