#include "camera/CameraMgr.h"

namespace wendmoor {

CameraMgr& CameraMgr::Instance() {
    static CameraMgr instance;
    return instance;
}

void CameraMgr::ShakeCamera(float /*shakeDuration*/, float /*shakeScale*/) {}

} // namespace wendmoor
