#pragma once
/// Place: the lane a barrel or rocket comes down, as a sideways offset of `place` × kLaneWidth.

namespace wendmoor {

enum class Place : int {
    left = -1,
    center = 0,
    right = 1,
};

/// Metres between two neighbouring lanes.
inline constexpr float kLaneWidth = 1.3f;

inline float laneOffset(Place place) {
    return static_cast<float>(static_cast<int>(place)) * kLaneWidth;
}

} // namespace wendmoor
