/*
 * Starts one endless tween on waking; each incremental loop adds another 180 degrees instead of
 * snapping back.
 */
#include "track/obstacles/RotateEffectCtrl.h"

#include "platform/scene/Engine.h"

namespace wendmoor {

void RotateEffectCtrl::awake() {
    engine()
        .tweens()
        .rotateTo(transform(), {0, 0, 180}, kSeconds, wm::RotateMode::Fast)
        .setLoops(-1, wm::LoopType::Incremental);
}

} // namespace wendmoor
