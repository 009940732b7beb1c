#include "host/PlatformSetting.h"

namespace wendmoor {

PlatformSetting& PlatformSetting::Instance() {
    static PlatformSetting instance;
    return instance;
}

} // namespace wendmoor
