#pragma once
/// Trampoline: launches the runner upward when it steps on; a flyer passes over it.

#include "platform/scene/Component.h"

namespace wendmoor {

class Trampoline : public wm::Component {
public:
    /// Upward launch speed, metres per second.
    float power = 5;

    void onTriggerEnter(wm::Collider& other) override;
};

} // namespace wendmoor
