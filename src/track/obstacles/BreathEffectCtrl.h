#pragma once
/// BreathEffectCtrl: decoration that swells to 1.1 times its size and back, once a second
/// each way, for ever.

#include "platform/scene/Component.h"

namespace wendmoor {

class BreathEffectCtrl : public wm::Component {
public:
    static constexpr float kScale = 1.1f;
    static constexpr float kSeconds = 1;

    void awake() override;
};

} // namespace wendmoor
