#pragma once
/// TweenTargets: reading start values from, and writing tweened values into, what a tween drives.

namespace wm {

struct Tween;

/// The border between a tween's timeline and its target (a transform or a getter/setter pair).
class TweenTargets {
public:
    /// Takes the start values from the target when the tween starts (after its delay) and
    /// works out the change to the end values.
    static void captureStart(Tween& tween);
    /// Writes the value at eased `progress` of loop `loop` (0 unless the loops are
    /// incremental) into the target. Progress 1 of loop 0 writes the end value exactly.
    static void apply(Tween& tween, int loop, float progress);
};

} // namespace wm
