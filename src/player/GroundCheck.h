#pragma once
/// GroundCheck: a trigger on the character's feet that only logs what it touched.

#include "platform/scene/Component.h"

namespace wendmoor {

class GroundCheck : public wm::Component {
public:
    /// Tells the colliders here that their enters are only logged, unless another component
    /// here hears them too.
    void awake() override;
    void onTriggerEnter(wm::Collider& other) override;
};

} // namespace wendmoor
