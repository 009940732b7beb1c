#pragma once
/// CameraPose: where a camera stands and which way it looks.

#include "platform/math/Math.h"

namespace wm {

struct CameraPose {
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

} // namespace wm
