#pragma once
/// LoopType: what a looping tween does when one loop ends.

namespace wm {

/// How a tween (or a sequence) runs its second and later loops.
enum class LoopType {
    /// Every loop plays from the start value to the end value again.
    Restart,
    /// Loops alternate direction: start → end, then end → start along the same curve.
    Yoyo,
    /// Every loop continues from where the last one ended by the same change (a spin keeps spinning).
    /// Sequences loop as Restart.
    Incremental,
};

} // namespace wm
