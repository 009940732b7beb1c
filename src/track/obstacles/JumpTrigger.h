#pragma once
/// JumpTrigger: where a launched runner lands; it switches the model back from the jump to
/// the run. A flyer is not landing and is left alone.

#include "platform/scene/Component.h"

namespace wendmoor {

class JumpTrigger : public wm::Component {
public:
    void onTriggerEnter(wm::Collider& other) override;
};

} // namespace wendmoor
