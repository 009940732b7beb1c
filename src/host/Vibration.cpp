/*
 * Limits single pulses and sequences through one shared lastTime, so either kind can hold back the
 * other, and passes the accepted ones to the host.
 */
#include "host/Vibration.h"

#include "host/HostCall.h"
#include "platform/scene/Engine.h"

namespace wendmoor {

bool Vibration::AllowPulse() {
    const wm::Engine* engine = wm::Engine::current();
    // Without an engine the time reads 0, so no pulse passes while lastTime is 0 or later.
    const double now = engine ? engine->clock().unscaledTime : 0.0;
    if (now - lastTime < kMinSpacingSeconds) return false;
    // Refused pulses leave lastTime alone: after one at 1.00 s, calls at 1.04 and 1.08 fail and
    // 1.12 passes.
    lastTime = now;
    return true;
}

void Vibration::ShakePhone(std::int64_t timeMilSecond, int amplitude) {
    if (!AllowPulse()) return;
    CallHost([&](wm::Host& host) { return host.shakePhone(timeMilSecond, amplitude); });
}

void Vibration::ShakePhoneSequence(std::int64_t timeMilSecond, int amplitude, int repeat) {
    if (!AllowPulse()) return;
    CallHost([&](wm::Host& host) { return host.shakePhoneSequence(timeMilSecond, amplitude, repeat); });
}

void Vibration::ShakeStop() {
    CallHost([](wm::Host& host) { return host.shakeStop(); });
}

} // namespace wendmoor
