#pragma once
/// ForceMode: how a force given to a rigid body is applied.

namespace wm {

enum class ForceMode {
    /// Newtons, applied over the next physics step (mass matters).
    Force,
    /// Metres per second squared, applied over the next step (mass ignored).
    Acceleration,
    /// Newton-seconds, applied at once (mass matters).
    Impulse,
    /// Metres per second added at once (mass ignored).
    VelocityChange,
};

} // namespace wm
