#pragma once
/// The two things the moving obstacles ask of the world: the height of the ground below a
/// point, and where the runner is.

#include "platform/math/Math.h"

#include <optional>

namespace wm {
class Engine;
}

namespace wendmoor {

/// Casts a ray straight down from `origin`, at most `maxDistance` metres, against the layer
/// mask ~(index of the layer "Ground") — the complement of the layer's number, as the road
/// content has always been probed — and accepts the hit only on an object tagged "Ground" or
/// "Road" (the road's own tag, so a mover finds the road it runs on).
/// The world height of that hit, or nothing.
std::optional<float> groundHeightBelow(const wm::Engine& engine, const wm::Vec3& origin, float maxDistance);

/// The world position of the runner: the player's spline follower. Nothing while there is no
/// player or it has no follower yet.
std::optional<wm::Vec3> runnerPosition();

/// Whether the runner is closer than `distance` to `point`; false while there is no runner.
bool runnerWithin(const wm::Vec3& point, float distance);

/// Whether the runner's locomotion mode is Fly (exempt from walls, holes and jumps).
bool runnerFlies();

} // namespace wendmoor
