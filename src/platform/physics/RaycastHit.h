#pragma once
/// RaycastHit: where a ray query struck a collider.

#include "platform/math/Math.h"

namespace wm {

class Collider;

struct RaycastHit {
    /// World position of the hit.
    Vec3 point{0, 0, 0};
    /// Surface normal at the hit, facing the ray's origin side.
    Vec3 normal{0, 1, 0};
    /// Metres from the ray's origin.
    float distance = 0;
    /// The collider struck; valid until it leaves the world.
    Collider* collider = nullptr;
};

} // namespace wm
