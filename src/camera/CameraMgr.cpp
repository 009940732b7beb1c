#include "camera/CameraMgr.h"

namespace wendmoor {

CameraMgr& CameraMgr::Instance() {
    static CameraMgr instance;
    return instance;
}

} // namespace wendmoor
