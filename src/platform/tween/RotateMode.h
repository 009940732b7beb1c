#pragma once
/// RotateMode: how a rotation tween travels toward its Euler target.

namespace wm {

/// The path a rotation tween takes from the current rotation to the target Euler angles.
enum class RotateMode {
    /// The shortest arc between the two orientations (never more than 180°). A target exactly
    /// half a turn away turns the way the Euler angles point.
    Fast,
    /// Each Euler angle runs from its current value to the target value as written, so
    /// (0, 720, 0) from (0, 0, 0) turns twice about y.
    FullTurn,
};

} // namespace wm
