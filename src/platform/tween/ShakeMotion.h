#pragma once
/// The motion of shakes and punches: offsets from a rest value as functions of progress, so
/// that both always end exactly where they began.

#include "platform/math/Math.h"
#include "platform/random/Random.h"

#include <vector>

namespace wm::shake {

/// Fills `path` with the waypoints of a shake: `vibrato` jolts per second of `seconds` (at
/// least two), each a random direction scaled per axis by `strength`, turned from the reverse
/// of the previous jolt by up to `randomness` degrees (0…180); with `fadeOut` the jolts shrink
/// linearly toward the end. The last waypoint is zero: the shake comes back to rest.
void buildPath(std::vector<Vec3>& path, float seconds, const Vec3& strength, int vibrato, float randomness,
               bool fadeOut, Random& random);

/// Offset along a shake path at `progress` (0…1): straight lines from rest through the
/// waypoints in equal time slices.
Vec3 pathOffset(const std::vector<Vec3>& path, float progress);

/// Offset of a punch at `progress` (0…1): `vibrato` + 1 half swings, the first toward `punch`
/// at full size, each later one smaller by the same step, alternately back past the rest value
/// by `elasticity` (0…1) of its size. Zero at 0 and at 1.
Vec3 punchOffset(const Vec3& punch, int vibrato, float elasticity, float progress);

} // namespace wm::shake
