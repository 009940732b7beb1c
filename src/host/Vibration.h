#pragma once
/// Vibration: pulses of the phone's vibrator through the host, at least 0.1 s of real time
/// apart. The player's vibration switch is not consulted here: a caller that honours it checks
/// it first.

#include <cstdint>

namespace wendmoor {

class Vibration {
public:
    static constexpr double kMinSpacingSeconds = 0.1;

    static void ShakePhone(std::int64_t timeMilSecond, int amplitude);
    static void ShakePhoneSequence(std::int64_t timeMilSecond, int amplitude, int repeat);
    /// Always sent, even right after a pulse.
    static void ShakeStop();

    /// Real (unscaled) seconds since start-up of the last accepted pulse.
    static inline double lastTime = 0;

private:
    /// Whether a pulse may go now; an allowed one moves lastTime.
    static bool AllowPulse();
};

} // namespace wendmoor
