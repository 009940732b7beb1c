#include "track/BgCtrl.h"

namespace wendmoor {

BgCtrl& BgCtrl::Instance() {
    static BgCtrl instance;
    return instance;
}

} // namespace wendmoor
