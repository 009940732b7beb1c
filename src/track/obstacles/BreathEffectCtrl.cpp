/*
 * Starts one scale tween in awake(); -1 loops it endlessly, Yoyo reversing each pass.
 */
#include "track/obstacles/BreathEffectCtrl.h"

#include "platform/scene/Engine.h"

namespace wendmoor {

void BreathEffectCtrl::awake() {
    engine().tweens().scaleTo(transform(), wm::Vec3(kScale), kSeconds).setLoops(-1, wm::LoopType::Yoyo);
}

} // namespace wendmoor
