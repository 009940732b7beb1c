#pragma once
/// RotateEffectCtrl: decoration that keeps spinning about its z axis, half a turn every 9 s.

#include "platform/scene/Component.h"

namespace wendmoor {

class RotateEffectCtrl : public wm::Component {
public:
    static constexpr float kSeconds = 9;

    void awake() override;
};

} // namespace wendmoor
